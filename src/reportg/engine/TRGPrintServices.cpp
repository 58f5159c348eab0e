// The generation services the recursive layout calls: occurrences from the
// host, totals, conditions and condition shapes, generation-state resets,
// the fields prepared at the start, title measurement and PDF bookmarks.
#include "TRGPrint.h"

#include "TRGPrinter.h"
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
    for (int i = 0; i < form->ComponentCount(); ++i) {
        if (auto *component = dynamic_cast<T *>(form->Components(i)))
            visit(component);
    }
}

bool conditionHolds(TRGParser *condition, IRGPrintContext *print)
{
    return !condition || !condition->HasExprTree() || condition->EvaluateAsBoolean(print);
}

} // namespace

// --- occurrences ----------------------------------------------------------------

bool TRGPrint::IsLookingAhead(const TRGIteration *iteration) const
{
    return iteration && iteration->RunState().LookAheadFetched;
}

std::vector<TRGIterateField *> TRGPrint::iterateFieldsOf(TRGIteration *iteration) const
{
    std::vector<TRGIterateField *> fields;
    m_formComponents.forEach<TRGIterateField>(rgGetOwnerForm(m_report), [&](TRGIterateField *field) {
        if (field->Iteration() == iteration && field->RefCount() > 0)
            fields.push_back(field);
    });
    return fields;
}

void TRGPrint::takeHistoryBack(const std::vector<TRGIterateField *> &fields)
{
    for (TRGIterateField *field : fields) {
        field->Value() = std::move(field->PreviousValue());
        field->PreviousValue() = std::move(field->OlderValue());
        field->OlderValue() = TRGData::null(field->DataType());
        field->SetDisplayFormat(field->PreviousDisplayFormat());
        field->SetPreviousDisplayFormat(field->OlderDisplayFormat());
        field->SetOlderDisplayFormat(QString());
        field->SetChanged(rgDataDiffer(field->PreviousValue(), field->Value()));
    }
}

void TRGPrint::returnArrayValues(TRGIteration *iteration, const std::vector<TRGIterateField *> &fields)
{
    TRGInterfaceGenerating *host = m_report->InterfaceGenerating();
    bool first = true;
    m_formComponents.forEach<TRGArrayField>(rgGetOwnerForm(m_report), [&](TRGArrayField *array) {
        auto *target = dynamic_cast<TRGIterateField *>(array->ReturnValueFromCustomField());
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
        if (first) {
            host->ProvideArrayForReturnValue(this, array, int(iteration->RunState().OccurrenceNumber));
            first = false;
        }
        host->ProvideFieldData(this, TRGInterfaceIteration(), array);
    });
}

bool TRGPrint::NextOccurrence(TRGIteration *iteration)
{
    TRGIterationRunState &state = iteration->RunState();
    if (IgnoreConditions) {
        if (state.OccurrenceNumber == 0) {
            state.OccurrenceNumber = 1;
            return true;
        }
        return false;
    }

    bool result = false;
    TRGInterfaceGenerating *host = m_report->InterfaceGenerating();
    const std::uint32_t maximum = iteration->GetMaxOccurrences();
    const bool atMaximum = maximum > 0 && state.OccurrenceNumber >= maximum;
    if (host && !iteration->ApplicationName().isEmpty() && !atMaximum && !state.NoMoreOccurrences) {
        TRGInterfaceIteration description;
        iteration->GetInterfaceIteration(description);
        const std::vector<TRGIterateField *> fields = iterateFieldsOf(iteration);
        for (;;) {
            const QString oldStyle = iteration->OccurrenceGraphicStyleId();
            if (!host->NeedIteration(this, description, iteration, state.OccurrencesAsked + 1))
                break;
            ++state.OccurrencesAsked;
            if (iteration->OccurrenceGraphicStyleId() != oldStyle) {
                // The shapes forget the style they looked up for the old
                // occurrence; their own style stays as designed.
                m_formComponents.forEach<TRGCustomShape>(rgGetOwnerForm(m_report), [&](TRGCustomShape *shape) {
                    if (shape->CachedOccurrenceStyleId() == oldStyle)
                        shape->SetCachedOccurrenceStyleId(QString());
                });
            }
            if (state.OccurrencesAsked == 1) {
                for (TRGIterateField *field : fields)
                    field->ResetValue(this);
            }
            for (TRGIterateField *field : fields)
                field->SetChanged(host->NeedFieldData(this, description, field));

            const bool overMaximum = maximum > 0 && state.OccurrenceNumber >= maximum;
            if (!overMaximum && EvaluateCondition(false, iteration->Condition(), iteration)) {
                ++state.OccurrenceNumber;
                returnArrayValues(iteration, fields);
                ResetTotals(rgrIteration, iteration);
                m_formComponents.forEach<TRGCalculField>(rgGetOwnerForm(m_report), [&](TRGCalculField *field) {
                    if (field->RefCount() > 0 && field->ResetIteration() == iteration)
                        field->ResetValue(this);
                });
                result = true;
                UpdateTotals(rguIteration, iteration, true);
                break;
            }
            if (!overMaximum)
                UpdateTotals(rguIteration, iteration, false);
            takeHistoryBack(fields);
        }
    }

    if (!result) {
        const int perPage = iteration->GetMaxOccurrencesPerPage();
        if (iteration->Fixed() && iteration->GenerateMissingOccurencePerPage() && perPage == int(maximum)
            && int(state.OccurrenceNumber) < perPage && iteration->GenerationState() == rgsNotGenerated) {
            result = true;
            ++state.OccurrenceNumber;
            if (!state.NoMoreOccurrences) {
                for (TRGIterateField *field : iterateFieldsOf(iteration))
                    field->ResetValue(this);
            }
        }
        state.NoMoreOccurrences = 1;
    }
    return result;
}

