/*
 * Filters typing and pasting in an unlinked framework edit so that only numeric input gets
 * through. KeyDown notes whether the pad's decimal key is down, and the KeyPress that follows uses
 * that note to put in the settings' separator. The character is then checked against the whole
 * edit state before the framework sees it.
 */
#include "TRGNumericEdit.h"

#include "RGFieldEditMenu.h"
#include "RGNumericKeyFilter.h"

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Beep.h"

#include <QMenu>

#include <cmath>

TRGNumericEdit::TRGNumericEdit(QWidget *parent, bool FieldHelp) : TKDEdit(parent), RGMaskEditValue(static_cast<TKDCustomMaskEdit &>(*this))
{
    SetLinkActive(false);
    SetDataType(ftFloat);
    if (FieldHelp)
        m_menu = rgCreateFieldEditMenu(this, {[this] { cut(); }, [this] { copy(); }, [this] { PasteFromClipboard(); },
                                              [this] { del(); }, [this] { selectAll(); }});
}

void TRGNumericEdit::KeyDown(Word &Key, TShiftState Shift)
{
    // Set anew on each key down, so a note left by a key that typed nothing does not last.
    m_decimalKey = Key == VK_DECIMAL;
    TKDEdit::KeyDown(Key, Shift);
}

void TRGNumericEdit::KeyPress(QChar &Key)
{
    // The pad's decimal key types the separator of the settings, whatever
    // character the keyboard gives it: it is checked as that separator.
    if (m_decimalKey && !Key.isNull())
        Key = FormatSettings().DecimalSeparator;
    m_decimalKey = false;
    if (!Key.isNull()) {
        TRGNumericKeyState state;
        state.Text = EditText();
        // Qt gives -1 as the selection start when nothing is selected, so the caret position
        // stands in for it.
        state.SelStart = hasSelectedText() ? selectionStart() : cursorPosition();
        state.SelLength = int(selectedText().size());
        state.DisplayFormat = DisplayFormat();
        try {
            state.Value = GetAsFloat();
        } catch (const std::exception &) {
            // A text that does not read as a number counts as 0, so the check can still run.
            state.Value = 0;
        }
        state.Separator = FormatSettings().DecimalSeparator;
        if (!rgNumericKeyAccepted(state, Key)) {
            if (Key != QLatin1Char('\t'))
                Beep();
            // The refused key becomes a null character and still goes to the base class, which
            // then has nothing to type.
            Key = QChar();
        }
    }
    TKDEdit::KeyPress(Key);
}

void TRGNumericEdit::PasteText(const QString &text)
{
    long double value = 0;
    // A number too great for the value type is no number either.
    if (!text.isEmpty() && (!TryStrToFloat(text, value) || !std::isfinite(value))) {
        // An empty text skips the number test and reaches the base class. Anything else must parse
        // to a finite value, so one that overflows to infinity is refused here.
        Beep();
        return;
    }
    TKDEdit::PasteText(text);
}

void TRGNumericEdit::contextMenuEvent(QContextMenuEvent *event)
{
    if (!rgPopupOwnMenu(m_menu, event))
        TKDEdit::contextMenuEvent(event);
}

void TRGNumericEdit::Restore(const TRGData &, const TRGField *, const QString &text)
{
    // The flag is cleared after the text is set, so a restored value does not count as edited.
    SetText(text);
    setModified(false);
}
