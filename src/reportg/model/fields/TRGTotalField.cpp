/*
 * Runs a total over a source field, optionally weighted, resetting and updating as set by a group,
 * an iteration or conditions. Accumulate tests the update condition, reads the source in the
 * total's type, steps m_value through m_accumulator and keeps the value from before in
 * m_previousValue. ResetValue starts a new run and may take in an occurrence that was already
 * read. The value getters return m_previousValue while the governing iteration is in its
 * previous-values state. The data type follows from source and operation together, so the setters
 * of both adjust it.
 */
#include "TRGTotalField.h"

#include "reportg/model/base/IRGPrintContext.h"
#include "reportg/model/text/RGNumberFormat.h"
#include "reportg/model/expr/RGReplaceFieldInParser.h"
#include "reportg/model/core/TRGCustomControl.h"
#include "TRGIterateField.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/expr/TRGParser.h"
#include "reportg/model/core/IRGPrint.h"
#include "TRGRefCustomFields.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/base/RGOfClass.h"

namespace {

// Types that keep their own type in a total. Text is handled apart by the callers, and other types
// can only be counted.
bool totalCanTotal(TRGDataType type)
{
    return type == rgdtNumeric || type == rgdtDateTime || type == rgdtCurrency;
}

// An iterate field that lost its iteration names nothing to total.
bool totalIsIterateWithoutIteration(const TRGCustomField *field)
{
    const auto *iterate = field ? field->AsIterateField() : nullptr;
    return iterate && !iterate->Iteration();
}

} // namespace

void TRGTotalField::PublishProperties(TPropertyPublisher<TRGTotalField> &p)
{
    p.enumeration("CurrencyGeneration", &TRGTotalField::GetCurrencyGeneration, &TRGTotalField::SetCurrencyGeneration,
                  rgFieldCurrencyIdents())
        .byDefault(rgfcReportCurrency);
    p.object("CustomField", &TRGTotalField::CustomField, &TRGTotalField::SetCustomField);
    p.enumeration("Operation", &TRGTotalField::Operation, &TRGTotalField::SetOperation, rgOperationIdents())
        .byDefault(rgoSum);
    p.enumeration("Reset", &TRGTotalField::GetReset, &TRGTotalField::SetReset, rgResetIdents()).byDefault(rgrNever);
    p.object("ResetCondition", &TRGTotalField::ResetCondition, &TRGTotalField::SetResetCondition);
    p.object("ResetGroup", &TRGTotalField::ResetGroup, &TRGTotalField::SetResetGroup);
    p.object("ResetIteration", &TRGTotalField::ResetIteration, &TRGTotalField::SetResetIteration);
    p.enumeration("Update", &TRGTotalField::GetUpdate, &TRGTotalField::SetUpdate, rgUpdateIdents())
        .byDefault(rguCustomField);
    p.object("UpdateCondition", &TRGTotalField::UpdateCondition, &TRGTotalField::SetUpdateCondition);
    p.object("UpdateIteration", &TRGTotalField::UpdateIteration, &TRGTotalField::SetUpdateIteration);
    p.boolean("UpdateIterationCondition", &TRGTotalField::UpdateIterationCondition,
              &TRGTotalField::SetUpdateIterationCondition)
        .byDefault(false);
    p.object("WeightedCustomField", &TRGTotalField::WeightedCustomField, &TRGTotalField::SetWeightedCustomField);
}

TRGTotalField::TRGTotalField(TComponent *owner)
    : TRGParserOwnerField(owner), m_resetCondition(std::make_unique<TRGParser>(this)),
      m_updateCondition(std::make_unique<TRGParser>(this))
{
    SetFieldKind(rgfkTotal);
    // A source that goes away leaves a total of no type.
    m_customField.OnFieldRemoved = [this] { SetDataType(rgdtNone); };
}

TRGTotalField::~TRGTotalField()
{
    AnnounceRemoval();
    // The callback captures this and calls SetDataType, so it is removed before the members are
    // destroyed.
    m_customField.OnFieldRemoved = nullptr;
    m_updateCondition.reset();
    m_resetCondition.reset();
}

