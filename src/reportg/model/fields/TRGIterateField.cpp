/*
 * Ties an application field to an iteration and keeps the values of earlier occurrences beside the
 * current one. The value getters share one switch, the iteration's previous-values flag: when set
 * they answer from the kept previous value, otherwise from TRGApplicationField. At design time the
 * iteration, its path and the field's description have to agree, so a change of iteration goes
 * through the report's interface lookup before it is stored. Loading, assigning and clearing store
 * the iteration directly. The iteration is not owned, and Notification drops the pointer when it
 * goes away.
 */
#include "TRGIterateField.h"

#include "RGFieldLookup.h"
#include "reportg/model/core/RGGeometry.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/IRGInterfaceLookup.h"
#include "reportg/model/base/RGOfClass.h"

void TRGIterateField::PublishProperties(TPropertyPublisher<TRGIterateField> &p)
{
    p.object("Iteration", &TRGIterateField::Iteration, &TRGIterateField::SetIteration);
    p.string("IterationPath", &TRGIterateField::IterationPath, &TRGIterateField::SetIterationPath);
}

TRGIterateField::TRGIterateField(TComponent *owner) : TRGApplicationField(owner)
{
    SetFieldKind(rgfkIterate);
}

TRGIterateField::~TRGIterateField()
{
    AnnounceRemoval();
}

// Stores without any lookup. The free notification requested here is what lets Notification clear
// the pointer before it dangles.
void TRGIterateField::storeIteration(TRGIteration *iteration)
{
    m_iteration = iteration;
    if (iteration)
        iteration->FreeNotification(this);
}

void TRGIterateField::SetIteration(TRGIteration *Iteration)
{
    // While the stream is read, the iteration is taken as it comes, without asking the interface
    // or touching the description.
    if (IsLoading()) {
        storeIteration(Iteration);
        return;
    }
    if (Iteration == m_iteration)
        return;
    if (!Iteration || ApplicationName().isEmpty()) {
        storeIteration(Iteration);
        return;
    }
    // Without a report or an interface lookup, or when the lookup does not find the field, the
    // setter returns quietly and the old iteration stays. Callers that need to know must read
    // Iteration() afterwards.
    const TRGReport *report = ParentReport();
    if (!report || !report->InterfaceLookup())
        return;
    TRGInterfaceField field;
    field.IterationPath = m_iterationPath;
    field.FieldKind = rgfkIterate;
    field.Name = ApplicationName();
    TRGInterfaceIteration iteration;
    Iteration->GetInterfaceIteration(iteration);
    if (!report->InterfaceLookup()->FindFieldInIteration(iteration, field, false))
        return;
    SetDataType(field.DataType);
    SetDescription(field.Description);
    SetDisplayFormat(field.DisplayFormat);
    // The path sent in the query is replaced by the one in the answer, so path and iteration
    // change together.
    m_iterationPath = field.IterationPath;
    SetSize(field.Size);
    storeIteration(Iteration);
}

QString TRGIterateField::IterationName() const
{
    return m_iteration ? m_iteration->Name() : QString();
}

bool TRGIterateField::readsPreviousValues() const
{
    return m_iteration && m_iteration->PreviousValues();
}

// A previous value is given only by the getter that fits the data type. For a numeric field
// holding 12.5, GetAsNumeric returns 12.5 while GetText returns an empty string and GetAsCurrency
// returns 0.
QString TRGIterateField::GetText() const
{
    if (!readsPreviousValues())
        return TRGApplicationField::GetText();
    return DataType() == rgdtAlphanumeric ? m_previousValue.text() : QString();
}

long double TRGIterateField::GetAsNumeric() const
{
    if (!readsPreviousValues())
        return TRGApplicationField::GetAsNumeric();
    return DataType() == rgdtNumeric ? m_previousValue.Extended : 0.0L;
}

TDateTime TRGIterateField::GetAsDateTime() const
{
    if (!readsPreviousValues())
        return TRGApplicationField::GetAsDateTime();
    return DataType() == rgdtDateTime ? m_previousValue.DateTime : TDateTime(0);
}

long double TRGIterateField::GetAsCurrency() const
{
    if (!readsPreviousValues())
        return TRGApplicationField::GetAsCurrency();
    // Currency amounts are kept in the same Extended member as numeric ones; only the data type
    // tells them apart.
    return DataType() == rgdtCurrency ? m_previousValue.Extended : 0.0L;
}

QString TRGIterateField::GetDisplayFormat() const
{
    return readsPreviousValues() ? PreviousDisplayFormat() : TRGApplicationField::GetDisplayFormat();
}

TRGFieldCurrency TRGIterateField::GetCurrencyGeneration() const
{
    return readsPreviousValues() ? m_previousCurrencyGeneration : TRGApplicationField::GetCurrencyGeneration();
}

