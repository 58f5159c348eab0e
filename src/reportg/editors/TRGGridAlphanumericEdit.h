#pragma once
// The input grid's cell editor of text columns: Enter and Ctrl+Tab are the
// grid's; the text is as long as the table field allows.
#include "TRGGridEditPanel.h"
#include "TRGAlphanumericEdit.h"

class TRGGridAlphanumericEdit : public TRGGridEditOf<TRGAlphanumericEdit>
{
    Q_OBJECT

public:
    explicit TRGGridAlphanumericEdit(QWidget *parent);
    explicit TRGGridAlphanumericEdit(TKDCustomGrid *grid);

protected:
    QWidget *CreateEdit(bool FieldHelp) override;
    void EnterColumn(TField &Field, TKDColumn *Column) override;
    void ShowFieldValue(TField *Field) override;
    void WriteFieldValue(TField &Field) override;
};