// Fits type and operation to the new source before storing it. A total cannot be its own source,
// and outside loading an iterate field without an iteration is refused, leaving the old source in
// place.
void TRGTotalField::SetCustomField(TRGCustomField *Field)
{
    if (Field == CustomField() || Field == this)
        return;
    if (Field && !IsLoading() && totalIsIterateWithoutIteration(Field))
        return;
    if (Field) {
        const TRGDataType type = Field->DataType();
        // CustomField() is still the old source here. A text field given to a total that had none
        // becomes a numeric count, even if the operation was sum; the same field replacing an
        // earlier source keeps sum, minimum or maximum and makes a text total.
        const bool textTotal = type == rgdtAlphanumeric
                               && (m_operation == rgoSum || m_operation == rgoMin || m_operation == rgoMax)
                               && (CustomField() || IsLoading());
        if ((totalCanTotal(type) || textTotal) && m_operation != rgoCount) {
            SetDataType(type);
            // While loading, the total's own CurrencyGeneration is kept instead of being
            // overwritten by the source's.
            if (type == rgdtCurrency && !IsLoading())
                SetCurrencyGeneration(Field->GetCurrencyGeneration());
        } else {
            // A count is a number whatever the type of its source.
            SetDataType(rgdtNumeric);
            m_operation = rgoCount;
        }
    } else {
        SetDataType(rgdtNone);
    }
    // Stored last, because the text test above needs to know whether there was a source before.
    m_customField.Set(Field);
}

void TRGTotalField::SetWeightedCustomField(TRGCustomField *Field)
{
    if (Field != this)
        m_weightedCustomField.Set(Field);
}

// Without a source the operation is just stored, and SetCustomField fits it later. With one, the
// type is worked out again: a currency total switched to count becomes numeric, and switched back
// to sum it is currency again, with the currency generation taken from the source.
void TRGTotalField::SetOperation(TRGOperation Op)
{
    if (Op == m_operation)
        return;
    if (const TRGCustomField *source = CustomField()) {
        const TRGDataType type = source->DataType();
        // Depends on the order of the enumeration: operations placed after rgoCount are refused
        // for text, and the current one stays.
        if (type == rgdtAlphanumeric && Op > rgoCount)
            return;
        if (!totalCanTotal(type) && type != rgdtAlphanumeric)
            Op = rgoCount;
        if (Op == rgoCount) {
            SetDataType(rgdtNumeric);
        } else {
            SetDataType(type);
            if (type == rgdtCurrency)
                SetCurrencyGeneration(source->GetCurrencyGeneration());
        }
    }
    m_operation = Op;
}

// The pointers decide over the stored value, group first, and m_reset is corrected on reading.
// When the reset group is freed, Notification clears the pointer and the next call turns rgrGroup
// into rgrNever.
TRGReset TRGTotalField::GetReset() const
{
    if (m_resetGroup)
        m_reset = rgrGroup;
    else if (m_resetIteration)
        m_reset = rgrIteration;
    else if (m_reset == rgrGroup || m_reset == rgrIteration)
        m_reset = rgrNever;
    return m_reset;
}

// Returns rguIteration only while m_updateIteration is set. UsesPreviousValue and ResetValue rely
// on that when they use the pointer without a null test.
TRGUpdate TRGTotalField::GetUpdate() const
{
    if (m_updateIteration)
        m_update = rguIteration;
    else if (m_update == rguIteration)
        m_update = rguCustomField;
    return m_update;
}

void TRGTotalField::SetResetGroup(TRGCustomControl *Group)
{
    if (Group == m_resetGroup)
        return;
    if (m_resetGroup)
        m_resetGroup->RemoveFreeNotification(this);
    m_resetGroup = Group;
    // Group and iteration exclude each other. The two setters call one another only with null,
    // which skips this block, so the calls end there.
    if (Group) {
        SetResetIteration(nullptr);
        Group->FreeNotification(this);
    }
}

void TRGTotalField::SetResetIteration(TRGIteration *Iteration)
{
    if (Iteration == m_resetIteration)
        return;
    // One iteration may serve both reset and update. Its notification is given up only when the
    // update side does not point to it, or that pointer would dangle once the iteration is freed.
    if (m_resetIteration && m_resetIteration != m_updateIteration)
        m_resetIteration->RemoveFreeNotification(this);
    m_resetIteration = Iteration;
    if (Iteration) {
        SetResetGroup(nullptr);
        Iteration->FreeNotification(this);
    }
}