// --- totals ---------------------------------------------------------------------

void TRGPrint::ResetTotals(TRGReset kind, TComponent *source)
{
    if (kind == rgrField) {
        auto *total = dynamic_cast<TRGTotalField *>(source);
        if (total && total->GetReset() == rgrField && conditionHolds(total->ResetCondition(), this))
            total->ResetValue(this);
        return;
    }
    m_formComponents.forEach<TRGTotalField>(rgGetOwnerForm(m_report), [&](TRGTotalField *total) {
        if (total->RefCount() <= 0 || total->GetReset() != kind)
            return;
        const bool matches = kind == rgrNewPage || (kind == rgrIteration && total->ResetIteration() == source)
                             || (kind == rgrGroup && total->ResetGroup() == source);
        if (matches && conditionHolds(total->ResetCondition(), this))
            total->ResetValue(this);
    });
}

void TRGPrint::UpdateTotals(TRGUpdate update, TComponent *source, bool force)
{
    if (!source)
        return;
    m_formComponents.forEach<TRGTotalField>(rgGetOwnerForm(m_report), [&](TRGTotalField *total) {
        if (total->RefCount() <= 0 || total->GetUpdate() != update)
            return;
        const bool matches =
            update == rguCustomField
                ? total->CustomField() == source
                : total->UpdateIteration() == source && (force || total->UpdateIterationCondition());
        if (matches)
            total->Accumulate(this);
    });
}

// --- conditions -----------------------------------------------------------------

bool TRGPrint::EvaluateCondition(bool state, TRGParser *condition, const TControl *control)
{
    bool result = state || !condition || !condition->HasExprTree() || IgnoreConditions
                  || condition->EvaluateAsBoolean(this);
    if (control && m_conditionShapesBuilt) {
        const QPoint corner = rgClientRectToForm(control, QRect(0, 0, 1, 1)).topLeft();
        for (TRGConditionShape *shape : m_conditionShapes) {
            // The right and bottom edges are outside the shape.
            const QRect bounds = rgControlFormRect(shape);
            if (bounds.contains(corner))
                result = result && conditionHolds(shape->Condition(), this);
        }
    }
    return result;
}

void TRGPrint::buildConditionShapes()
{
    if (m_conditionShapesBuilt)
        return;
    m_conditionShapesBuilt = true;
    forEachFormComponent<TRGConditionShape>(m_report, [&](TRGConditionShape *shape) {
        m_conditionShapes.push_back(shape);
    });
    std::stable_sort(m_conditionShapes.begin(), m_conditionShapes.end(),
                     [](const TRGConditionShape *a, const TRGConditionShape *b) {
                         return a->Top() != b->Top() ? a->Top() < b->Top() : a->Left() < b->Left();
                     });
}

// --- generation states ----------------------------------------------------------

