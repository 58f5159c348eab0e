#include "TRGListBoxArray.h"

void TRGListBoxArray::PublishProperties(TPropertyPublisher<TRGListBoxArray> &p)
{
    p.object("ArrayProperty", &TRGListBoxArray::GetArrayProperty, &TRGListBoxArray::SetArrayProperty);
}

TRGListBoxArray::TRGListBoxArray(TComponent *owner)
    : TRGListBox(owner), m_arrayProperty(std::make_unique<TRGArrayProperty>(this))
{
    setEditValue(true);
}

TRGListBoxArray::~TRGListBoxArray() = default;

QString TRGListBoxArray::GetDefaultXMLRelativeContext() const
{
    return m_arrayProperty ? m_arrayProperty->DefaultXMLRelativeContext() : QString();
}

void TRGListBoxArray::AssignPublishedProperties(const TRGGraphicControl *source)
{
    if (!dynamic_cast<const TRGListBox *>(source)) {
        Assign(source);
        return;
    }
    TRGListBox::AssignPublishedProperties(source);
    if (const auto *array = dynamic_cast<const TRGListBoxArray *>(source))
        m_arrayProperty->Assign(array->GetArrayProperty());
}

bool TRGListBoxArray::IsEqualPublishedProperties(const TRGGraphicControl *other) const
{
    const auto *array = dynamic_cast<const TRGListBoxArray *>(other);
    if (!array)
        RaiseNotSameClass();
    return TRGListBox::IsEqualPublishedProperties(other) && m_arrayProperty->IsEqual(array->GetArrayProperty());
}
