#include "TRGGridRichEdit.h"

#include "TRGRichEdit.h"

#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"
#include "reportg/model/text/RGTextTools.h"

namespace {

// The plain text of a stored value: a text that is no RTF is its own, and so
// is one the RTF reader refuses (it is shown as it is).
QString plainText(const QString &value)
{
    if (!rgIsRTF(value))
        return value;
    try {
        return rgRTFToText(value);
    } catch (const std::exception &) {
        return value;
    }
}

QString richTextOf(const TRGRichEdit *edit)
{
    QString rich;
    kdGetRichText(edit, rich);
    return rich;
}

} // namespace

TRGGridRichEdit::TRGGridRichEdit(QWidget *parent) : TRGGridEditOf(parent)
{
    init();
}

TRGGridRichEdit::TRGGridRichEdit(TKDCustomGrid *grid) : TRGGridEditOf(grid)
{
    init();
}

QWidget *TRGGridRichEdit::CreateEdit(bool FieldHelp)
{
    auto *edit = new TRGRichEdit(this, FieldHelp);
    SetUpTextCell(*edit);
    return edit;
}

void TRGGridRichEdit::EnterColumn(TField &Field, TKDColumn *)
{
    ShowFieldValue(&Field);
    Edit()->SetMaxLength(Field.Size());
}

void TRGGridRichEdit::ShowFieldValue(TField *Field)
{
    Edit()->SetRichText(Field ? Field->AsString() : QString());
    m_shownText = richTextOf(Edit());
}

void TRGGridRichEdit::WriteFieldValue(TField &Field)
{
    const QString stored = Field.AsString();
    const QString rich = richTextOf(Edit());
    // Left as shown: a plain text stays plain, not rewritten as RTF.
    if (stored == rich || rich == m_shownText)
        return;
    const bool typedEmpty = plainText(rich).isEmpty();
    if (typedEmpty && plainText(stored).isEmpty())
        return;
    if (!EditTable(Field))
        return;
    Field.SetAsString(typedEmpty ? QString() : rich);
    Field.DataSet()->Post();
}
