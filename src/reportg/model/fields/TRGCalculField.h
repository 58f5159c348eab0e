#pragma once
// A field whose value is computed inside the report: its Formula, when its
// CalculateCondition holds. It keeps the value before its last calculation
// as its previous value and tells whether the value changed.
#include "TRGParserOwnerField.h"

#include <memory>

class TRGParser;
class TRGIteration;

class TRGCalculField : public TRGParserOwnerField
{
    DECLARE_CLASS(TRGCalculField, TRGCustomField)
public:
    // CalculateCondition, CurrencyGeneration, Formula, ResetIteration, Size.
    static void PublishProperties(TPropertyPublisher<TRGCalculField> &p);

    explicit TRGCalculField(TComponent *owner);
    ~TRGCalculField() override;

    // Both owned by the field; setting one copies the given expression.
    TRGParser *Formula() const { return m_formula.get(); }
    void SetFormula(const TRGParser *value);
    TRGParser *CalculateCondition() const { return m_calculateCondition.get(); }
    void SetCalculateCondition(const TRGParser *value);
    // The iteration at each new occurrence of which the layout engine resets
    // the field; cleared when it goes.
    TRGIteration *ResetIteration() const { return m_resetIteration; }
    void SetResetIteration(TRGIteration *Iteration);

    // The value before the last calculation; null after a reset.
    const TRGData &PreviousValue() const { return m_previousValue; }

    bool IsCalculated() const override { return true; }
    // When the condition holds, evaluates the formula; a result without type
    // (an empty formula) changes nothing. print: the running generation.
    void Calculate(IRGPrintContext *print) override;
    // The previous value and the value become null.
    void ResetValue(IRGPrintContext *print) override;

    int CountReferences() override;
    bool ReplaceReference(TRGCustomField *OldField, TRGCustomField *NewField, std::uint8_t Flag) override;
    TRGRefCustomFields *GetReferencedFields() override;

    void AssignPublishedProperties(const TRGComponent *source) override;
    bool IsEqualPublishedProperties(const TRGComponent *other) const override;

    // The parser-owner side of both expressions.
    bool IsCalculatedFieldFormula(const TRGCustomParser *parser) const override;
    void SetFormulaDataType(TRGDataType type) override;
    void SetStoredFormulaDataType(TRGDataType type) override;
    TRGFieldCurrency FormulaCurrencyGeneration() const override { return GetCurrencyGeneration(); }
    // Raise ERGCircularReferenceError when a field the expressions name leads
    // back to this one.
    void CheckCircularReferences() override;
    // Read when a control, a total, a series or an expression holds it.
    bool IsValueRead() const override { return RefCount() > 0; }

protected:
    std::vector<TRGParser *> ownedParsers() const override;
    void Notification(TComponent *component, TOperation operation) override;

private:
    std::unique_ptr<TRGParser> m_calculateCondition;
    std::unique_ptr<TRGParser> m_formula;
    TRGIteration *m_resetIteration = nullptr;
    TRGData m_previousValue;
};
