/*
 * Implements a table column's data, its fonts and its membership in a builder. SetParentBuilder is
 * where a column joins, and it keeps the parent pointer, the index, the free notification and the
 * container in step; the destructor leaves through it as well. Both fonts report to FontChanged,
 * which raises the matching flag and derives StyleUsed. The font setters give way while the
 * builder's general font rules.
 */
#include "TRTCustomBuilderData.h"

#include "RTMeasuring.h"
#include "RTTexts.h"
#include "TRTCustomBuilder.h"

#include "kordan/utils/KDContainer.h"
#include "platform/graphics/TFont.h"
#include "reportg/model/base/IRGReportUserInterface.h"

void TRTCustomBuilderData::PublishProperties(TPropertyPublisher<TRTCustomBuilderData> &p)
{
    using D = TRTCustomBuilderData;
    p.enumeration("DataType", &D::DataType, &D::SetDataType, {"rtdtAlphanumeric", "rtdtNumeric", "rtdtDateTime"})
        .byDefault(rtdtAlphanumeric);
    p.string("DisplayFormat", &D::DisplayFormat, &D::SetDisplayFormat);
    p.string("FieldName", &D::FieldName, &D::SetFieldName);
    p.object("Font", &D::Font, &D::SetFont);
    // A value read while the column has no builder is ignored by SetColumnIndex; the place then
    // comes from the order in which the columns join.
    p.integer("ColumnIndex", &D::ColumnIndex, &D::SetColumnIndex).byDefault(-1);
    p.object("ParentBuilder", &D::ParentBuilder, &D::SetParentBuilder);
    p.integer("Size", &D::Size, &D::SetSize).byDefault(0);
    p.string("Title", &D::Title, &D::SetTitle);
    p.object("TitleFont", &D::TitleFont, &D::SetTitleFont);
    p.boolean("ModifiedFont", &D::ModifiedFont);
    p.boolean("ModifiedTitleFont", &D::ModifiedTitleFont);
    p.enumeration("StyleUsed", &D::StyleUsed, &D::SetStyleUsed, {"stNone", "stPartial", "stCompleted"})
        .byDefault(stCompleted);
}

TRTCustomBuilderData::TRTCustomBuilderData(TComponent *owner)
    : TKDElement(owner), m_font(rtCreateDefaultFont()), m_titleFont(rtCreateDefaultFont())
{
    m_font->OnChange = [this](TGraphicsObject *sender) { FontChanged(sender); };
    m_titleFont->OnChange = [this](TGraphicsObject *sender) { FontChanged(sender); };
}

TRTCustomBuilderData::~TRTCustomBuilderData()
{
    // Has to run while the fonts and the base still exist, so that the builder's list does not
    // keep a pointer to a freed column.
    SetParentBuilder(nullptr);
}

void TRTCustomBuilderData::SetDataType(TRTDataType value)
{
    m_dataType = value;
}

void TRTCustomBuilderData::SetFont(TFont *value)
{
    // The builder itself gets past this refusal by assigning to Font() directly in
    // ApplyGeneralFont.
    if (builderHasGeneralFont() || !value)
        return;
    m_font->Assign(value);
    checkBuilderWidth();
}

void TRTCustomBuilderData::SetTitleFont(TFont *value)
{
    if (builderHasGeneralFont() || !value)
        return;
    m_titleFont->Assign(value);
}

void TRTCustomBuilderData::SetColumnIndex(int value)
{
    if (!m_parentBuilder || value == m_columnIndex || value < 0 || value >= m_parentBuilder->ColumnCount())
        return;
    // This is a swap, not a move: with columns A, B, C, giving A the index 2 yields C, B, A, and B
    // stays where it was.
    m_parentBuilder->Columns()->Exchange(m_columnIndex, value);
    // The owners' lists follow the column order, so that a stream reads the
    // columns back in it.
    for (int i = 0; i < m_parentBuilder->ColumnCount(); ++i) {
        // Each column in turn goes to the end of its owner's list, so after the loop they stand
        // there in column order. An owner holding X, A, B, C ends with X, C, B, A after the swap
        // above.
        TRTCustomBuilderData *column = m_parentBuilder->Column(i);
        column->setColumnIndexInList(i);
        if (TComponent *owner = column->Owner())
            column->SetComponentIndex(owner->ComponentCount() - 1);
    }
}

void TRTCustomBuilderData::SetParentBuilder(TRTCustomBuilder *value)
{
    if (value == m_parentBuilder)
        return;
    if (m_parentBuilder) {
        // The link is cleared before the container is left, because leaving calls back into the
        // old builder, whose width check should already find this column outside.
        TRTCustomBuilder *old = m_parentBuilder;
        m_parentBuilder = nullptr;
        m_columnIndex = -1;
        old->RemoveFreeNotification(this);
        // Leaving renumbers the others and checks the width again.
        SetContainer(nullptr);
    }
    if (!value)
        return;
    // Copied straight into the fonts, since the setters refuse once the column belongs to this
    // builder. Later changes arrive through ApplyGeneralFont.
    if (value->GeneralFont()) {
        m_font->Assign(value->Font());
        m_titleFont->Assign(value->Font());
    }
    m_parentBuilder = value;
    // Makes the builder's removal reach Notification, which drops the pointer.
    value->FreeNotification(this);
    if (TComponent *owner = Owner())
        SetComponentIndex(owner->ComponentCount() - 1);
    // Taken before joining, when the count equals the place the column is about to get: with three
    // columns present, the new one becomes index 3.
    m_columnIndex = value->ColumnCount();
    SetContainer(value->Columns());
}

void TRTCustomBuilderData::SetStyleUsed(TStyleUsed value)
{
    // stPartial leaves both flags alone, as it does not say which font was changed.
    m_styleUsed = value;
    if (value == stCompleted)
        m_modifiedFont = m_modifiedTitleFont = false;
    else if (value == stNone)
        m_modifiedFont = m_modifiedTitleFont = true;
}

void TRTCustomBuilderData::FontChanged(TGraphicsObject *Sender)
{
    // The sender's address tells which of the two fonts changed; a font that is neither has no
    // flag to raise.
    bool *flag = Sender == m_font.get() ? &m_modifiedFont : Sender == m_titleFont.get() ? &m_modifiedTitleFont : nullptr;
    if (!flag) {
        rgUserInterface().ShowMessage(rtUnknownFontText(), QString(), TRGMessageKind::Information);
        return;
    }
    if ((ComponentState() & csLoading) || (m_parentBuilder && m_parentBuilder->TakingStyle()))
        return;
    *flag = true;
    // Changing Font alone gives stPartial; a later change of TitleFont makes it stNone.
    m_styleUsed = m_modifiedFont && m_modifiedTitleFont ? stNone : stPartial;
}

void TRTCustomBuilderData::Notification(TComponent *component, TOperation operation)
{
    TKDElement::Notification(component, operation);
    if (operation == opRemove && component == m_parentBuilder) {
        m_parentBuilder = nullptr;
        m_columnIndex = -1;
        // Told through a shared owner before the builder goes: leave its
        // list now, or the builder would wait for a column that forgot it.
        SetContainer(nullptr);
    }
}

void TRTCustomBuilderData::checkBuilderWidth()
{
    if (m_parentBuilder)
        m_parentBuilder->CheckDesignWidth();
}

bool TRTCustomBuilderData::builderHasGeneralFont() const
{
    return m_parentBuilder && m_parentBuilder->GeneralFont();
}
