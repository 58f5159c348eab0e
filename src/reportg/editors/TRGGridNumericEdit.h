#pragma once
// The input grid's cell editor of numeric and currency columns. A value
// typed that formats to the stored one's text (same rounding) writes
// nothing.
#include "TRGGridEditPanel.h"
#include "TRGNumericEdit.h"

class TRGGridNumericEdit : public TRGGridEditOf<TRGNumericEdit>
{
    Q_OBJECT

public:
    explicit TRGGridNumericEdit(QWidget *parent);
    explicit TRGGridNumericEdit(TKDCustomGrid *grid);

    // Not while the editor's calculator is shown.
    bool CanExitGrid() const override;

protected:
    QWidget *CreateEdit(bool FieldHelp) override;
    void EnterColumn(TField &Field, TKDColumn *Column) override;
    void ShowFieldValue(TField *Field) override;
    void WriteFieldValue(TField &Field) override;
};
