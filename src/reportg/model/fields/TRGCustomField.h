#pragma once
// The base of every report field (text, calculated, total and the
// application fields): a named non-visual component of the report form
// holding one value and its description. Controls, groups, totals,
// calculated fields and expressions point to fields, never the reverse.
//
// Ownership: the form owns its fields. A field owns its value, its saved
// value and its ReferencedFields list. Other objects hold it through
// TRGFieldReference (counted in RefCount) or as expression links; a field
// tells them it goes away while it is still whole (AnnounceRemoval).
#include "IRGRefCustomField.h"
#include "reportg/model/base/RGValueKinds.h"
#include "reportg/model/core/TRGComponent.h"
#include "reportg/model/base/TRGData.h"
#include "reportg/model/base/TRGInterfaceField.h"
#include "reportg/model/expr/IRGExpressionField.h"

#include <cstdint>
#include <memory>
#include <vector>

class TRGApplicationField;
class TRGIterateField;
class TRGRefCustomFields;
class IRGPrintContext;

class TRGCustomField : public TRGComponent, public IRGRefCustomField, public IRGExpressionField
{
    DECLARE_CLASS(TRGCustomField, TRGComponent)
public:
    // ApplicationName, DataType, DecimalNumber, DisplayFormat, RefCount (never
    // stored), Description.
    static void PublishProperties(TPropertyPublisher<TRGCustomField> &p);

    // ParentReport: the first report among the owner's components.
    explicit TRGCustomField(TComponent *owner);
    ~TRGCustomField() override;

    // --- the value, as expressions and controls read it -------------------
    TRGDataType DataType() const override { return m_value.DataType; }
    QString Name() const override { return TComponent::Name(); }
    bool IsApplicationField() const override;
    QString ApplicationName() const override { return m_applicationName; }
    QString IterationName() const override { return QString(); }
    // Typed reads: 0 or empty when the field's type is another one; a null
    // value is answered as stored (rgNullExtended, rgNullDateTime).
    QString GetText() const override;
    QString GetAsListBox() const override;
    long double GetAsNumeric() const override;
    TDateTime GetAsDateTime() const override;
    long double GetAsCurrency() const override;
    TRGFieldCurrency GetCurrencyGeneration() const override { return m_currencyGeneration; }
    // The component name; application fields answer otherwise.
    QString GetReferenceName() const override;
    bool Changed() const override { return m_changed; }
    bool IsCalculated() const override { return false; }

    // --- the field's class, answered by each class for itself, so that
    // controls, groups and lookups ask the field instead of testing it -----
    // The application part of unique, iterate, array and detail fields; null
    // for the fields the report computes.
    virtual const TRGApplicationField *AsApplicationField() const { return nullptr; }
    virtual TRGApplicationField *AsApplicationField() { return nullptr; }
    virtual const TRGIterateField *AsIterateField() const { return nullptr; }
    virtual TRGIterateField *AsIterateField() { return nullptr; }
    virtual bool IsTextField() const { return false; }
    virtual bool IsUniqueField() const { return false; }
    virtual bool IsArrayField() const { return false; }
    virtual bool IsDetailField() const { return false; }
    void Calculate(IRGPrintContext *) override {}

