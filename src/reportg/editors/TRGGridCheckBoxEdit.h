#pragma once
// The input grid's cell editor of check-box columns: the framework's own.
#include "kordan/grid/kdGridCheckBox.h"

class TRGGridCheckBoxEdit : public TKDGridCheckBox
{
    Q_OBJECT

public:
    explicit TRGGridCheckBoxEdit(QWidget *parent);
    explicit TRGGridCheckBoxEdit(TKDCustomGrid *grid);
};
