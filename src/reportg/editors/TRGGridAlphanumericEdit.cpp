/*
 * Loads a column's text, font, length limit and wrapping into a plain-text editor, and posts the
 * text back when it differs. The base panel decides when: EnterColumn on entering a column,
 * ShowFieldValue on a record change, WriteFieldValue from its commit step. Both constructors call
 * init themselves, because the base constructor could not yet reach this class's CreateEdit.
 */
#include "TRGGridAlphanumericEdit.h"

#include "RGGridEditSetup.h"
#include "TRGAlphanumericEdit.h"

#include "kordan/controls/kdEditSideButtons.h"
#include "kordan/controls/kdMemoWantKeysObject.h"
#include "kordan/grid/kdGridColumn.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"
#include "reportg/model/controls/TRGField.h"

TRGGridAlphanumericEdit::TRGGridAlphanumericEdit(QWidget *parent) : TRGGridEditOf(parent)
{
    init();
}

TRGGridAlphanumericEdit::TRGGridAlphanumericEdit(TKDCustomGrid *grid) : TRGGridEditOf(grid)
{
    init();
}

QWidget *TRGGridAlphanumericEdit::CreateEdit(bool FieldHelp)
{
    auto *edit = new TRGAlphanumericEdit(this, FieldHelp);
    edit->setFont(rgCellFont(edit->font()));
    SetUpTextCell(*edit);
    return edit;
}

void TRGGridAlphanumericEdit::EnterColumn(TField &Field, TKDColumn *Column)
{
    ShowFieldValue(&Field);
    if (Column)
        Edit()->setFont(Column->Font());
    Edit()->SetMaxLength(Field.Size());
    const auto *control = dynamic_cast<const TRGField *>(ColumnControl());
    Edit()->setLineWrapMode(control && control->IsSingleLine() ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
}

void TRGGridAlphanumericEdit::ShowFieldValue(TField *Field)
{
    Edit()->setPlainText(Field ? Field->AsString() : QString());
}

void TRGGridAlphanumericEdit::WriteFieldValue(TField &Field)
{
    const QString text = Edit()->toPlainText();
    // An equal text returns before EditTable, so that merely leaving a cell neither edits nor
    // posts the record.
    if (Field.Text() == text || !EditTable(Field))
        return;
    Field.SetAsString(text);
    Field.DataSet()->Post();
}
