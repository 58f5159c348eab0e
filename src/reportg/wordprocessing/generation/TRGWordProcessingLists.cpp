// The name lists and callbacks through which a word-processing body reaches
// the report's fields, iterations, conditions and page breaks by name.
#include "TRGWordProcessingLists.h"

#include "reportg/engine/TRGPrint.h"

#include "reportg/model/base/RGOfClass.h"

#include "reportg/model/controls/TRGCondition.h"
#include "reportg/model/controls/TRGCustomFieldExportControl.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/controls/TRGNewPage.h"
#include "reportg/model/core/RGGeometry.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/fields/TRGCalculField.h"
#include "reportg/model/fields/TRGIterateField.h"
#include "reportg/model/fields/TRGRefCustomField.h"
#include "reportg/model/fields/TRGRefCustomFields.h"
#include "reportg/model/fields/TRGTotalField.h"

namespace {

// The two control base classes each have their own Condition, so both are tried; a component of
// neither kind gives null.
TRGParser *conditionOf(TComponent *component)
{
    if (auto *custom = rgOfClass<TRGCustomControl>(component))
        return custom->Condition();
    if (auto *graphic = rgOfClass<TRGGraphicControl>(component))
        return graphic->Condition();
    return nullptr;
}

void setStateOf(TComponent *component, TRGGenerationState state)
{
    if (auto *custom = rgOfClass<TRGCustomControl>(component))
        custom->SetGenerationState(state);
    else if (auto *graphic = rgOfClass<TRGGraphicControl>(component))
        graphic->SetGenerationState(state);
}

} // namespace

void TRGWordProcessingLists::BuildWordProcessingLists()
{
    // Starting from empty lists lets a second build replace the first without listing components
    // twice.
    FreeWordProcessingLists();
    const TWinControl *form = rgGetOwnerForm(m_print.Report());
    // Without an owner form the lists stay empty, and lookups by name then find nothing.
    if (!form)
        return;
    for (int i = 0; i < form->ComponentCount(); ++i) {
        TComponent *component = form->Components(i);
        // The chain puts a component in at most one list, by the first class that matches. Form
        // order is kept, which decides which of two equal names FindByName returns.
        if (rgOfClass<TRGCustomFieldExportControl>(component))
            m_wpFields.push_back(component);
        else if (rgOfClass<TRGIteration>(component))
            m_wpIterations.push_back(component);
        else if (rgOfClass<TRGCondition>(component))
            m_wpConditions.push_back(component);
        else if (rgOfClass<TRGNewPage>(component))
            m_wpNewPages.push_back(component);
    }
}

void TRGWordProcessingLists::FreeWordProcessingLists()
{
    m_wpFields.clear();
    m_wpIterations.clear();
    m_wpConditions.clear();
    m_wpNewPages.clear();
}

TComponent *TRGWordProcessingLists::FindByName(const QString &name, const std::vector<TComponent *> &list)
{
    for (TComponent *component : list) {
        // QString equality is case-sensitive, so "Total" does not find "TOTAL".
        if (component->Name() == name)
            return component;
    }
    return nullptr;
}

// The text stays empty for an unknown name and for a field whose condition fails. Unlike
// GetWPIterationFieldText, this neither calculates nor accumulates: it only formats and exports
// the field.
void TRGWordProcessingLists::GetWPFieldText(const QString &name, QString &text)
{
    text.clear();
    auto *field = rgOfClass<TRGCustomFieldExportControl>(FindByName(name, m_wpFields));
    if (!field)
        return;
    // The state goes back to not generated before the condition is evaluated, and to generated
    // afterwards whether or not the condition held.
    field->SetGenerationState(rgsNotGenerated);
    if (m_print.EvaluateCondition(false, field->Condition())) {
        // The list holds export controls in general; only a TRGField has a display format to
        // manage, and that comes before the text is taken.
        if (auto *reportField = rgOfClass<TRGField>(field))
            m_print.PageOutput().ManageDisplayFormat(reportField);
        field->GetExportText(text);
    }
    field->SetGenerationState(rgsGenerated);
}

