/*
 * Keeps the settings of one table group together with its two links: its place in the builder's
 * group list and the column it breaks on. Both linked components are watched, so Notification can
 * drop the pointer when one of them is freed. Font and colour changes pass through markModified,
 * which derives StyleUsed from the two Modified flags. SetStyleUsed works the other way round and
 * sets the flags from the style.
 */
#include "TRTBuilderGroup.h"

#include "RTMeasuring.h"
#include "RTTexts.h"
#include "RTWatchedReference.h"
#include "TRTBuilderTable.h"
#include "TRTBuilderTableData.h"

#include "platform/component/IdentMap.h"
#include "platform/graphics/TFont.h"
#include "reportg/model/base/IRGReportUserInterface.h"

void TRTBuilderGroup::PublishProperties(TPropertyPublisher<TRTBuilderGroup> &p)
{
    using G = TRTBuilderGroup;
    p.object("ParentBuilder", &G::ParentBuilder, &G::SetParentBuilder);
    p.enumeration("GroupType", &G::GroupType, &G::SetGroupType, {"rtgtHighGroup", "rtgtLowGroup"})
        .byDefault(rtgtHighGroup);
    p.object("BuilderData", &G::BuilderData, &G::SetBuilderData);
    p.string("FileName", &G::FileName, &G::SetFileName);
    p.boolean("GenerateNewFile", &G::GenerateNewFile, &G::SetGenerateNewFile).byDefault(false);
    p.integer("GroupColor", &G::GroupColor, &G::SetGroupColor).byDefault(clWhite).writtenByName(ColorIdents());
    p.enumeration("LowMode", &G::LowMode, &G::SetLowMode, {"rtlmFixFrame", "rtlmFixWhite", "rtlmMobile"})
        .byDefault(rtlmFixFrame);
    p.boolean("NewPage", &G::NewPage, &G::SetNewPage).byDefault(false);
    p.string("Caption", &G::Caption, &G::SetCaption);
    p.object("Font", &G::Font, &G::SetFont);
    p.floating("Margin", &G::Margin, &G::SetMargin);
    p.boolean("HighLine", &G::HighLine, &G::SetHighLine).byDefault(false);
    p.boolean("LowLine", &G::LowLine, &G::SetLowLine).byDefault(false);
    p.boolean("ModifiedFont", &G::ModifiedFont);
    p.boolean("ModifiedColor", &G::ModifiedColor);
    p.enumeration("StyleUsed", &G::StyleUsed, &G::SetStyleUsed, {"stNone", "stPartial", "stCompleted"})
        .byDefault(stCompleted);
}

TRTBuilderGroup::TRTBuilderGroup(TComponent *owner) : TKDElement(owner), m_font(rtCreateDefaultFont())
{
    // Attached once the default font exists, so creating that font does not count as a
    // modification and the group starts as stCompleted.
    m_font->OnChange = [this](TGraphicsObject *sender) { FontChanged(sender); };
}

TRTBuilderGroup::~TRTBuilderGroup()
{
    // Goes through the setter so that the group leaves the builder's list and withdraws its free
    // notification.
    SetParentBuilder(nullptr);
}

void TRTBuilderGroup::SetParentBuilder(TRTBuilderTable *value)
{
    if (value == m_parentBuilder)
        return;
    if (m_parentBuilder) {
        m_parentBuilder->RemoveFreeNotification(this);
        m_parentBuilder = nullptr;
        SetContainer(nullptr);
    }
    if (!value)
        return;
    m_parentBuilder = value;
    value->FreeNotification(this);
    // The last index: with 5 components in the owner it is 4. Groups that join in turn thus stand
    // among the owner's components in joining order.
    if (TComponent *owner = Owner())
        SetComponentIndex(owner->ComponentCount() - 1);
    SetContainer(value->Groups());
}

void TRTBuilderGroup::SetBuilderData(TRTBuilderTableData *value)
{
    rtSetWatchedReference(*this, m_builderData, value);
}

void TRTBuilderGroup::SetFont(TFont *value)
{
    if (!value || (m_parentBuilder && m_parentBuilder->GeneralFont()))
        return;
    // Copies into the owned font rather than replacing the object, so pointers handed out by
    // Font() stay valid.
    m_font->Assign(value);
}

void TRTBuilderGroup::SetGroupColor(TColor value)
{
    // The old value is not compared: setting the same colour again still counts as a modification.
    m_groupColor = value;
    markModified(m_modifiedColor);
}

void TRTBuilderGroup::FontChanged(TGraphicsObject *Sender)
{
    if (Sender == m_font.get())
        markModified(m_modifiedFont);
    else
        rgUserInterface().ShowMessage(rtUnknownFontText(), QString(), TRGMessageKind::Information);
}

void TRTBuilderGroup::markModified(bool &flag)
{
    if ((ComponentState() & csLoading) || (m_parentBuilder && m_parentBuilder->TakingStyle()))
        return;
    flag = true;
    // flag is one of the two members tested here, so it has to be set first. A font change alone
    // gives stPartial; with the colour already modified it gives stNone.
    m_styleUsed = m_modifiedFont && m_modifiedColor ? stNone : stPartial;
}

void TRTBuilderGroup::SetStyleUsed(TStyleUsed value)
{
    // stPartial leaves both flags alone, as it does not tell which of them is set.
    m_styleUsed = value;
    if (value == stCompleted)
        m_modifiedFont = m_modifiedColor = false;
    else if (value == stNone)
        m_modifiedFont = m_modifiedColor = true;
}

void TRTBuilderGroup::Notification(TComponent *component, TOperation operation)
{
    TKDElement::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == m_parentBuilder) {
        m_parentBuilder = nullptr;
        // Told through a shared owner before the builder goes: leave its
        // list now, or the builder would wait for a group that forgot it.
        SetContainer(nullptr);
    }
    if (component == m_builderData)
        m_builderData = nullptr;
}