QString TRGIterateField::GetReferenceName() const
{
    // An iteration named Lines and an application name Price give "Lines.Price".
    // TRGRefCustomFields searches by this name, so renaming the iteration changes what it finds.
    return m_iteration ? m_iteration->Name() + QLatin1Char('.') + ApplicationName() : ApplicationName();
}

void TRGIterateField::GetInterfaceField(TRGInterfaceField &Field) const
{
    TRGApplicationField::GetInterfaceField(Field);
    Field.IterationPath = m_iterationPath;
}

void TRGIterateField::GetInterfaceIteration(TRGInterfaceIteration &Iteration) const
{
    if (m_iteration)
        m_iteration->GetInterfaceIteration(Iteration);
    else
        Iteration = TRGInterfaceIteration();
}

void TRGIterateField::SetDataType(TRGDataType Type)
{
    // Setting the same type again keeps the history; a different one frees it before the base
    // class changes the type.
    if (Type != DataType()) {
        rgDataDestroy(m_previousValue);
        rgDataDestroy(m_olderValue);
    }
    TRGApplicationField::SetDataType(Type);
}

void TRGIterateField::ResetValue(IRGPrintContext *print)
{
    // The nulls carry the current data type. The older display format and the previous currency
    // generation are not reset here.
    m_previousValue = TRGData::null(DataType());
    m_olderValue = TRGData::null(DataType());
    TRGApplicationField::ResetValue(print);
}

bool TRGIterateField::ReplaceReference(TRGCustomField *OldField, TRGCustomField *NewField, std::uint8_t Flag)
{
    if (!OldField || !NewField)
        return false;
    if (NewField == this)
        if (const auto *old = OldField ? OldField->AsIterateField() : nullptr) {
            // The path goes first because SetIteration sends m_iterationPath in its lookup.
            m_iterationPath = old->m_iterationPath;
            SetIteration(old->m_iteration);
        }
    TRGApplicationField::ReplaceReference(OldField, NewField, Flag);
    return false;
}

bool TRGIterateField::LookUpInterfaceField(const QString &Name, TRGInterfaceField &field,
                                           TRGInterfaceIteration &iteration)
{
    field = TRGInterfaceField();
    field.FieldKind = rgfkIterate;
    field.Name = Name;
    field.IterationPath = m_iterationPath;
    GetInterfaceIteration(iteration);
    TRGReport *report = ParentReport();
    // The field is first sought in its present iteration under its present path. If that fails,
    // both are cleared and the search widens to the iterations reachable from the report and the
    // owner form.
    if (report->InterfaceLookup()->FindFieldInIteration(iteration, field, false))
        return true;
    field.IterationPath.clear();
    iteration = TRGInterfaceIteration();
    return rgFindFieldInIterations(report, rgGetOwnerForm(this), iteration, false, field);
}

void TRGIterateField::ApplyInterfaceField(const TRGInterfaceField &field, const TRGInterfaceIteration &iteration)
{
    TRGApplicationField::ApplyInterfaceField(field, iteration);
    // Set before SetIteration, which may query the interface again with this path. An empty
    // iteration id, or one that matches no TRGIteration of the owner, passes null and so detaches
    // the field.
    m_iterationPath = field.IterationPath;
    TComponent *found = Owner() && !iteration.IterationId.isEmpty() ? Owner()->FindComponent(iteration.IterationId)
                                                                    : nullptr;
    SetIteration(dynamic_cast<TRGIteration *>(found));
}

void TRGIterateField::ClearInterfaceDescription()
{
    TRGApplicationField::ClearInterfaceDescription();
    storeIteration(nullptr);
    m_iterationPath.clear();
}

void TRGIterateField::AssignPublishedProperties(const TRGComponent *source)
{
    const auto *field = rgOfClass<TRGIterateField>(source);
    if (!field) {
        TPersistent::Assign(source);
        return;
    }
    TRGApplicationField::AssignPublishedProperties(source);
    // Stored directly, so the copy takes the source's iteration without a lookup that could refuse
    // it. The value history is not copied.
    storeIteration(field->m_iteration);
    m_iterationPath = field->m_iterationPath;
}

bool TRGIterateField::IsEqualPublishedProperties(const TRGComponent *other) const
{
    const auto *field = rgOfClass<TRGIterateField>(other);
    if (!field)
        RaiseNotSameClass();
    // Iterations are compared by identity: two distinct iterations with the same name make the
    // fields unequal.
    return TRGApplicationField::IsEqualPublishedProperties(other) && m_iteration == field->m_iteration
           && m_iterationPath == field->m_iterationPath;
}

void TRGIterateField::Notification(TComponent *component, TOperation operation)
{
    TRGApplicationField::Notification(component, operation);
    if (operation == opRemove && component && component == static_cast<TComponent *>(m_iteration))
        m_iteration = nullptr;
}
