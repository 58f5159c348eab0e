/*
 * Passes construction on to the framework's check-box cell editor, adding nothing.
 */
#include "TRGGridCheckBoxEdit.h"

TRGGridCheckBoxEdit::TRGGridCheckBoxEdit(QWidget *parent) : TKDGridCheckBox(parent) {}

TRGGridCheckBoxEdit::TRGGridCheckBoxEdit(TKDCustomGrid *grid) : TKDGridCheckBox(grid) {}
