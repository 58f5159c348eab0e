/*
 * Publishes, copies and compares the grid settings of an array control. The relative XML context
 * is special among them: with a control it is read from and written to that control, and only
 * without one is it held here. Code must therefore go through its accessors and not use
 * m_ownContext directly.
 */
#include "TRGArrayProperty.h"

#include "RGSameFont.h"
#include "TRGCustomFieldExportControl.h"
#include "reportg/model/fields/TRGApplicationField.h"
#include "reportg/model/fields/TRGCustomField.h"
#include "reportg/model/base/RGOfClass.h"

void TRGArrayProperty::PublishProperties(TPropertyPublisher<TRGArrayProperty> &p)
{
    p.boolean("HeightFixed", &TRGArrayProperty::HeightFixed, &TRGArrayProperty::SetHeightFixed).byDefault(false);
    p.boolean("HideGridIndicator", &TRGArrayProperty::HideGridIndicator, &TRGArrayProperty::SetHideGridIndicator)
        .byDefault(false);
    p.boolean("HideGridTitle", &TRGArrayProperty::HideGridTitle, &TRGArrayProperty::SetHideGridTitle)
        .byDefault(false);
    // Going through qint64 keeps large unsigned values positive. The cast back keeps the low 32
    // bits, so -1 would be stored as 4294967295.
    p.integer("MaxDisplayOccurrence", [](const TRGArrayProperty *a) { return qint64(a->MaxDisplayOccurrence()); },
              [](TRGArrayProperty *a, qint64 v) { a->SetMaxDisplayOccurrence(std::uint32_t(v)); });
    p.integer("MaxOccurrence", [](const TRGArrayProperty *a) { return qint64(a->MaxOccurrence()); },
              [](TRGArrayProperty *a, qint64 v) { a->SetMaxOccurrence(std::uint32_t(v)); });
    p.boolean("NoGap", &TRGArrayProperty::NoGap, &TRGArrayProperty::SetNoGap).byDefault(false);
    p.string("Title", &TRGArrayProperty::Title, &TRGArrayProperty::SetTitle);
    p.object("TitleFont", &TRGArrayProperty::TitleFont, &TRGArrayProperty::SetTitleFont);
    p.string("XMLRelativeContext", &TRGArrayProperty::XMLRelativeContext, &TRGArrayProperty::SetXMLRelativeContext)
        .storedWhen([](const TRGArrayProperty *a) {
            // The default follows the control's current field, so the same context may count as
            // default with one field and as changed with another.
            return a->XMLRelativeContext() != a->DefaultXMLRelativeContext();
        });
}

TRGArrayProperty::TRGArrayProperty(TRGCustomFieldExportControl *control)
    : m_control(control), m_titleFont(std::make_unique<TFont>())
{
    // The title font is a copy: later changes to the control's font do not reach it.
    if (control)
        m_titleFont->Assign(control->Font());
}

TRGArrayProperty::~TRGArrayProperty() = default;

QString TRGArrayProperty::DefaultXMLRelativeContext() const
{
    // No control, no field and a field of another kind all end as null here, and so as an empty
    // name.
    const auto *application =
        m_control ? (m_control->CustomField() ? m_control->CustomField()->AsApplicationField() : nullptr) : nullptr;
    return application ? application->ApplicationName() : QString();
}

QString TRGArrayProperty::XMLRelativeContext() const
{
    return m_control ? m_control->XMLRelativeContext() : m_ownContext;
}

void TRGArrayProperty::SetXMLRelativeContext(const QString &value)
{
    if (m_control)
        m_control->SetXMLRelativeContext(value);
    else
        m_ownContext = value;
}

void TRGArrayProperty::Assign(const TPersistent *source)
{
    const auto *other = rgOfClass<TRGArrayProperty>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // The layout's numbers and PageState are left alone as well, since they describe printing in
    // progress and not a setting.
    m_hideGridIndicator = other->m_hideGridIndicator;
    m_hideGridTitle = other->m_hideGridTitle;
    m_maxDisplayOccurrence = other->m_maxDisplayOccurrence;
    m_maxOccurrence = other->m_maxOccurrence;
    m_title = other->m_title;
    m_titleFont->Assign(other->m_titleFont.get());
    // The accessors are needed on both sides, as either object may keep its context on a control.
    // With a control here, this changes the control itself.
    SetXMLRelativeContext(other->XMLRelativeContext());
}

bool TRGArrayProperty::IsEqual(const TRGArrayProperty *other) const
{
    // A null other is simply unequal. Fonts are compared by content, because each object owns its
    // own.
    return other && m_hideGridIndicator == other->m_hideGridIndicator && m_hideGridTitle == other->m_hideGridTitle
           && m_maxDisplayOccurrence == other->m_maxDisplayOccurrence && m_maxOccurrence == other->m_maxOccurrence
           && m_title == other->m_title && rgSameFont(*m_titleFont, *other->m_titleFont)
           && XMLRelativeContext() == other->XMLRelativeContext();
}
