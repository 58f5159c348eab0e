#pragma once
// A field that accumulates the successive values of another field (its
// CustomField) while the layout engine walks the report: sum, minimum,
// maximum, count, average, standard deviation, variance or weighted
// average. Update says when it accumulates, Reset when it starts again; both
// are filtered by a condition. It answers its previous value while the
// iteration it depends on shows the occurrence before a break.
#include "RGTotalKinds.h"
#include "TRGFieldReference.h"
#include "TRGParserOwnerField.h"
#include "TRGTotalAccumulator.h"

#include <memory>

class TRGParser;
class TRGIteration;
class TRGCustomControl;

class TRGTotalField : public TRGParserOwnerField
{
    DECLARE_CLASS(TRGTotalField, TRGCustomField)
public:
    // CurrencyGeneration, CustomField, Operation, Reset, ResetCondition,
    // ResetGroup, ResetIteration, Update, UpdateCondition, UpdateIteration,
    // UpdateIterationCondition, WeightedCustomField.
    static void PublishProperties(TPropertyPublisher<TRGTotalField> &p);

    explicit TRGTotalField(TComponent *owner);
    ~TRGTotalField() override;

    // The field totalled; counted. Setting it gives the total the source's
    // type, or turns it into a numeric count of a source that cannot be
    // totalled (see the source). Ignored for the total itself and, outside
    // loading, for an iterate field without iteration.
    TRGCustomField *CustomField() const { return m_customField.Field(); }
    void SetCustomField(TRGCustomField *Field);
    // The weight of rgoWeightedAverage; counted.
    TRGCustomField *WeightedCustomField() const { return m_weightedCustomField.Field(); }
    void SetWeightedCustomField(TRGCustomField *Field);

    TRGOperation Operation() const { return m_operation; }
    // An alphanumeric source refuses the average and the operations after
    // it (nothing changes); a source of no total-able type forces rgoCount.
    void SetOperation(TRGOperation Op);

    // The stored Reset and Update, corrected to agree with the reset group,
    // reset iteration and update iteration, then answered.
    TRGReset GetReset() const;
    void SetReset(TRGReset value) { m_reset = value; }
    TRGUpdate GetUpdate() const;
    void SetUpdate(TRGUpdate value) { m_update = value; }

    // A group control (the engine's TRGGroup); setting one clears
    // ResetIteration. Cleared when it goes.
    TRGCustomControl *ResetGroup() const { return m_resetGroup; }
    void SetResetGroup(TRGCustomControl *Group);
    // Setting one clears ResetGroup.
    TRGIteration *ResetIteration() const { return m_resetIteration; }
    void SetResetIteration(TRGIteration *Iteration);
    TRGIteration *UpdateIteration() const { return m_updateIteration; }
    void SetUpdateIteration(TRGIteration *Iteration);
    bool UpdateIterationCondition() const { return m_updateIterationCondition; }
    void SetUpdateIterationCondition(bool value) { m_updateIterationCondition = value; }

    // Both owned by the field; setting one copies the given expression.
    TRGParser *ResetCondition() const { return m_resetCondition.get(); }
    void SetResetCondition(const TRGParser *value);
    TRGParser *UpdateCondition() const { return m_updateCondition.get(); }
    void SetUpdateCondition(const TRGParser *value);

    // The value before the last step, reset or skipped step.
    const TRGData &PreviousValue() const { return m_previousValue; }
    // Values accumulated since the last reset, and the two sums.
    const TRGTotalAccumulator &Accumulator() const { return m_accumulator; }

    // The previous value is answered instead of the current one (print: the
    // running generation, nullptr outside one).
    bool UsesPreviousValue(const IRGPrintContext *print) const;
    QString GetText() const override;
    TDateTime GetAsDateTime() const override;
    long double GetAsCurrency() const override;
    long double GetAsNumeric() const override;

    // The accumulators go to 0, the value to null and the former value to
    // the previous value. An occurrence the update iteration has already
    // read belongs to the new run: it is accumulated at once.
    void ResetValue(IRGPrintContext *print) override;
    // One step over the source's current value, when the update condition
    // holds; otherwise the previous value becomes the current one.
    void Accumulate(IRGPrintContext *print);

    void SetDataType(TRGDataType Type) override;

    int CountReferences() override;
    bool ReplaceReference(TRGCustomField *OldField, TRGCustomField *NewField, std::uint8_t Flag) override;
    TRGRefCustomFields *GetReferencedFields() override;

    void AssignPublishedProperties(const TRGComponent *source) override;
    bool IsEqualPublishedProperties(const TRGComponent *other) const override;

protected:
    std::vector<TRGParser *> ownedParsers() const override;
    void Notification(TComponent *component, TOperation operation) override;

private:
    // The page generator running the report, for reads made without one.
    const IRGPrintContext *runningPrint() const;
    // The source's value as the total's type takes it, currency converted.
    TRGData incomingValue(TRGCustomField *source, IRGPrintContext *print) const;
    long double weightOf(IRGPrintContext *print) const;
    long double toTotalCurrency(const TRGCustomField *source, long double amount) const;

    TRGFieldReference m_customField;
    TRGFieldReference m_weightedCustomField;
    TRGOperation m_operation = rgoSum;
    mutable TRGReset m_reset = rgrNever;
    mutable TRGUpdate m_update = rguCustomField;
    TRGCustomControl *m_resetGroup = nullptr;
    TRGIteration *m_resetIteration = nullptr;
    TRGIteration *m_updateIteration = nullptr;
    bool m_updateIterationCondition = false;
    std::unique_ptr<TRGParser> m_resetCondition;
    std::unique_ptr<TRGParser> m_updateCondition;
    TRGTotalAccumulator m_accumulator;
    TRGData m_previousValue;
};