void TRGTotalField::SetUpdateIteration(TRGIteration *Iteration)
{
    if (Iteration == m_updateIteration)
        return;
    // Same rule as in SetResetIteration, seen from the update side.
    if (m_updateIteration && m_updateIteration != m_resetIteration)
        m_updateIteration->RemoveFreeNotification(this);
    m_updateIteration = Iteration;
    if (Iteration)
        Iteration->FreeNotification(this);
}

void TRGTotalField::SetResetCondition(const TRGParser *value)
{
    // The condition is copied into the parser the total already owns, so pointers handed out by
    // ownedParsers stay valid.
    m_resetCondition->Assign(value);
}

void TRGTotalField::SetUpdateCondition(const TRGParser *value)
{
    m_updateCondition->Assign(value);
}

// The value getters have no print argument and find the running one here. Null without a report or
// when its print is no IRGPrintContext.
const IRGPrintContext *TRGTotalField::runningPrint() const
{
    const TRGReport *report = ParentReport();
    return report ? dynamic_cast<const IRGPrintContext *>(report->Print()) : nullptr;
}

// The reset iteration counts only while the print is generating that very iteration; the update
// iteration counts regardless of the print, which may be null.
bool TRGTotalField::UsesPreviousValue(const IRGPrintContext *print) const
{
    if (GetReset() == rgrIteration && print && print->GeneratingIteration() == m_resetIteration
        && m_resetIteration->PreviousValues())
        return true;
    if (GetUpdate() == rguIteration)
        return m_updateIteration->PreviousValues();
    return false;
}

QString TRGTotalField::GetText() const
{
    if (!UsesPreviousValue(runningPrint()))
        return TRGCustomField::GetText();
    // m_previousValue is read only in the total's own type. Asked for another type, this getter
    // gives an empty text and the three below give 0, without turning to the base class.
    return DataType() == rgdtAlphanumeric ? m_previousValue.text() : QString();
}

TDateTime TRGTotalField::GetAsDateTime() const
{
    if (!UsesPreviousValue(runningPrint()))
        return TRGCustomField::GetAsDateTime();
    return DataType() == rgdtDateTime ? m_previousValue.DateTime : 0;
}

long double TRGTotalField::GetAsCurrency() const
{
    if (!UsesPreviousValue(runningPrint()))
        return TRGCustomField::GetAsCurrency();
    return DataType() == rgdtCurrency ? m_previousValue.Extended : 0;
}

long double TRGTotalField::GetAsNumeric() const
{
    if (!UsesPreviousValue(runningPrint()))
        return TRGCustomField::GetAsNumeric();
    return DataType() == rgdtNumeric ? m_previousValue.Extended : 0;
}

void TRGTotalField::ResetValue(IRGPrintContext *print)
{
    // Copied before the base class resets the value, so that the change can be detected and the
    // old run's result kept.
    TRGData setAside = m_value;
    m_accumulator.Clear();
    TRGCustomField::ResetValue(print);
    SetChanged(rgDataDiffer(setAside, m_value));
    // The finished run's value becomes the previous value. If the pending occurrence is added
    // below, Accumulate sets it anew.
    m_previousValue = std::move(setAside);
    if (GetUpdate() != rguIteration || !m_updateIteration->OccurrencePending())
        return;
    // The occurrence already read belongs to the new run.
    const bool previousValues = m_updateIteration->PreviousValues();
    // Switched off during the step, so that fields which go by this flag, as the getters here do,
    // give the current occurrence. The old state is put back on both ways out.
    m_updateIteration->SetPreviousValues(false);
    try {
        Accumulate(print);
    } catch (...) {
        m_updateIteration->SetPreviousValues(previousValues);
        throw;
    }
    m_updateIteration->SetPreviousValues(previousValues);
}

long double TRGTotalField::toTotalCurrency(const TRGCustomField *source, long double amount) const
{
    return rgConvertCurrency(source->GetCurrencyGeneration(), GetCurrencyGeneration(), ReportCurrency(), amount,
                             ReportCurrencyRate());
}

