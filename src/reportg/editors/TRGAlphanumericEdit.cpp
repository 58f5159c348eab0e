/*
 * Connects the framework memo to the generated page. Restore puts the field's text in and marks
 * the document unmodified; each later change runs through textChanged, which applies the line and
 * length limits. Typed characters pass KeyPress first, where unwanted ones are blanked before the
 * memo sees them.
 */
#include "TRGAlphanumericEdit.h"

#include "RGFieldEditMenu.h"
#include "RGTextEditorRules.h"
#include "kordan/controls/kdEditSideButtons.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/text/RGTextTools.h"

#include <QMenu>

TRGAlphanumericEdit::TRGAlphanumericEdit(QWidget *parent, bool FieldHelp) : TKDMemo(parent)
{
    SetLinkActive(false);
    if (FieldHelp)
        m_menu = rgCreateFieldEditMenu(this, {[this] { cut(); }, [this] { copy(); }, [this] { paste(); },
                                              [this] { textCursor().removeSelectedText(); },
                                              [this] { selectAll(); }});
    // The signal is named with its class because the private textChanged of this class hides it.
    connect(this, &QPlainTextEdit::textChanged, this, [this] { textChanged(); });
}

void TRGAlphanumericEdit::textChanged()
{
    // Trimming deletes text and so raises textChanged again; the flag ends that inner call at
    // once.
    if (m_trimming)
        return;
    m_trimming = true;
    rgKeepTextLimits(*document(), m_maxLines, m_maxLength);
    m_trimming = false;
}

void TRGAlphanumericEdit::KeyPress(QChar &Key)
{
    if (rgIsDroppedTextKey(this, Key, WantReturns))
        Key = QChar();
    TKDMemo::KeyPress(Key);
}

void TRGAlphanumericEdit::focusOutEvent(QFocusEvent *event)
{
    TKDMemo::focusOutEvent(event);
    // Comes after the base's handling; moving the caret also drops the selection.
    rgPutCaretAtStart(*this);
}

void TRGAlphanumericEdit::contextMenuEvent(QContextMenuEvent *event)
{
    if (!rgPopupOwnMenu(m_menu, event))
        TKDMemo::contextMenuEvent(event);
}

TRGEditorReading TRGAlphanumericEdit::Read(TRGDataType, const TRGField *, const QString &) const
{
    TRGEditorReading r;
    r.Text = toPlainText();
    return r;
}

void TRGAlphanumericEdit::Restore(const TRGData &, const TRGField *field, const QString &text)
{
    // Without a field the text is treated as a single line.
    const bool single = !field || field->IsSingleLine();
    SetMaxLines(single ? 1 : int(field->MaxLines()));
    // A line may end in '\r' or '\n', so both are cut at: text broken by '\n' alone is reduced to
    // one line too.
    setPlainText(single ? rgGetPiece(text, QLatin1Char('\r'), 0).section(QLatin1Char('\n'), 0, 0) : text);
    // rgKeepTextLimits skips an unmodified document, so the text put in here is not trimmed until
    // the user changes it.
    document()->setModified(false);
}

void TRGAlphanumericEdit::SelectOnEntry()
{
    rgSelectOnEntry(*this, lineWrapMode() != QPlainTextEdit::NoWrap);
}

int TRGAlphanumericEdit::ButtonWidth() const
{
    return SideButtons() ? SideButtons()->Width() : 0;
}

void TRGAlphanumericEdit::SetListButton(bool assisted, std::function<void(QObject *)> onList)
{
    SetButtons(assisted ? (Buttons() | kdsbList) : (Buttons() & ~TKDEditButtons(kdsbList)));
    // The handler captures this, which also owns OnList, and names the editor as sender.
    OnList = [onList, this](QObject *) { onList(this); };
}
