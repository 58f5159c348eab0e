#include "TRGCheckBoxArray.h"

void TRGCheckBoxArray::PublishProperties(TPropertyPublisher<TRGCheckBoxArray> &p)
{
    p.object("ArrayProperty", &TRGCheckBoxArray::GetArrayProperty, &TRGCheckBoxArray::SetArrayProperty);
}

TRGCheckBoxArray::TRGCheckBoxArray(TComponent *owner)
    : TRGCheckBox(owner), m_arrayProperty(std::make_unique<TRGArrayProperty>(this))
{
    setEditValue(true);
}

TRGCheckBoxArray::~TRGCheckBoxArray() = default;

QString TRGCheckBoxArray::GetDefaultXMLRelativeContext() const
{
    return m_arrayProperty ? m_arrayProperty->DefaultXMLRelativeContext() : QString();
}

void TRGCheckBoxArray::AssignPublishedProperties(const TRGGraphicControl *source)
{
    if (!dynamic_cast<const TRGCheckBox *>(source)) {
        Assign(source);
        return;
    }
    TRGCheckBox::AssignPublishedProperties(source);
    if (const auto *array = dynamic_cast<const TRGCheckBoxArray *>(source))
        m_arrayProperty->Assign(array->GetArrayProperty());
}

bool TRGCheckBoxArray::IsEqualPublishedProperties(const TRGGraphicControl *other) const
{
    const auto *array = dynamic_cast<const TRGCheckBoxArray *>(other);
    if (!array)
        RaiseNotSameClass();
    return TRGCheckBox::IsEqualPublishedProperties(other) && m_arrayProperty->IsEqual(array->GetArrayProperty());
}
