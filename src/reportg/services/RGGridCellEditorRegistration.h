#pragma once
// The input grid's cell editors (editors/RGGridEditorClasses.h) handed to
// the run's class list (engine/RGRunClasses.h), which registers them with
// its classes from then on.
void rgInstallGridCellEditorClasses();
