/*
 * Runs the pen or brush dialog on the caller's object. Widgets need a QApplication, so without one
 * both methods answer false before a dialog is built.
 */
#include "TRGChartDialogUserInterface.h"

#include "TRGBrushDialog.h"
#include "TRGPenDialog.h"

#include <QApplication>

bool TRGChartDialogUserInterface::EditPen(TPen &Pen)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    TRGPenDialog dialog(Pen);
    return dialog.Execute();
}

bool TRGChartDialogUserInterface::EditBrush(TBrush &Brush)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    TRGBrushDialog dialog(Brush);
    return dialog.Execute();
}
