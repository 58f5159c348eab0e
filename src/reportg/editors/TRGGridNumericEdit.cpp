/*
 * Edits a number in the column's display format, reduced to its plain digits. EnterColumn sets
 * that format in the editor, and WriteFieldValue later takes it from there to decide whether the
 * typed value differs from the stored one.
 */
#include "TRGGridNumericEdit.h"

#include "RGGridEditSetup.h"
#include "TRGNumericEdit.h"

#include "kordan/controls/kdEditCalculator.h"
#include "kordan/grid/kdGridColumn.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"
#include "reportg/model/text/RGNumberFormat.h"

TRGGridNumericEdit::TRGGridNumericEdit(QWidget *parent) : TRGGridEditOf(parent)
{
    init();
}

TRGGridNumericEdit::TRGGridNumericEdit(TKDCustomGrid *grid) : TRGGridEditOf(grid)
{
    init();
}

bool TRGGridNumericEdit::CanExitGrid() const
{
    const TKDCalculator *calculator = Edit()->Calculator();
    // Without a calculator, or with it hidden, the base panel decides.
    if (calculator && calculator->isVisible())
        return false;
    return TRGGridEditOf::CanExitGrid();
}

QWidget *TRGGridNumericEdit::CreateEdit(bool FieldHelp)
{
    auto *edit = new TRGNumericEdit(this, FieldHelp);
    rgSetUpCellEdit(*edit, IsInGrid());
    return edit;
}

void TRGGridNumericEdit::EnterColumn(TField &Field, TKDColumn *Column)
{
    // The first section, without thousands: the digits the editor allows.
    QString format = Field.DisplayFormat().section(QLatin1Char(';'), 0, 0);
    // For example "#,##0.00;-#,##0.00" is cut to "#,##0.00" and then becomes "###0.00".
    format.remove(QLatin1Char(','));
    Edit()->SetDisplayFormat(format);
    ShowFieldValue(&Field);
    if (Column)
        Edit()->setFont(Column->Font());
}

void TRGGridNumericEdit::ShowFieldValue(TField *Field)
{
    Edit()->SetText(Field ? Field->Text() : QString());
}

void TRGGridNumericEdit::WriteFieldValue(TField &Field)
{
    const QString format = Edit()->DisplayFormat();
    const long double typed = Edit()->GetAsFloat();
    const long double stored = Field.AsFloat();
    // The texts are compared, not the numbers, so digits the format hides survive a visit. With
    // "0.00", a stored 1.234 and a typed 1.23 both give "1.23" and the field keeps 1.234; typing
    // 1.24 is written.
    if (rgFormatFloat(format, rgrkRoundOff, rgrcNone, stored) == rgFormatFloat(format, rgrkRoundOff, rgrcNone, typed))
        return;
    if (!EditTable(Field))
        return;
    Field.SetAsFloat(double(typed));
    Field.DataSet()->Post();
}