    virtual QString GetDisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString &value) { m_displayFormat = value; }
    // Zero-filled, then DataType, display format, FieldKind and Size.
    virtual void GetInterfaceField(TRGInterfaceField &Field) const;
    // Zero-filled; iterate fields answer their iteration.
    virtual void GetInterfaceIteration(TRGInterfaceIteration &Iteration) const;
    // Only for an alphanumeric field; then the bound controls are refreshed.
    // When that fails the field is left without a text and the error passes.
    virtual void SetText(const QString &S);
    virtual void SetApplicationName(const QString &S);
    // Nothing for the current type. Otherwise the old value's contents go,
    // the display format becomes the new type's default and the bound
    // controls take the type. While loading only the type is stored.
    virtual void SetDataType(TRGDataType Type);
    // Clears Changed, then makes the value the null of its type. print: the
    // running generation, unused by the base.
    virtual void ResetValue(IRGPrintContext *print);

    // --- references ---------------------------------------------------------
    // Base: -1, false and null; the kinds that reference fields override.
    int CountReferences() override { return -1; }
    bool ReplaceReference(TRGCustomField *OldField, TRGCustomField *NewField, std::uint8_t Flag) override;
    TRGRefCustomFields *GetReferencedFields() override { return nullptr; }

    int RefCount() const { return m_refCount; }
    // Counted holds (TRGFieldReference) and expression links call these; the
    // count never goes below 0.
    void IncRefCount() override;
    void DecRefCount() override;
    // Observers are told, in their order, when the field goes away.
    void AddRemovalObserver(IRGFieldRemovalObserver *observer) override;
    void RemoveRemovalObserver(IRGFieldRemovalObserver *observer) override;

    // The application field whose ReturnValueFromCustomField names this one;
    // not counted, cleared when that field goes.
    TRGApplicationField *ReturnValueTo() const;
    void SetReturnValueTo(TRGApplicationField *field);

    // Takes the name through the component model, then refreshes the bound
    // controls. The kinds that expressions name by component name replace
    // a referenced field instead.
    void SetName(const QString &newName) override;

    // --- description ------------------------------------------------------
    TRGFieldKind FieldKind() const { return m_fieldKind; }
    TRGFieldCurrency CurrencyGeneration() const { return m_currencyGeneration; }
    void SetCurrencyGeneration(TRGFieldCurrency value) { m_currencyGeneration = value; }
    int DecimalNumber() const { return m_decimalNumber; }
    void SetDecimalNumber(int value) { m_decimalNumber = value; }
    const QString &Description() const { return m_description; }
    void SetDescription(const QString &value) { m_description = value; }
    // Length of alphanumeric values.
    std::uint32_t Size() const { return m_size; }
    // A change refreshes the bound controls.
    void SetSize(std::uint32_t value);

    // --- generation state -------------------------------------------------
    // Ignored while ChangedLockCount is above 0.
    void SetChanged(bool value);
    int ChangedLockCount() const { return m_changedLockCount; }
    void LockChanged() { ++m_changedLockCount; }
    void UnlockChanged() { --m_changedLockCount; }

    // The value in force. The generation interface installs values here.
    const TRGData &Value() const { return m_value; }
    TRGData &Value() { return m_value; }
    // Installs a copy of Data for a while; raise Exception "TRGCustomField.
    // ChangeData error" when a value is already saved (nothing changes).
    void ChangeData(const TRGData &Data);
    // Brings the saved value back; raise Exception "TRGCustomField.
    // RestoreData error" when none is saved (nothing changes).
    void RestoreData();
    bool HasSavedValue() const { return m_hasSavedValue; }

    // From another field: the component part, Tag, DataType, display format,
    // DecimalNumber, Description and ApplicationName. Any other source goes
    // to the platform's assignment. The one Assign of every field class: each
    // adds its own properties in AssignPublishedProperties, which takes a
    // source of its own class only.
    void Assign(const TPersistent *source) override;
    void AssignPublishedProperties(const TRGComponent *source) override;
    // Raise ERGReportError for an object that is no field.
    bool IsEqualPublishedProperties(const TRGComponent *other) const override;

protected:
    // For the constructors of the kinds; never changed afterwards.
    void SetFieldKind(TRGFieldKind kind) { m_fieldKind = kind; }
    // The uncounted list a kind fills in GetReferencedFields; created on
    // first use, owned by the field.
    TRGRefCustomFields *ReferencedFieldsList();
    bool IsLoading() const { return ComponentState().testFlag(csLoading); }
    // The type as a load gives it: the bound controls are not told, and the
    // display format stays the stream's (the type's default when it gave none).
    void SetDataTypeAsLoaded(TRGDataType Type);
    // Tells the owner's components and the removal observers that the field
    // goes away. Each field class calls it first in its destructor, so that
    // they see the field whole; later calls do nothing.
    void AnnounceRemoval();
    // Repaints the controls showing the field (nothing while loading).
    void RefreshBoundControls();
    void Notification(TComponent *component, TOperation operation) override;

    // Each kind's stored value members, for the kinds' own resets.
    TRGData m_value;

private:
    QString defaultDisplayFormat(TRGDataType type) const;

    TRGFieldCurrency m_currencyGeneration = rgfcReportCurrency;
    int m_decimalNumber = 0;
    QString m_displayFormat;
    TRGFieldKind m_fieldKind = 0;
    TRGApplicationField *m_returnValueTo = nullptr;
    bool m_changed = false;
    std::uint32_t m_size = 0;
    int m_refCount = 0;
    int m_changedLockCount = 0;
    QString m_description;
    QString m_applicationName;
    std::unique_ptr<TRGRefCustomFields> m_referencedFields;
    TRGData m_savedValue;
    bool m_hasSavedValue = false;
    std::vector<IRGFieldRemovalObserver *> m_removalObservers;
    bool m_removalAnnounced = false;
};
