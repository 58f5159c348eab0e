/*
 * Drives the data side of a print run: it fetches occurrences from the report's host, keeps
 * totals, calculated fields and conditions in step with them, and returns controls to the
 * ungenerated state. NextOccurrence asks the host for a candidate, fills the iterate fields and
 * tests it with EvaluateCondition. An accepted candidate resets and then updates the totals; a
 * rejected one has its field history rolled back before the next request. ResetGenerationState
 * also builds the sorted list of condition shapes, so EvaluateCondition takes shapes into account
 * only after a first reset. The occurrence counters live in the iteration's run state.
 */
#include "TRGPrintServices.h"

#include "TRGPrintExports.h"
#include "TRGPrintState.h"
#include "platform/component/Component.h"
#include "reportg/model/core/RGContainerRoutines.h"
#include "reportg/model/core/IRGControlExport.h"
#include "reportg/model/core/RGControlKindTable.h"
#include "reportg/model/fields/RGFieldLookup.h"
#include "reportg/model/core/RGGeometry.h"
#include "reportg/model/fields/TRGApplicationField.h"
#include "reportg/model/fields/TRGArrayField.h"
#include "reportg/model/fields/TRGCalculField.h"
#include "reportg/model/controls/TRGCondition.h"
#include "reportg/model/controls/TRGConditionShape.h"
#include "reportg/model/controls/TRGCustomFieldControl.h"
#include "reportg/model/controls/TRGCustomFieldExportControl.h"
#include "reportg/model/controls/TRGCustomShape.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "reportg/model/fields/TRGIterateField.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/expr/TRGParser.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/TRGStructure.h"
#include "reportg/model/fields/TRGTotalField.h"
#include "platform/graphics/TFont.h"

#include <algorithm>

namespace {

// The components of the form holding the report, in component order.
template <class T, class Visit>
void forEachFormComponent(const TRGReport *report, Visit visit)
{
    const TWinControl *form = rgGetOwnerForm(report);
    if (!form)
        return;
    // The count is read again on each turn, so the bound follows a visit that changes the
    // component list.
    for (int i = 0; i < form->ComponentCount(); ++i) {
        if (auto *component = dynamic_cast<T *>(form->Components(i)))
            visit(component);
    }
}

// A missing parser, or one without an expression tree, counts as true, so a total or shape with no
// condition is unconditional. IgnoreConditions plays no part here, unlike in EvaluateCondition.
bool conditionHolds(TRGParser *condition, IRGPrintContext *print)
{
    return !condition || !condition->HasExprTree() || condition->EvaluateAsBoolean(print);
}

} // namespace

// --- occurrences ----------------------------------------------------------------

std::vector<TRGIterateField *> TRGPrintServices::iterateFieldsOf(TRGIteration *iteration)
{
    std::vector<TRGIterateField *> fields;
    m_formComponents.forEach<TRGIterateField>(rgGetOwnerForm(m_print.Report()), [&](TRGIterateField *field) {
        // Fields with no references are left out, so they are neither filled by the host nor
        // rolled back for this iteration.
        if (field->Iteration() == iteration && field->RefCount() > 0)
            fields.push_back(field);
    });
    return fields;
}

// Undoes one step of history after a rejected candidate, so that the next one is compared with the
// last accepted occurrence. With 30 rejected after 10 and 20, value, previous and older go from
// 30, 20, 10 to 20, 10, null.
void TRGPrintServices::takeHistoryBack(const std::vector<TRGIterateField *> &fields)
{
    for (TRGIterateField *field : fields) {
        // The newest slot is filled first, because each line empties the slot that the next line
        // refills. The other order would overwrite the previous value before it was taken back.
        field->Value() = std::move(field->PreviousValue());
        field->PreviousValue() = std::move(field->OlderValue());
        field->OlderValue() = TRGData::null(field->DataType());
        field->SetDisplayFormat(field->PreviousDisplayFormat());
        field->SetPreviousDisplayFormat(field->OlderDisplayFormat());
        field->SetOlderDisplayFormat(QString());
        // The changed flag still describes the rejected candidate, so it is worked out again from
        // the restored pair.
        field->SetChanged(rgDataDiffer(field->PreviousValue(), field->Value()));
    }
}