// Answers two things: whether the field depends on an iteration, and its text. The first is
// settled before the condition is evaluated, so a field can be reported as an iteration field with
// an empty text. A listed control that is not a TRGField gives false and empty.
void TRGWordProcessingLists::GetWPIterationFieldText(const QString &name, bool &isIterationField, QString &text)
{
    isIterationField = false;
    text.clear();
    auto *field = rgOfClass<TRGField>(FindByName(name, m_wpFields));
    if (!field)
        return;
    if (TRGCustomField *custom = field->CustomField()) {
        if (TRGRefCustomFields *referenced = custom->GetReferencedFields()) {
            for (int i = 0; i < referenced->Count(); ++i) {
                auto *iterate = rgOfClass<TRGIterateField>(referenced->GetItem(i)->Field());
                // One reference to a field of a named iteration is enough, so the search stops
                // there. An iteration without a name does not count, as the template could not
                // refer to it.
                if (iterate && iterate->Iteration() && !iterate->Iteration()->Name().isEmpty()) {
                    isIterationField = true;
                    break;
                }
            }
        }
    }
    field->SetGenerationState(rgsNotGenerated);
    if (m_print.EvaluateCondition(false, field->Condition())) {
        // The value is brought up to date before formatting and export. Each call whose condition
        // holds runs Calculate or Accumulate again, so this is more than a read: an extra call for
        // the same occurrence repeats that work.
        if (auto *calculated = rgOfClass<TRGCalculField>(field->CustomField()))
            calculated->Calculate(&m_print);
        else if (auto *total = rgOfClass<TRGTotalField>(field->CustomField()))
            total->Accumulate(&m_print);
        m_print.PageOutput().ManageDisplayFormat(field);
        field->GetExportText(text);
    }
    field->SetGenerationState(rgsGenerated);
}

void TRGWordProcessingLists::WPNextOccurrence(const QString &name, bool &hasOccurrence, quint32 &counter)
{
    auto *iteration = rgOfClass<TRGIteration>(FindByName(name, m_wpIterations));
    if (!iteration) {
        hasOccurrence = false;
        return;
    }
    // The caller's counter is put into the run state for NextOccurrence and read back after it, so
    // the count carries from one call to the next through the caller.
    iteration->RunState().OccurrencesAsked = counter;
    hasOccurrence = m_print.NextOccurrence(iteration);
    counter = iteration->RunState().OccurrencesAsked;
    // Once the occurrences run out the iteration is marked generated; WPResetIteration undoes this
    // so that it can run again.
    if (!hasOccurrence)
        iteration->SetGenerationState(rgsGenerated);
}

void TRGWordProcessingLists::WPResetIteration(const QString &name)
{
    auto *iteration = rgOfClass<TRGIteration>(FindByName(name, m_wpIterations));
    if (!iteration)
        return;
    // Both steps are needed for a new run: the occurrences restart, and the generated mark left by
    // the last WPNextOccurrence is taken back.
    iteration->RestartOccurrences();
    iteration->SetGenerationState(rgsNotGenerated);
}

bool TRGWordProcessingLists::WPEvaluateCondition(const QString &name, bool &result)
{
    // The lists are searched in a fixed order: iterations, conditions, page breaks, fields. An
    // iteration and a condition sharing a name therefore resolve to the iteration, and its
    // condition is the one evaluated.
    TComponent *element = FindByName(name, m_wpIterations);
    if (!element)
        element = FindByName(name, m_wpConditions);
    if (!element)
        element = FindByName(name, m_wpNewPages);
    if (!element)
        element = FindByName(name, m_wpFields);
    // An unknown name gives false without evaluating anything. The answer goes out both through
    // result and as the return value.
    result = element && m_print.EvaluateCondition(false, conditionOf(element));
    return result;
}

bool TRGWordProcessingLists::WPIsBlankIteration(const QString &name, bool &result)
{
    auto *iteration = rgOfClass<TRGIteration>(FindByName(name, m_wpIterations));
    // An unknown iteration counts as not blank.
    result = iteration && iteration->BlankGeneration();
    return result;
}

void TRGWordProcessingLists::SetConditionsState(quint8 value)
{
    // The value is cast to TRGGenerationState as it stands, so callers must pass the number of one
    // of its states; it applies to every listed condition.
    for (TComponent *condition : m_wpConditions)
        setStateOf(condition, TRGGenerationState(value));
}

void TRGWordProcessingLists::SetNewPagesState(quint8 value)
{
    for (TComponent *newPage : m_wpNewPages)
        setStateOf(newPage, TRGGenerationState(value));
}
