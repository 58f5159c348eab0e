#pragma once
// Whether an editor sits in a framework grid cell: there Tab moves the grid
// and is never typed.
class QWidget;

bool rgIsInGridCell(const QWidget *Editor);