// Hands the accepted occurrence's values back to the host through the array fields that name an
// iterate field as their return target. NextOccurrence calls this only inside its host branch, so
// the host is not tested here.
void TRGPrintServices::returnArrayValues(TRGIteration *iteration, const std::vector<TRGIterateField *> &fields)
{
    TRGInterfaceGenerating *host = m_print.Report()->InterfaceGenerating();
    bool first = true;
    m_formComponents.forEach<TRGArrayField>(rgGetOwnerForm(m_print.Report()), [&](TRGArrayField *array) {
        auto *target = dynamic_cast<TRGIterateField *>(array->ReturnValueFromCustomField());
        // The target must be one of this iteration's referenced fields and have the array's data
        // type, since its value is put into the array field unconverted.
        if (!target || std::find(fields.begin(), fields.end(), target) == fields.end()
            || target->DataType() != array->DataType())
            return;
        // The array answers with the iterate field's value for the time of
        // the step.
        TRGData kept = array->Value();
        array->Value() = target->Value();
        struct Restore
        {
            TRGArrayField *array;
            TRGData &kept;
            ~Restore() { array->Value() = std::move(kept); }
        } restore{array, kept};
        // The host is told about the return once per occurrence, before the first field is
        // provided, and not at all when no array field qualifies. The number passed already counts
        // the accepted occurrence.
        if (first) {
            host->ProvideArrayForReturnValue(&m_print, array, int(iteration->RunState().OccurrenceNumber));
            first = false;
        }
        host->ProvideFieldData(&m_print, TRGInterfaceIteration(), array);
    });
}

