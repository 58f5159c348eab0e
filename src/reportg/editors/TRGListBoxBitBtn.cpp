/*
 * Makes a button that takes its arrow and Tab handling from the editor's want-keys object and
 * turns F4 into a click. Keys go through the base class first, then Tab and F4 are tested on what
 * it left in Key. Focus arriving from another control runs OnEnter, which the list-box editor may
 * use to open its choice.
 */
#include "TRGListBoxBitBtn.h"

#include "kordan/controls/KdObject.h"
#include "kordan/controls/kdBitmap.h"
#include "kordan/controls/kdButton.h"
#include "reportg/model/core/TRGPreview.h"

#include <QFocusEvent>

namespace {

// The next control of the window that takes the focus by Tab.
QWidget *nextTabStop(QWidget *from)
{
    // The focus chain is a ring, so the walk ends when it is back at the start, with null if no
    // other control qualifies. A StrongFocus control passes the test, a ClickFocus one is skipped.
    for (QWidget *w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() && w->isVisibleTo(from->window())
            && w->window() == from->window())
            return w;
    return nullptr;
}

} // namespace

TRGListBoxBitBtn::TRGListBoxBitBtn(QWidget *parent, const TKDWantKeysObject *WantKeys)
    : TButton(parent), m_wantKeys(WantKeys)
{
    const QImage glyph = kdLoadResBitmapHandle(kdProgramModule(), QStringLiteral("I_LISTE"));
    if (!glyph.isNull())
        kdSetButtonGlyph(this, glyph, 2);
}

int TRGListBoxBitBtn::DialogCode() const
{
    // The platform's own answer for arrows and Tab is masked out first, so that only the editor's
    // mask can put those bits back.
    const int platform = PlatformDialogCode(this) & ~(DLGC_WANTARROWS | DLGC_WANTTAB);
    return platform | (m_wantKeys ? m_wantKeys->GetKeysMask() : 0);
}

void TRGListBoxBitBtn::KeyDown(Word &Key, TShiftState Shift)
{
    TButton::KeyDown(Key, Shift);
    if (Key == VK_TAB && !InGrid) {
        const auto *form = dynamic_cast<const TRGPreviewForm *>(window());
        if (form && form->IsStandardPreview()) {
            if (QWidget *next = nextTabStop(this))
                next->setFocus(Qt::TabFocusReason);
            // Tab is used up even when there is no next stop.
            Key = 0;
        }
    } else if (Key == VK_F4) {
        Key = 0;
        Click();
    }
}

void TRGListBoxBitBtn::focusInEvent(QFocusEvent *event)
{
    TButton::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    // Focus coming back with the window or after a popup is left out: an OnEnter that opens a
    // dialog would otherwise run again as that dialog closes.
    if (OnEnter && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        OnEnter();
}
