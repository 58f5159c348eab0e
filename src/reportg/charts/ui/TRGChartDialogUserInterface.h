#pragma once
// The report side's user interface in a program that edits charts: the
// model's dialogs, with the chart editors' pen and brush dialogs.
#include "reportg/model/design/ui/TRGDialogUserInterface.h"

class TRGChartDialogUserInterface : public TRGDialogUserInterface
{
public:
    // Modal; cancelled (the object untouched) when the program has no display.
    bool EditPen(TPen &Pen) override;
    bool EditBrush(TBrush &Brush) override;
};
