#pragma once
// The framework's grid as an editor of a generated page: as it leaves the
// page it frees its pop-up menu and lets go of its data source, and its
// columns are cleared before it is freed, so that neither outlives what the
// page's data module owned.

// Registers both steps with the release of a page's editors
// (editors/RGAreaEditorWidget.h).
void rgInstallGridEditorRelease();