TRGData TRGTotalField::incomingValue(TRGCustomField *source, IRGPrintContext *) const
{
    TRGData incoming;
    incoming.DataType = DataType();
    // Goes by the total's type, not the source's. A count over a text field reads it as a number,
    // which does no harm because counting ignores the incoming value.
    switch (DataType()) {
    case rgdtAlphanumeric:
        incoming.Text = source->GetText();
        break;
    case rgdtNumeric:
        incoming.Extended = source->GetAsNumeric();
        break;
    case rgdtDateTime:
        incoming.DateTime = source->GetAsDateTime();
        break;
    case rgdtCurrency: {
        const long double amount = source->GetAsCurrency();
        // A null is passed on unconverted, so that Step still recognises it and takes it as 0.
        incoming.Extended = rgIsNullExtended(amount) ? amount : toTotalCurrency(source, amount);
        break;
    }
    default:
        break;
    }
    return incoming;
}

long double TRGTotalField::weightOf(IRGPrintContext *print) const
{
    TRGCustomField *weight = WeightedCustomField();
    // Without a weight field each weight is 0, their sum stays 0 and the weighted average leaves
    // the total unchanged.
    if (!weight)
        return 0;
    if (weight->IsCalculated())
        weight->Calculate(print);
    switch (DataType()) {
    case rgdtNumeric: {
        const long double value = weight->GetAsNumeric();
        return rgIsNullExtended(value) ? 0 : value;
    }
    case rgdtDateTime: {
        const TDateTime value = weight->GetAsDateTime();
        return rgIsNullDateTime(value) ? 0 : value;
    }
    case rgdtCurrency: {
        const long double value = weight->GetAsCurrency();
        // The weight is converted to the total's currency like the values it multiplies.
        return rgIsNullExtended(value) ? 0 : toTotalCurrency(weight, value);
    }
    default:
        return 0;
    }
}

// With a sum at 30 and a source of 12, m_value becomes 42, m_previousValue 30, and the total is
// marked as changed. Without a source nothing happens.
void TRGTotalField::Accumulate(IRGPrintContext *print)
{
    TRGCustomField *source = CustomField();
    if (!source)
        return;
    if (!m_updateCondition->EvaluateAsBoolean(print)) {
        // A skipped step makes the previous value equal to the current one, so both ways of
        // reading agree.
        m_previousValue = m_value;
        return;
    }
    TRGData old = m_value;
    // A calculated source is brought up to date before it is read; otherwise the step would add
    // its earlier result.
    if (source->IsCalculated())
        source->Calculate(print);
    const TRGData incoming = incomingValue(source, print);
    // The weight field is not calculated or read for the other operations.
    const long double weight = m_operation == rgoWeightedAverage ? weightOf(print) : 0;
    m_accumulator.Step(m_operation, m_value, incoming, weight);
    SetChanged(rgDataDiffer(old, m_value));
    m_previousValue = std::move(old);
}

void TRGTotalField::SetDataType(TRGDataType Type)
{
    // The previous value carries its own type, copied along with m_value. Its text is dropped as
    // soon as the total leaves the text type.
    if (Type != m_previousValue.DataType && m_previousValue.DataType == rgdtAlphanumeric)
        m_previousValue.Text.reset();
    TRGCustomField::SetDataType(Type);
}

// Both lists are uncounted, so counting does not alter any field's RefCount. Two entries from the
// reset condition, one from the update condition, a source and no weight give 2 + 1 + 1 + 0 = 4.
int TRGTotalField::CountReferences()
{
    TRGRefCustomFields fields(false);
    m_resetCondition->FillRGRefCustomFields(&fields);
    const int resetCount = fields.Count();
    TRGRefCustomFields update(false);
    m_updateCondition->FillRGRefCustomFields(&update);
    return resetCount + update.Count() + (CustomField() ? 1 : 0) + (WeightedCustomField() ? 1 : 0);
}