void TRGPrint::ResetGenerationState(TWinControl *container, bool resetExport)
{
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl *child = container->Controls(i);
        if (child->InheritsFrom(TRGGraphicControl::StaticClass())) {
            auto *graphic = static_cast<TRGGraphicControl *>(child);
            graphic->SetGenerationState(rgsNotGenerated);
            graphic->SetPrintedHeight(0);
            if (resetExport)
                m_bookmarked.remove(child);
        } else if (child->InheritsFrom(TRGCustomControl::StaticClass())) {
            auto *custom = static_cast<TRGCustomControl *>(child);
            if (custom->InheritsFrom(TRGStructure::StaticClass()))
                static_cast<TRGStructure *>(custom)->SetResumeOffset(0);
            if (custom->InheritsFrom(TRGIteration::StaticClass())) {
                auto *iteration = static_cast<TRGIteration *>(custom);
                TRGIterationRunState &state = iteration->RunState();
                state.OccurrenceNumber = 0;
                state.OccurrencesAsked = 0;
                state.NoMoreOccurrences = 0;
                iteration->SetOccurrenceCurrency(rgrcNone);
            }
            custom->SetGenerationState(rgsNotGenerated);
            custom->SetPrintedHeight(0);
            ResetGenerationState(custom, resetExport);
        }
    }
    buildConditionShapes();
    const QRect containerBounds = rgControlFormRect(container);
    for (TRGConditionShape *shape : m_conditionShapes) {
        if (rgControlFormRect(shape).intersects(containerBounds)) {
            shape->SetGenerationState(rgsNotGenerated);
            shape->SetPrintedHeight(0);
        }
    }
}

void TRGPrint::ResetStructure(TRGStructure *structure)
{
    if (!structure || structure->GenerationState() != rgsGenerated)
        return;
    const bool pageStructure = structure == m_report->HighPage() || structure == m_report->LowPage();
    const bool documentStructure = structure == m_report->HighDocument() || structure == m_report->LowDocument();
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
            ResetGenerationState(condition, false);
        }
    }
}

// --- start of a generation and layout helpers -----------------------------------

void TRGPrint::PrepareFields()
{
    TRGInterfaceGenerating *host = m_report->InterfaceGenerating();
    if (!host)
        return;
    forEachFormComponent<TRGCustomField>(m_report, [&](TRGCustomField *field) {
        if (field->RefCount() <= 0)
            return;
        if (field->FieldKind() != rgfkText)
            field->ResetValue(this);
        if (auto *application = dynamic_cast<TRGApplicationField *>(field))
            application->SetPreviousDisplayFormat(application->TRGCustomField::GetDisplayFormat());
        if (field->FieldKind() == rgfkUnique || field->FieldKind() == rgfkDetail)
            field->SetChanged(host->NeedFieldData(this, TRGInterfaceIteration(), field));
    });
}

void TRGPrint::SetCurrentY(int y)
{
    CurrentY = y;
    MaxY = std::max(MaxY, y);
}

int TRGPrint::MeasureTitle(const QString &text, const TFont &font)
{
    TRGField field(nullptr);
    field.SetParent(m_report->Body());
    rgSetClassBasedName(&field);
    field.SetFont(&font);
    field.SetAutoSize(true);
    field.SetFixedText(text);
    field.AdjustBounds(nullptr);
    const int width = field.Width();
    field.SetParent(nullptr);
    return width;
}

void TRGPrint::AddPrintBookmark(TControl *control, int x, int y)
{
    const IRGControlExport *exporter = RGControlKindTable::Find(control).exporter;
    TRGCustomFieldExportControl *exported = exporter && control ? exporter->ExportedField(*control) : nullptr;
    if (!exported || m_bookmarked.contains(control))
        return;
    // Bookmarks go where a PDF is written: the PDF output, or a direct print
    // to the built-in "PDF" printer.
    const bool pdfWritten = printer().PDFMode() ? IsPDFOutput() : m_runMode == 1 && printer().IsPDFPrinterSelected();
    if (pdfWritten) {
        QString text;
        exported->GetBookmarkText(text);
        if (!text.isEmpty()) {
            QString levelKey;
            for (TWinControl *parent = control->Parent(); parent; parent = parent->Parent()) {
                if (parent->InheritsFrom(TRGIteration::StaticClass())) {
                    levelKey = parent->Name();
                    break;
                }
            }
            printer().AddBookmark(text, x, y, exported->IsParentBookmark(), levelKey);
        }
    }
    m_bookmarked.insert(control);
}

// --- display-format styles from the host ----------------------------------------

void TRGPrint::appendHostDisplayFormatStyles(TRGDataType dataType, QStringList &styles)
{
    TRGInterfaceGenerating *host = m_report->InterfaceGenerating();
    if (!host || !host->OnNeedDisplayFormatStyle)
        return;
    for (int index = 1;; ++index) {
        QString style;
        QString wording;
        if (!host->NeedDisplayFormatStyle(dataType, index, style, wording))
            break;
        styles.append(style);
    }
}
