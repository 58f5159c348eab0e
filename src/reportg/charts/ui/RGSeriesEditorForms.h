#pragma once
// The chart editors registered by class name (kdRegisterFormClass), where
// whoever makes a form by name finds them.

// The six forms that edit a series type, so the series editor creates the
// one a series names (EditorClassName).
void RegisterSeriesTypeEditorForms();
// The chart editor (opened by name only: no code of the program creates it)
// and the series-type forms it ends up embedding. Harmless when repeated.
void RegisterChartEditorForms();
