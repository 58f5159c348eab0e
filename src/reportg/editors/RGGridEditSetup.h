#pragma once
// What every inner editor of the input grid's cell editors gets.
class QFont;
class TKDCustomMaskEdit;

// The framework edit of a cell in grid: no frame, the cell's height, Tab
// and the arrows kept for the panel.
void rgSetUpCellEdit(TKDCustomMaskEdit &Edit, bool InGrid);
// "Arial" at the size of Font.
QFont rgCellFont(const QFont &Font);
