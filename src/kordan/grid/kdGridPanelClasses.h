#pragma once
// The cell-editor classes a grid column may name (ComponentClassName). The
// framework's three (TKDGridCheckBox, TKDGridEdit, TKDGridLookup) are
// registered before the first look-up; other units add theirs.
#include <QString>
#include <functional>

class TKDCustomGrid;
class TKDCustomGridPanel;

// Builds an editor for grid; the grid owns it.
using TKDGridPanelFactory = std::function<TKDCustomGridPanel *(TKDCustomGrid *grid)>;

void kdRegisterGridPanelClass(const QString &className, TKDGridPanelFactory factory);
// Grids already holding an editor of the class keep it.
void kdUnregisterGridPanelClass(const QString &className);
// The factory registered under className (exact case); empty when none.
TKDGridPanelFactory kdFindGridPanelClass(const QString &className);
