/*
 * Holds the column list, general font and colours of a table builder and keeps them in step.
 * Columns enter and leave through their own SetParentBuilder; a removal comes back through the
 * container's event, which renumbers the rest and asks for a width check. Changes of the font and
 * the colours meet in markModified, which raises one flag for each and derives StyleUsed from all
 * five.
 */
#include "TRTCustomBuilder.h"

#include "RTMeasuring.h"
#include "RTTexts.h"
#include "RTWatchedReference.h"
#include "TRTCustomBuilderData.h"
#include "TRTStyle.h"

#include "kordan/utils/KDContainer.h"
#include "platform/graphics/TFont.h"
#include "platform/rtl/Exceptions.h"
#include "reportg/model/base/IRGReportUserInterface.h"

TRTCustomBuilder::TRTCustomBuilder(TComponent *owner)
    : TComponent(owner), m_columns(std::make_unique<TKDContainer>(nullptr)), m_font(rtCreateDefaultFont())
{
    // Connected after the default font is created, so that its initial settings do not count as a
    // change by the user.
    m_font->OnChange = [this](TGraphicsObject *sender) { FontChanged(sender); };
    m_columns->OnRemoveElement = [this](TKDElement *) {
        renumberColumns();
        CheckDesignWidth();
    };
}

TRTCustomBuilder::~TRTCustomBuilder()
{
    // No width check while the columns leave.
    Destroying();
    // Clearing the parent takes column 0 out of the list, so the next one moves to 0 and the loop
    // ends when the list is empty.
    while (ColumnCount() > 0)
        Column(0)->SetParentBuilder(nullptr);
}

int TRTCustomBuilder::ColumnCount() const
{
    return m_columns->GetCount();
}

TRTCustomBuilderData *TRTCustomBuilder::Column(int index) const
{
    if (index < 0 || index >= ColumnCount())
        throw EListError(QStringLiteral("Index de liste hors limites (%1)").arg(index));
    return static_cast<TRTCustomBuilderData *>(m_columns->GetItem(index));
}

void TRTCustomBuilder::SetFont(TFont *value)
{
    if (!value)
        return;
    m_font->Assign(value);
    if (m_generalFont)
        ApplyGeneralFont();
}

void TRTCustomBuilder::SetGeneralFont(bool value)
{
    // Turning it off restores nothing: the columns keep the copied fonts and their setters work
    // again.
    m_generalFont = value;
    if (value)
        ApplyGeneralFont();
}

void TRTCustomBuilder::SetGrayedLines(bool value)
{
    m_grayedLines = value;
    markModified(m_modifiedGrayedLines);
}

void TRTCustomBuilder::SetHightTableColor(TColor value)
{
    m_hightTableColor = value;
    markModified(m_modifiedHighTableColor);
}

void TRTCustomBuilder::SetLowTableColor(TColor value)
{
    m_lowTableColor = value;
    markModified(m_modifiedLowTableColor);
}

void TRTCustomBuilder::SetUserColor(bool value)
{
    m_userColor = value;
    markModified(m_modifiedUserColor);
}

void TRTCustomBuilder::FontChanged(TGraphicsObject *Sender)
{
    if (Sender == m_font.get())
        markModified(m_modifiedFont);
    else
        rgUserInterface().ShowMessage(rtUnknownFontText(), QString(), TRGMessageKind::Information);
}

void TRTCustomBuilder::markModified(bool &flag)
{
    if ((ComponentState() & csLoading) || m_takingStyle)
        return;
    flag = true;
    // The first change after stCompleted gives stPartial; only when the fifth flag joins the other
    // four does it become stNone.
    const bool all = m_modifiedFont && m_modifiedHighTableColor && m_modifiedLowTableColor && m_modifiedGrayedLines
                     && m_modifiedUserColor;
    m_styleUsed = all ? stNone : stPartial;
}

void TRTCustomBuilder::SetStyle(TRTStyle *value)
{
    rtSetWatchedReference(*this, m_style, value);
}

void TRTCustomBuilder::SetStyleUsed(TStyleUsed value)
{
    m_styleUsed = value;
    // stPartial does not tell which flags are meant, so they stay as they are.
    if (value == stPartial)
        return;
    const bool modified = value == stNone;
    m_modifiedFont = m_modifiedHighTableColor = m_modifiedLowTableColor = modified;
    m_modifiedGrayedLines = m_modifiedUserColor = modified;
}

void TRTCustomBuilder::ApplyGeneralFont()
{
    // Straight into the fonts: the columns' setters refuse while
    // GeneralFont is on.
    for (int i = 0; i < ColumnCount(); ++i) {
        Column(i)->Font()->Assign(m_font.get());
        Column(i)->TitleFont()->Assign(m_font.get());
    }
}

void TRTCustomBuilder::Execute() {}

void TRTCustomBuilder::CheckDesignWidth() {}

void TRTCustomBuilder::Notification(TComponent *component, TOperation operation)
{
    TComponent::Notification(component, operation);
    // Without this, the next Execute would apply a style that is already freed.
    if (operation == opRemove && component == m_style)
        m_style = nullptr;
}

void TRTCustomBuilder::renumberColumns()
{
    // The index is written directly, because SetColumnIndex would exchange columns instead of
    // recording their places.
    for (int i = 0; i < ColumnCount(); ++i)
        Column(i)->setColumnIndexInList(i);
}
