#pragma once
// The control of an array field: its occurrences printed as a grid with the
// settings of ArrayProperty.
#include "TRGField.h"
#include "reportg/model/core/IArrayProperty.h"
#include "reportg/model/core/TRGArrayProperty.h"

#include <memory>

class TRGFieldArray : public TRGField, public IArrayProperty
{
    DECLARE_CLASS(TRGFieldArray, TRGField)
public:
    // ArrayProperty (nested).
    static void PublishProperties(TPropertyPublisher<TRGFieldArray> &p);

    explicit TRGFieldArray(TComponent *owner);
    ~TRGFieldArray() override;

    TRGArrayProperty *GetArrayProperty() const override { return m_arrayProperty.get(); }
    void SetArrayProperty(const TRGArrayProperty *value) { m_arrayProperty->Assign(value); }

    // Refuses a field that is no array field.
    void SetCustomField(TRGCustomField *Field) override;
    QString GetDefaultXMLRelativeContext() const override;

    void AssignPublishedProperties(const TRGGraphicControl *source) override;
    bool IsEqualPublishedProperties(const TRGGraphicControl *other) const override;

protected:
    bool AcceptsArrayField() const override { return true; }

private:
    std::unique_ptr<TRGArrayProperty> m_arrayProperty;
};