// OccurrencesAsked counts what the host delivered, OccurrenceNumber what was accepted. If the host
// delivers three and the condition rejects the second, they end at 3 and 2. Limits are tested
// against the accepted number, while requests to the host go by the asked one.
bool TRGPrintServices::NextOccurrence(TRGIteration *iteration)
{
    TRGIterationRunState &state = iteration->RunState();
    // With conditions ignored the host is not asked: the iteration yields one occurrence, then
    // false until its number is zero again.
    if (m_print.IgnoreConditions) {
        if (state.OccurrenceNumber == 0) {
            state.OccurrenceNumber = 1;
            return true;
        }
        return false;
    }

    bool result = false;
    TRGInterfaceGenerating *host = m_print.Report()->InterfaceGenerating();
    const std::uint32_t maximum = iteration->GetMaxOccurrences();
    const bool atMaximum = maximum > 0 && state.OccurrenceNumber >= maximum;
    if (host && !iteration->ApplicationName().isEmpty() && !atMaximum && !state.NoMoreOccurrences) {
        TRGInterfaceIteration description;
        iteration->GetInterfaceIteration(description);
        const std::vector<TRGIterateField *> fields = iterateFieldsOf(iteration);
        for (;;) {
            // The style is read before the request because the host may change it during the call;
            // the old id is needed to find the shapes that cached it.
            const QString oldStyle = iteration->OccurrenceGraphicStyleId();
            if (!host->NeedIteration(&m_print, description, iteration, state.OccurrencesAsked + 1))
                break;
            ++state.OccurrencesAsked;
            if (iteration->OccurrenceGraphicStyleId() != oldStyle) {
                // The shapes forget the style they looked up for the old
                // occurrence; their own style stays as designed.
                m_formComponents.forEach<TRGCustomShape>(rgGetOwnerForm(m_print.Report()),
                                                         [&](TRGCustomShape *shape) {
                                                             if (shape->CachedOccurrenceStyleId() == oldStyle)
                                                                 shape->SetCachedOccurrenceStyleId(QString());
                                                         });
            }
            // The test is on the asked number, not the accepted one, so a rejected first candidate
            // does not cause a second reset. The reset comes before the host fills the fields, or
            // it would wipe the new data.
            if (state.OccurrencesAsked == 1) {
                for (TRGIterateField *field : fields)
                    field->ResetValue(&m_print);
            }
            for (TRGIterateField *field : fields)
                field->SetChanged(host->NeedFieldData(&m_print, description, field));

            const bool overMaximum = maximum > 0 && state.OccurrenceNumber >= maximum;
            if (!overMaximum && EvaluateCondition(false, iteration->Condition(), iteration)) {
                ++state.OccurrenceNumber;
                returnArrayValues(iteration, fields);
                // Resets come before UpdateTotals, so that this occurrence's amount goes into the
                // fresh total. In the other order it would be added and then lost.
                ResetTotals(rgrIteration, iteration);
                m_formComponents.forEach<TRGCalculField>(rgGetOwnerForm(m_print.Report()),
                                                         [&](TRGCalculField *field) {
                                                             if (field->RefCount() > 0
                                                                 && field->ResetIteration() == iteration)
                                                                 field->ResetValue(&m_print);
                                                         });
                result = true;
                UpdateTotals(rguIteration, iteration, true);
                break;
            }
            // Without force, a rejected candidate reaches only the totals whose
            // UpdateIterationCondition is set. This must run before the history is taken back,
            // while the fields still hold the candidate's values.
            if (!overMaximum)
                UpdateTotals(rguIteration, iteration, false);
            takeHistoryBack(fields);
        }
    }

    if (!result) {
        const int perPage = iteration->GetMaxOccurrencesPerPage();
        // Fills a fixed iteration up to its page count. With a maximum and a per-page count of 5
        // and three occurrences from the host, the fourth and fifth calls still return true and
        // the sixth returns false.
        if (iteration->Fixed() && iteration->GenerateMissingOccurencePerPage() && perPage == int(maximum)
            && int(state.OccurrenceNumber) < perPage && iteration->GenerationState() == rgsNotGenerated) {
            result = true;
            ++state.OccurrenceNumber;
            // The fields are reset only for the first filler occurrence; by the second the flag
            // below is set and they already hold reset values.
            if (!state.NoMoreOccurrences) {
                for (TRGIterateField *field : iterateFieldsOf(iteration))
                    field->ResetValue(&m_print);
            }
        }
        // Set even when a filler occurrence is returned, so later calls skip the host and go
        // straight to the filling test.
        state.NoMoreOccurrences = 1;
    }
    return result;
}

// --- totals ---------------------------------------------------------------------

void TRGPrintServices::ResetTotals(TRGReset kind, TComponent *source)
{
    // A reset by field concerns only the total passed in, so the form is not searched and the
    // reference count is not looked at. A source that is not a total field does nothing.
    if (kind == rgrField) {
        auto *total = dynamic_cast<TRGTotalField *>(source);
        if (total && total->GetReset() == rgrField && conditionHolds(total->ResetCondition(), &m_print))
            total->ResetValue(&m_print);
        return;
    }
    m_formComponents.forEach<TRGTotalField>(rgGetOwnerForm(m_print.Report()), [&](TRGTotalField *total) {
        if (total->RefCount() <= 0 || total->GetReset() != kind)
            return;
        // A new page matches without regard to source; an iteration or group must be the very one
        // the total names.
        const bool matches = kind == rgrNewPage || (kind == rgrIteration && total->ResetIteration() == source)
                             || (kind == rgrGroup && total->ResetGroup() == source);
        if (matches && conditionHolds(total->ResetCondition(), &m_print))
            total->ResetValue(&m_print);
    });
}

void TRGPrintServices::UpdateTotals(TRGUpdate update, TComponent *source, bool force)
{
    // Without this test, a null source would match the totals that have no custom field or no
    // update iteration set.
    if (!source)
        return;
    m_formComponents.forEach<TRGTotalField>(rgGetOwnerForm(m_print.Report()), [&](TRGTotalField *total) {
        if (total->RefCount() <= 0 || total->GetUpdate() != update)
            return;
        const bool matches =
            update == rguCustomField
                ? total->CustomField() == source
                : total->UpdateIteration() == source && (force || total->UpdateIterationCondition());
        if (matches)
            total->Accumulate(&m_print);
    });
}

