/*
 * Sets up an unlinked framework edit for date-time values and loads a field's mask, display format
 * and text into it. With field help it has its own edit menu; otherwise the framework's context
 * menu shows.
 */
#include "TRGMaskEdit.h"

#include "RGFieldEditMenu.h"
#include "kordan/utils/kdDateUtils.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/text/RGDateTimeMask.h"

#include <QMenu>

TRGMaskEdit::TRGMaskEdit(QWidget *parent, bool FieldHelp) : TKDEdit(parent), RGMaskEditValue(static_cast<TKDCustomMaskEdit &>(*this))
{
    SetLinkActive(false);
    SetDataType(ftDateTime);
    if (FieldHelp)
        m_menu = rgCreateFieldEditMenu(this, {[this] { cut(); }, [this] { copy(); }, [this] { PasteFromClipboard(); },
                                              [this] { del(); }, [this] { selectAll(); }});
}

void TRGMaskEdit::contextMenuEvent(QContextMenuEvent *event)
{
    if (!rgPopupOwnMenu(m_menu, event))
        TKDEdit::contextMenuEvent(event);
}

void TRGMaskEdit::Restore(const TRGData &, const TRGField *field, const QString &text)
{
    // The old text and mask go first, so without a field the editor ends up with no mask. The new
    // text comes last, to be entered under the new mask.
    SetText(QString());
    SetEditMask(QString());
    if (field) {
        SetEditMask(rgDateTimeFormatToEditMask(field->DisplayFormat()));
        SetDisplayFormat(kdNormalizeDateFormat(field->DisplayFormat()));
    }
    SetText(text);
    // Loading is not the user's change, so the modified flag is cleared after the last SetText.
    setModified(false);
}
