#pragma once
// Base of the report controls that show one field: the counted binding to
// the field, the refusal of the field kinds a control cannot show, the edit
// flag and the field's references. What the page's field areas read of the
// control comes from its custom field.
#include "IRGFieldAreaControl.h"
#include "reportg/model/fields/IRGFieldBoundControl.h"
#include "reportg/model/core/TRGGraphicControl.h"
#include "reportg/model/base/RGDataType.h"
#include "reportg/model/fields/TRGFieldReference.h"

class IRGPrintContext;
class TRGCustomField;

enum TRGWhereGenerate { rgwgDefault, rgwgAllPages };

class TRGCustomFieldControl : public TRGGraphicControl, public IRGFieldBoundControl, public IRGFieldAreaControl
{
    DECLARE_CLASS(TRGCustomFieldControl, TRGGraphicControl)
public:
    // CustomField (by name) and WhereGenerate (written when not rgwgDefault).
    static void PublishProperties(TPropertyPublisher<TRGCustomFieldControl> &p);

    explicit TRGCustomFieldControl(TComponent *owner);
    ~TRGCustomFieldControl() override;

    TRGCustomField *CustomField() const { return m_field.Field(); }
    // Nothing when unchanged. Raise ERGFieldError for a detail or an array
    // field the control cannot show (the former field stays). Edit is
    // cleared unless the new field is an application field that may be
    // edited.
    virtual void SetCustomField(TRGCustomField *Field);
    virtual TRGDataType GetDataType() const;

    bool Edit() const { return m_edit; }
    // Kept while loading, when false, or for a unique, iterate or array
    // field; any other True is dropped.
    void SetEdit(bool value);
    bool KeepSize() const { return m_keepSize; }
    void SetKeepSize(bool value) { m_keepSize = value; }
    TRGWhereGenerate WhereGenerate() const { return m_whereGenerate; }
    void SetWhereGenerate(TRGWhereGenerate value) { m_whereGenerate = value; }

    // What field-name mode prints: the application name of an application
    // field, else the field's component name; empty without a field.
    QString FieldNameText() const;

    // The field's records, zero-filled without a field.
    void GetInterfaceField(TRGInterfaceField &Field) const;
    void GetInterfaceIteration(TRGInterfaceIteration &Iteration) const;

    // --- field areas ----------------------------------------------------------
    bool HasCustomField() const override { return CustomField() != nullptr; }
    TRGInterfaceField GetInterfaceField() const override;
    std::optional<QString> ApplicationFieldName() const override;
    // An iterate field without iteration answers 0.
    std::optional<int> IterateOccurrenceNumber() const override;
    std::optional<TRGInterfaceIteration> IterateInterfaceIteration() const override;
    // An empty value without a custom field.
    const TRGData &CustomFieldValue() const override;
    bool IsField() const override { return false; }
    TRGDataType FieldDataType() const override { return GetDataType(); }
    QString FieldDisplayFormat() const override { return QString(); }
    // A plain number: only a report field converts currencies.
    long double TextToCurrencyValue(const QString &text) const override;

    // Then, outside loading and destruction, the control measures itself
    // on its own canvas and is repainted.
    void SetParent(TWinControl *parent) override;
    // A negative width keeps the current one; a negative left becomes 0.
    void SetBounds(int left, int top, int width, int height) override;

    int CountReferences() override;
    bool ReplaceReference(TRGCustomField *OldField, TRGCustomField *NewField, std::uint8_t Flag) override;
    TRGRefCustomFields *GetReferencedFields() override;

    void AssignPublishedProperties(const TRGGraphicControl *source) override;
    bool IsEqualPublishedProperties(const TRGGraphicControl *other) const override;

    TRGCustomField *BoundField() const override { return CustomField(); }
    void RefreshFromField() override;
    void FieldDataTypeChanged(TRGDataType) override {}

protected:
    // The field kinds this class shows besides the plain ones.
    virtual bool AcceptsDetailField() const { return false; }
    virtual bool AcceptsArrayField() const { return false; }
    // The bound field went away; the binding is already empty.
    virtual void CustomFieldRemoved();
    // Edit as it stands, without the field-kind rule (array controls start
    // editable).
    void setEditValue(bool value) { m_edit = value; }
    bool IsLoading() const { return ComponentState().testFlag(csLoading); }
    bool IsLoadingOrDestroying() const { return ComponentState() & (csLoading | csDestroying); }

private:
    bool m_edit = false;
    bool m_keepSize = false;
    TRGWhereGenerate m_whereGenerate = rgwgDefault;
    TRGFieldReference m_field;
};
