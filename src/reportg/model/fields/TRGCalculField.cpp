/*
 * Computes a field's value from two owned expressions, a condition and a formula. Calculate runs
 * the condition first, then the formula, and shifts the value in force to the previous one;
 * ResetValue turns both into nulls. The same two parsers feed the methods that collect, count,
 * replace and check referenced fields, so a change to the handling of one expression usually
 * concerns the other. The reset iteration is a plain pointer, kept valid through free
 * notifications.
 */
#include "TRGCalculField.h"

#include "RGTotalKinds.h"
#include "TRGRefCustomFields.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/expr/RGReplaceFieldInParser.h"
#include "reportg/model/expr/TRGParser.h"
#include "reportg/model/base/RGOfClass.h"

void TRGCalculField::PublishProperties(TPropertyPublisher<TRGCalculField> &p)
{
    p.object("CalculateCondition", &TRGCalculField::CalculateCondition, &TRGCalculField::SetCalculateCondition);
    p.enumeration("CurrencyGeneration", &TRGCalculField::GetCurrencyGeneration, &TRGCalculField::SetCurrencyGeneration,
                  rgFieldCurrencyIdents())
        .byDefault(rgfcReportCurrency);
    p.object("Formula", &TRGCalculField::Formula, &TRGCalculField::SetFormula);
    p.object("ResetIteration", &TRGCalculField::ResetIteration, &TRGCalculField::SetResetIteration);
    p.integer("Size", &TRGCalculField::Size, &TRGCalculField::SetSize).byDefault(0);
}

TRGCalculField::TRGCalculField(TComponent *owner)
    : TRGParserOwnerField(owner), m_calculateCondition(std::make_unique<TRGParser>(this)),
      m_formula(std::make_unique<TRGParser>(this))
{
    SetFieldKind(rgfkCalculated);
}

TRGCalculField::~TRGCalculField()
{
    AnnounceRemoval();
    // The expressions give their links back while the field is whole.
    m_formula.reset();
    m_calculateCondition.reset();
}

void TRGCalculField::SetFormula(const TRGParser *value)
{
    m_formula->Assign(value);
}

void TRGCalculField::SetCalculateCondition(const TRGParser *value)
{
    m_calculateCondition->Assign(value);
}

void TRGCalculField::SetResetIteration(TRGIteration *Iteration)
{
    if (Iteration == m_resetIteration)
        return;
    // The notifications follow the pointer: the former iteration is released, and the new one will
    // report its removal to Notification, which clears the pointer. Null simply ends the link.
    if (m_resetIteration)
        m_resetIteration->RemoveFreeNotification(this);
    m_resetIteration = Iteration;
    if (Iteration)
        Iteration->FreeNotification(this);
}

void TRGCalculField::Calculate(IRGPrintContext *print)
{
    if (!m_calculateCondition->EvaluateAsBoolean(print))
        return;
    TRGData result;
    m_formula->Evaluate(print, result);
    if (result.DataType == rgdtNone)
        return;
    // The old value is moved aside because the comparison needs both. With 10 in force and a
    // formula giving 12, the field ends with value 12, previous value 10 and Changed true; while
    // ChangedLockCount is above 0, Changed stays as it was.
    TRGData kept = std::move(m_value);
    m_value = std::move(result);
    SetChanged(rgDataDiffer(kept, m_value));
    m_previousValue = std::move(kept);
}

void TRGCalculField::ResetValue(IRGPrintContext *print)
{
    m_previousValue = TRGData::null(m_previousValue.DataType);
    TRGCustomField::ResetValue(print);
}

bool TRGCalculField::IsCalculatedFieldFormula(const TRGCustomParser *parser) const
{
    return parser && parser == m_formula.get();
}

void TRGCalculField::SetFormulaDataType(TRGDataType type)
{
    SetDataType(type);
}

void TRGCalculField::SetStoredFormulaDataType(TRGDataType type)
{
    SetDataTypeAsLoaded(type);
}

void TRGCalculField::CheckCircularReferences()
{
    // Both expressions as they stand now, the one being set included.
    TRGRefCustomFields fields(false);
    m_calculateCondition->FillRGRefCustomFields(&fields);
    m_formula->FillRGRefCustomFields(&fields);
    QStringList path{GetReferenceName()};
    fields.CheckCircularReference(&path);
}

int TRGCalculField::CountReferences()
{
    // The lists are separate, so a field named in both expressions counts once for each: one field
    // in the condition and two in the formula give 3, even when one of them is shared.
    TRGRefCustomFields condition(false);
    m_calculateCondition->FillRGRefCustomFields(&condition);
    TRGRefCustomFields formula(false);
    m_formula->FillRGRefCustomFields(&formula);
    return condition.Count() + formula.Count();
}

bool TRGCalculField::ReplaceReference(TRGCustomField *OldField, TRGCustomField *NewField, std::uint8_t)
{
    if (!OldField || !NewField)
        return false;
    // Both calls are made before the results are joined; written directly inside the || they would
    // skip the formula once the condition had been changed.
    const bool condition = rgReplaceFieldIfReferenced(m_calculateCondition.get(), OldField, NewField);
    const bool formula = rgReplaceFieldIfReferenced(m_formula.get(), OldField, NewField);
    return condition || formula;
}

TRGRefCustomFields *TRGCalculField::GetReferencedFields()
{
    TRGRefCustomFields *list = ReferencedFieldsList();
    list->Clear();
    m_calculateCondition->FillRGRefCustomFields(list);
    m_formula->FillRGRefCustomFields(list);
    return list;
}

void TRGCalculField::AssignPublishedProperties(const TRGComponent *source)
{
    const auto *field = rgOfClass<TRGCalculField>(source);
    if (!field) {
        TPersistent::Assign(source);
        return;
    }
    TRGCustomField::AssignPublishedProperties(source);
    m_formula->Assign(field->Formula());
    m_formula->ResolveFields();
    SetResetIteration(field->ResetIteration());
    SetSize(field->Size());
    SetCurrencyGeneration(field->GetCurrencyGeneration());
    m_calculateCondition->Assign(field->CalculateCondition());
    m_calculateCondition->ResolveFields();
    // Set last, so the type ends as the source's, whatever the formula steps above set through
    // SetFormulaDataType.
    SetDataType(field->DataType());
}

bool TRGCalculField::IsEqualPublishedProperties(const TRGComponent *other) const
{
    const auto *field = rgOfClass<TRGCalculField>(other);
    if (!field)
        RaiseNotSameClass();
    // Expressions are compared by what Expression returns, the reset iteration by identity: two
    // iterations with the same settings still make the fields unequal.
    return TRGCustomField::IsEqualPublishedProperties(other)
           && m_formula->Expression() == field->Formula()->Expression() && m_resetIteration == field->ResetIteration()
           && Size() == field->Size() && GetCurrencyGeneration() == field->GetCurrencyGeneration()
           && m_calculateCondition->Expression() == field->CalculateCondition()->Expression();
}

std::vector<TRGParser *> TRGCalculField::ownedParsers() const
{
    return {m_calculateCondition.get(), m_formula.get()};
}

void TRGCalculField::Notification(TComponent *component, TOperation operation)
{
    TRGParserOwnerField::Notification(component, operation);
    // The addresses are compared without touching the iteration, which is on its way out; without
    // this step the pointer would dangle.
    if (operation == opRemove && component && component == static_cast<TComponent *>(m_resetIteration))
        m_resetIteration = nullptr;
}
