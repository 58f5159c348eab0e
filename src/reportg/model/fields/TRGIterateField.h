#pragma once
// An application field with one value per occurrence of an iteration
// (kind 5). It remembers the values of the two occurrences before the
// current one; while its iteration evaluates the previous occurrence, it
// answers from that one.
#include "TRGApplicationField.h"

class TRGIteration;

class TRGIterateField : public TRGApplicationField
{
    DECLARE_CLASS(TRGIterateField, TRGApplicationField)
public:
    // Iteration, IterationPath.
    static void PublishProperties(TPropertyPublisher<TRGIterateField> &p);

    explicit TRGIterateField(TComponent *owner);
    ~TRGIterateField() override;

    const TRGIterateField *AsIterateField() const override { return this; }
    TRGIterateField *AsIterateField() override { return this; }

    // Not owned; cleared when the iteration goes.
    TRGIteration *Iteration() const { return m_iteration; }
    // While loading, stored. Otherwise null, or any iteration while the field
    // has no application name, is stored directly; another iteration only
    // when the design interface knows the field in it (then the field takes
    // its description from the answer).
    void SetIteration(TRGIteration *Iteration);
    // The application's name of the iteration that carries the field.
    const QString &IterationPath() const { return m_iterationPath; }
    void SetIterationPath(const QString &value) { m_iterationPath = value; }
    // The iteration's component name, else empty.
    QString IterationName() const override;

    // The value history, shifted by the generation interface.
    TRGData &PreviousValue() { return m_previousValue; }
    const TRGData &PreviousValue() const { return m_previousValue; }
    TRGData &OlderValue() { return m_olderValue; }
    const TRGData &OlderValue() const { return m_olderValue; }
    const QString &OlderDisplayFormat() const { return m_olderDisplayFormat; }
    void SetOlderDisplayFormat(const QString &value) { m_olderDisplayFormat = value; }
    TRGFieldCurrency PreviousCurrencyGeneration() const { return m_previousCurrencyGeneration; }
    void SetPreviousCurrencyGeneration(TRGFieldCurrency value) { m_previousCurrencyGeneration = value; }

    // While the iteration's previous-values flag is set, the previous
    // occurrence's value, display format and currency generation.
    QString GetText() const override;
    long double GetAsNumeric() const override;
    TDateTime GetAsDateTime() const override;
    long double GetAsCurrency() const override;
    QString GetDisplayFormat() const override;
    TRGFieldCurrency GetCurrencyGeneration() const override;

    // Iteration component name, a point and the application name; the
    // application name alone without iteration.
    QString GetReferenceName() const override;
    void GetInterfaceField(TRGInterfaceField &Field) const override;
    void GetInterfaceIteration(TRGInterfaceIteration &Iteration) const override;
    // A new type also frees what the kept values own.
    void SetDataType(TRGDataType Type) override;
    // The kept values become null too.
    void ResetValue(IRGPrintContext *print) override;
    // When NewField is this field, it takes OldField's path and iteration;
    // always false.
    bool ReplaceReference(TRGCustomField *OldField, TRGCustomField *NewField, std::uint8_t Flag) override;

    void AssignPublishedProperties(const TRGComponent *source) override;
    // Raise ERGReportError for an object of another class.
    bool IsEqualPublishedProperties(const TRGComponent *other) const override;

protected:
    void ApplyInterfaceField(const TRGInterfaceField &field, const TRGInterfaceIteration &iteration) override;
    void ClearInterfaceDescription() override;
    bool LookUpInterfaceField(const QString &Name, TRGInterfaceField &field, TRGInterfaceIteration &iteration) override;
    void Notification(TComponent *component, TOperation operation) override;

private:
    bool readsPreviousValues() const;
    void storeIteration(TRGIteration *iteration);

    TRGIteration *m_iteration = nullptr;
    QString m_iterationPath;
    TRGData m_previousValue;
    TRGData m_olderValue;
    QString m_olderDisplayFormat;
    TRGFieldCurrency m_previousCurrencyGeneration = rgfcReportCurrency;
};
