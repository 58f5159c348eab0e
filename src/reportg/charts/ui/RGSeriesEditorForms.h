#pragma once
// Registers by class name the six forms that edit a series type, so the
// series editor creates the one a series names (EditorClassName).
void RegisterSeriesTypeEditorForms();
