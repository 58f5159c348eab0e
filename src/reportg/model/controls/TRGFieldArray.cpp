#include "TRGFieldArray.h"

#include "reportg/model/core/RGExceptions.h"
#include "reportg/model/fields/TRGArrayField.h"

void TRGFieldArray::PublishProperties(TPropertyPublisher<TRGFieldArray> &p)
{
    p.object("ArrayProperty", &TRGFieldArray::GetArrayProperty, &TRGFieldArray::SetArrayProperty);
}

TRGFieldArray::TRGFieldArray(TComponent *owner)
    : TRGField(owner), m_arrayProperty(std::make_unique<TRGArrayProperty>(this))
{
}

TRGFieldArray::~TRGFieldArray() = default;

void TRGFieldArray::SetCustomField(TRGCustomField *Field)
{
    if (Field && !dynamic_cast<TRGArrayField *>(Field))
        throw ERGFieldError(QStringLiteral("La propriété CustomField doit être liée à un champ tableau"));
    TRGField::SetCustomField(Field);
}

QString TRGFieldArray::GetDefaultXMLRelativeContext() const
{
    return m_arrayProperty ? m_arrayProperty->DefaultXMLRelativeContext() : QString();
}

void TRGFieldArray::AssignPublishedProperties(const TRGGraphicControl *source)
{
    if (!dynamic_cast<const TRGField *>(source)) {
        Assign(source);
        return;
    }
    TRGField::AssignPublishedProperties(source);
    if (const auto *array = dynamic_cast<const TRGFieldArray *>(source))
        m_arrayProperty->Assign(array->GetArrayProperty());
}

bool TRGFieldArray::IsEqualPublishedProperties(const TRGGraphicControl *other) const
{
    const auto *array = dynamic_cast<const TRGFieldArray *>(other);
    if (!array)
        RaiseNotSameClass();
    return TRGField::IsEqualPublishedProperties(other) && m_arrayProperty->IsEqual(array->GetArrayProperty());
}