bool TRGTotalField::ReplaceReference(TRGCustomField *OldField, TRGCustomField *NewField, std::uint8_t)
{
    if (!OldField || !NewField)
        return false;
    bool replaced = rgReplaceFieldIfReferenced(m_resetCondition.get(), OldField, NewField);
    // The call stands to the left of ||, so the update condition is rewritten even when the reset
    // condition already was.
    replaced = rgReplaceFieldIfReferenced(m_updateCondition.get(), OldField, NewField) || replaced;
    if (CustomField() == OldField) {
        // Through the setter, so type and operation are fitted to the new source; one that can
        // only be counted turns the total into a count.
        SetCustomField(NewField);
        replaced = true;
    }
    if (WeightedCustomField() == OldField) {
        SetWeightedCustomField(NewField);
        replaced = true;
    }
    return replaced;
}

TRGRefCustomFields *TRGTotalField::GetReferencedFields()
{
    TRGRefCustomFields *list = ReferencedFieldsList();
    // The same list is refilled, so the result of an earlier call changes too. A field that is
    // both source and weight appears twice.
    list->Clear();
    if (TRGCustomField *source = CustomField())
        list->Add(source);
    if (TRGCustomField *weight = WeightedCustomField())
        list->Add(weight);
    m_resetCondition->FillRGRefCustomFields(list);
    m_updateCondition->FillRGRefCustomFields(list);
    return list;
}

void TRGTotalField::AssignPublishedProperties(const TRGComponent *source)
{
    const auto *total = rgOfClass<TRGTotalField>(source);
    if (!total) {
        TPersistent::Assign(source);
        return;
    }
    TRGCustomField::AssignPublishedProperties(source);
    SetCustomField(total->CustomField());
    // Has to follow the source. Copying a text sum into a total without a source first yields a
    // numeric count; this call then restores the sum and the text type.
    SetOperation(total->Operation());
    // The source total has at most one of the two set. The setter given a pointer clears the other
    // one here, and the setter given null leaves it alone.
    SetResetIteration(total->ResetIteration());
    SetResetGroup(total->ResetGroup());
    m_reset = total->GetReset();
    m_resetCondition->Assign(total->ResetCondition());
    m_resetCondition->ResolveFields();
    SetUpdateIteration(total->UpdateIteration());
    m_updateIterationCondition = total->UpdateIterationCondition();
    m_update = total->GetUpdate();
    m_updateCondition->Assign(total->UpdateCondition());
    m_updateCondition->ResolveFields();
    // After source and operation, since both setters may overwrite it with the source field's
    // currency generation.
    SetCurrencyGeneration(total->GetCurrencyGeneration());
    SetWeightedCustomField(total->WeightedCustomField());
}

bool TRGTotalField::IsEqualPublishedProperties(const TRGComponent *other) const
{
    const auto *total = rgOfClass<TRGTotalField>(other);
    if (!total)
        RaiseNotSameClass();
    // Reset and update are compared through their getters, because the stored values may be out of
    // date. The conditions are equal when their expression texts are.
    return TRGCustomField::IsEqualPublishedProperties(other) && CustomField() == total->CustomField()
           && m_operation == total->Operation() && m_resetIteration == total->ResetIteration()
           && m_resetGroup == total->ResetGroup() && GetReset() == total->GetReset()
           && m_resetCondition->Expression() == total->ResetCondition()->Expression()
           && m_updateIteration == total->UpdateIteration()
           && m_updateIterationCondition == total->UpdateIterationCondition() && GetUpdate() == total->GetUpdate()
           && m_updateCondition->Expression() == total->UpdateCondition()->Expression()
           && GetCurrencyGeneration() == total->GetCurrencyGeneration()
           && WeightedCustomField() == total->WeightedCustomField();
}

std::vector<TRGParser *> TRGTotalField::ownedParsers() const
{
    return {m_resetCondition.get(), m_updateCondition.get()};
}

void TRGTotalField::Notification(TComponent *component, TOperation operation)
{
    TRGParserOwnerField::Notification(component, operation);
    if (operation != opRemove || !component)
        return;
    // Separate tests, since one iteration can be both the reset and the update iteration. The
    // source field is not handled here: its removal arrives through OnFieldRemoved.
    if (component == static_cast<TComponent *>(m_resetGroup))
        m_resetGroup = nullptr;
    if (component == static_cast<TComponent *>(m_resetIteration))
        m_resetIteration = nullptr;
    if (component == static_cast<TComponent *>(m_updateIteration))
        m_updateIteration = nullptr;
}
