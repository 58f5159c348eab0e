#pragma once
// The list box of an array field: one value per occurrence, in a grid with
// the settings of ArrayProperty.
#include "TRGListBox.h"
#include "reportg/model/core/IArrayProperty.h"
#include "reportg/model/core/TRGArrayProperty.h"

#include <memory>

class TRGListBoxArray : public TRGListBox, public IArrayProperty
{
    DECLARE_CLASS(TRGListBoxArray, TRGListBox)
public:
    // ArrayProperty (nested).
    static void PublishProperties(TPropertyPublisher<TRGListBoxArray> &p);

    // Edit is set.
    explicit TRGListBoxArray(TComponent *owner);
    ~TRGListBoxArray() override;

    TRGArrayProperty *GetArrayProperty() const override { return m_arrayProperty.get(); }
    void SetArrayProperty(const TRGArrayProperty *value) { m_arrayProperty->Assign(value); }
    QString GetDefaultXMLRelativeContext() const override;

    // From a list box its properties, from a list-box array also
    // ArrayProperty.
    void AssignPublishedProperties(const TRGGraphicControl *source) override;
    bool IsEqualPublishedProperties(const TRGGraphicControl *other) const override;

protected:
    bool AcceptsArrayField() const override { return true; }

private:
    std::unique_ptr<TRGArrayProperty> m_arrayProperty;
};
