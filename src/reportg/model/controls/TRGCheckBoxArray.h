#pragma once
// The check box of an array field: one box per occurrence, in a grid with
// the settings of ArrayProperty.
#include "TRGCheckBox.h"
#include "reportg/model/core/IArrayProperty.h"
#include "reportg/model/core/TRGArrayProperty.h"

#include <memory>

class TRGCheckBoxArray : public TRGCheckBox, public IArrayProperty
{
    DECLARE_CLASS(TRGCheckBoxArray, TRGCheckBox)
public:
    // ArrayProperty (nested).
    static void PublishProperties(TPropertyPublisher<TRGCheckBoxArray> &p);

    // Edit is set.
    explicit TRGCheckBoxArray(TComponent *owner);
    ~TRGCheckBoxArray() override;

    TRGArrayProperty *GetArrayProperty() const override { return m_arrayProperty.get(); }
    void SetArrayProperty(const TRGArrayProperty *value) { m_arrayProperty->Assign(value); }
    QString GetDefaultXMLRelativeContext() const override;

    // From a check box the export control's properties, from a check-box
    // array also ArrayProperty.
    void AssignPublishedProperties(const TRGGraphicControl *source) override;
    bool IsEqualPublishedProperties(const TRGGraphicControl *other) const override;

protected:
    bool AcceptsArrayField() const override { return true; }

private:
    std::unique_ptr<TRGArrayProperty> m_arrayProperty;
};
