/*
 * Keeps a rich-text edit within its line and character limits and converts its content to and from
 * stored rich text. Each change of the text runs the trimming, with flags that stop it from
 * answering its own changes. Restore loads a value and sets the line limit from the field; Read
 * hands back both the rich and the plain form.
 */
#include "TRGRichEdit.h"

#include "RGTextEditorRules.h"
#include "reportg/model/controls/TRGField.h"

#include "reportg/model/design/ui/RGMenuItems.h"

TRGRichEdit::TRGRichEdit(QWidget *parent, bool FieldHelp) : TKDRichEdit(parent)
{
    // The print writes the value and reads it back: no field behind it.
    SetLinkActive(false);
    if (FieldHelp)
        rgAddHelpMenuItem(FormattingMenu(), this);
    // The private method hides Qt's signal of the same name, so the signal is named through
    // QTextEdit and the lambda calls the method.
    connect(this, &QTextEdit::textChanged, this, [this] { textChanged(); });
}

void TRGRichEdit::textChanged()
{
    // Trimming changes the document and so raises the signal again; without m_trimming it would
    // call itself.
    if (m_trimming || m_settingText)
        return;
    m_trimming = true;
    rgKeepTextLimits(*document(), m_maxLines, m_maxLength);
    m_trimming = false;
}

void TRGRichEdit::KeyPress(QChar &Key)
{
    if (rgIsDroppedTextKey(this, Key, WantReturns))
        Key = QChar();
    TKDRichEdit::KeyPress(Key);
}

void TRGRichEdit::focusOutEvent(QFocusEvent *event)
{
    TKDRichEdit::focusOutEvent(event);
    // After the base class has handled the loss of focus, the next entry starts from the top of
    // the text.
    rgPutCaretAtStart(*this);
}

TRGEditorReading TRGRichEdit::Read(TRGDataType, const TRGField *, const QString &) const
{
    TRGEditorReading r;
    r.RichEditor = true;
    kdGetRichText(this, r.Rich);
    r.Text = toPlainText();
    return r;
}

QString TRGRichEdit::EditorText() const
{
    QString text;
    kdGetRichText(this, text);
    return text;
}

void TRGRichEdit::Restore(const TRGData &, const TRGField *field, const QString &text)
{
    SetRichText(text);
    // No field or a single-line one gives a limit of 1. SetMaxLines only stores the number, which
    // is applied at the next change.
    SetMaxLines(!field || field->IsSingleLine() ? 1 : int(field->MaxLines()));
    document()->setModified(false);
}

void TRGRichEdit::SelectOnEntry()
{
    rgSelectOnEntry(*this, lineWrapMode() != QTextEdit::NoWrap);
}