// --- conditions -----------------------------------------------------------------

bool TRGPrintServices::EvaluateCondition(bool state, TRGParser *condition, const TControl *control)
{
    // The order matters: the expression is evaluated only when nothing before it has settled the
    // answer. State and IgnoreConditions bypass this condition alone; the shapes below are still
    // consulted.
    bool result = state || !condition || !condition->HasExprTree() || m_print.IgnoreConditions
                  || condition->EvaluateAsBoolean(&m_print);
    if (control && m_conditionShapesBuilt) {
        const QPoint corner = rgClientRectToForm(control, QRect(0, 0, 1, 1)).topLeft();
        for (TRGConditionShape *shape : m_conditionShapes) {
            // The right and bottom edges are outside the shape.
            const QRect bounds = rgControlFormRect(shape);
            if (bounds.contains(corner))
                result = result && conditionHolds(shape->Condition(), &m_print);
        }
    }
    return result;
}

void TRGPrintServices::buildConditionShapes()
{
    if (m_conditionShapesBuilt)
        return;
    // The list is made once for the life of this object; shapes added to the form later are not in
    // it.
    m_conditionShapesBuilt = true;
    forEachFormComponent<TRGConditionShape>(m_print.Report(), [&](TRGConditionShape *shape) {
        m_conditionShapes.push_back(shape);
    });
    // Shapes are ordered top to bottom, then left to right. The stable sort keeps component order
    // for shapes at the same position.
    std::stable_sort(m_conditionShapes.begin(), m_conditionShapes.end(),
                     [](const TRGConditionShape *a, const TRGConditionShape *b) {
                         return a->Top() != b->Top() ? a->Top() < b->Top() : a->Left() < b->Left();
                     });
}

// --- generation states ----------------------------------------------------------

void TRGPrintServices::ResetGenerationState(TWinControl *container, bool resetExport)
{
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl *child = container->Controls(i);
        if (child->InheritsFrom(TRGGraphicControl::StaticClass())) {
            auto *graphic = static_cast<TRGGraphicControl *>(child);
            graphic->SetGenerationState(rgsNotGenerated);
            graphic->SetPrintedHeight(0);
            if (resetExport)
                m_bookmarks.Forget(child);
        } else if (child->InheritsFrom(TRGCustomControl::StaticClass())) {
            auto *custom = static_cast<TRGCustomControl *>(child);
            if (custom->InheritsFrom(TRGStructure::StaticClass()))
                static_cast<TRGStructure *>(custom)->SetResumeOffset(0);
            if (custom->InheritsFrom(TRGIteration::StaticClass()))
                static_cast<TRGIteration *>(custom)->RestartOccurrences();
            custom->SetGenerationState(rgsNotGenerated);
            custom->SetPrintedHeight(0);
            ResetGenerationState(custom, resetExport);
        }
    }
    buildConditionShapes();
    const QRect containerBounds = rgControlFormRect(container);
    // Shapes are matched by area on the form, not by parent, so one that merely overlaps the
    // container is reset as well.
    for (TRGConditionShape *shape : m_conditionShapes) {
        if (rgControlFormRect(shape).intersects(containerBounds)) {
            shape->SetGenerationState(rgsNotGenerated);
            shape->SetPrintedHeight(0);
        }
    }
}

void TRGPrintServices::ResetStructure(TRGStructure *structure)
{
    // A structure still in progress keeps its resume offset, so it can go on where it stopped.
    if (!structure || structure->GenerationState() != rgsGenerated)
        return;
    const TRGReport *report = m_print.Report();
    const bool pageStructure = structure == report->HighPage() || structure == report->LowPage();
    const bool documentStructure = structure == report->HighDocument() || structure == report->LowDocument();
    // Document structures qualify only when they print on all pages; body structures never do.
    if (!pageStructure && !(documentStructure && structure->PrintToAllPage()))
        return;
    structure->SetResumeOffset(0);
    structure->SetPrintedHeight(0);
    for (int i = 0; i < structure->ControlCount(); ++i) {
        TControl *child = structure->Controls(i);
        if (auto *field = dynamic_cast<TRGCustomFieldControl *>(child)) {
            field->SetGenerationState(rgsNotGenerated);
            field->SetPrintedHeight(0);
        } else if (auto *condition = dynamic_cast<TRGCondition *>(child)) {
            condition->SetGenerationState(rgsNotGenerated);
            // Passing false keeps the bookmarks: the condition's contents are printed again, not
            // started anew for export.
            ResetGenerationState(condition, false);
        }
    }
}

