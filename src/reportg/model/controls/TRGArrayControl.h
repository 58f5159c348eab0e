#pragma once
// What an array control (a field, a check box or a list box showing an array
// field's occurrences as a grid) adds to the control it is made from: the
// grid settings of ArrayProperty, copied and compared with the control's
// other published properties, and its acceptance of array fields. Self is
// the array control itself.
#include "reportg/model/core/TRGGraphicControl.h"
#include "platform/component/PropertyPublisher.h"
#include "reportg/model/core/IArrayProperty.h"
#include "TRGArrayProperty.h"
#include "reportg/model/base/RGOfClass.h"

#include <memory>

template <class Base, class Self>
class TRGArrayControl : public Base, public IArrayProperty
{
public:
    // ArrayProperty (nested).
    static void PublishProperties(TPropertyPublisher<Self> &p)
    {
        p.object("ArrayProperty", &TRGArrayControl::GetArrayProperty, &TRGArrayControl::SetArrayProperty);
    }

    explicit TRGArrayControl(TComponent *owner)
        : Base(owner), m_arrayProperty(std::make_unique<TRGArrayProperty>(this))
    {
    }

    TRGArrayProperty *GetArrayProperty() const override { return m_arrayProperty.get(); }
    void SetArrayProperty(const TRGArrayProperty *value) { m_arrayProperty->Assign(value); }
    QString GetDefaultXMLRelativeContext() const override
    {
        return m_arrayProperty ? m_arrayProperty->DefaultXMLRelativeContext() : QString();
    }

    // From a control of the base kind the properties that kind copies, from
    // an array of the same kind also ArrayProperty; anything else is
    // assigned whole.
    void AssignPublishedProperties(const TRGGraphicControl *source) override
    {
        if (!rgOfClass<Base>(source)) {
            this->Assign(source);
            return;
        }
        Base::AssignPublishedProperties(source);
        if (const auto *array = rgOfClass<Self>(source))
            m_arrayProperty->Assign(array->GetArrayProperty());
    }
    bool IsEqualPublishedProperties(const TRGGraphicControl *other) const override
    {
        const auto *array = rgOfClass<Self>(other);
        if (!array)
            TRGGraphicControl::RaiseNotSameClass();
        return Base::IsEqualPublishedProperties(other) && m_arrayProperty->IsEqual(array->GetArrayProperty());
    }

    // Its occurrences are exported inside it.
    bool IsXMLContainer() const override { return true; }

protected:
    bool AcceptsArrayField() const override { return true; }

private:
    std::unique_ptr<TRGArrayProperty> m_arrayProperty;
};