// --- start of a generation and layout helpers -----------------------------------

void TRGPrintServices::PrepareFields()
{
    TRGInterfaceGenerating *host = m_print.Report()->InterfaceGenerating();
    if (!host)
        return;
    forEachFormComponent<TRGCustomField>(m_print.Report(), [&](TRGCustomField *field) {
        if (field->RefCount() <= 0)
            return;
        // The reset must come before the host request below, which would otherwise have its data
        // wiped. Text fields keep their value.
        if (field->FieldKind() != rgfkText)
            field->ResetValue(&m_print);
        // The qualified call takes the format from the base class, whatever TRGApplicationField
        // itself would answer.
        if (auto *application = dynamic_cast<TRGApplicationField *>(field))
            application->SetPreviousDisplayFormat(application->TRGCustomField::GetDisplayFormat());
        if (field->FieldKind() == rgfkUnique || field->FieldKind() == rgfkDetail)
            field->SetChanged(host->NeedFieldData(&m_print, TRGInterfaceIteration(), field));
    });
}

// Builds a temporary field in the report body, lets it size itself to the text and reads its
// width. The body is changed for the length of the call.
int TRGPrintServices::MeasureTitle(const QString &text, const TFont &font)
{
    TRGField field(nullptr);
    field.SetParent(m_print.Report()->Body());
    rgSetClassBasedName(&field);
    field.SetFont(&font);
    field.SetAutoSize(true);
    field.SetFixedText(text);
    field.AdjustBounds(nullptr);
    const int width = field.Width();
    // The field is a local object, so it is taken out of the body before it goes out of scope.
    field.SetParent(nullptr);
    return width;
}

// --- the form's components by class -------------------------------------------

int TRGPrintComponentIndex::nextKind()
{
    static int kinds = 0;
    return kinds++;
}

bool TRGPrintComponentIndex::formChanged(const TComponent *form) const
{
    // The test costs the same however many components the form has, which matters as it runs on
    // every lookup. The count is checked first so that an empty form is not asked for its first
    // component.
    const int count = form->ComponentCount();
    return form != m_form || count != m_count || (count > 0 && (form->Components(0) != m_first
                                                                || form->Components(count - 1) != m_last));
}

std::shared_ptr<const std::vector<void *>> TRGPrintComponentIndex::listOf(const TComponent *form, int kind,
                                                                          Cast cast)
{
    if (formChanged(form)) {
        // All classes' lists are dropped together, since they describe the same form. A visit in
        // progress holds its own shared pointer and carries on over the old list.
        m_lists.clear();
        m_form = form;
        m_count = form->ComponentCount();
        m_first = m_count > 0 ? form->Components(0) : nullptr;
        m_last = m_count > 0 ? form->Components(m_count - 1) : nullptr;
    }
    if (size_t(kind) >= m_lists.size())
        m_lists.resize(size_t(kind) + 1);
    std::shared_ptr<const std::vector<void *>> &slot = m_lists[size_t(kind)];
    // A class with no components gets an empty list, not a null slot, so the form is not searched
    // for it again.
    if (!slot) {
        auto list = std::make_shared<std::vector<void *>>();
        // The cast yields the address of the T part as a plain pointer, and forEach turns it back
        // into the same T. Storing the component's own address instead could be wrong where the
        // two differ.
        for (int i = 0; i < m_count; ++i)
            if (void *component = cast(form->Components(i)))
                list->push_back(component);
        slot = std::move(list);
    }
    return slot;
}
