/*
 * Answers a report's requests for records and values from the iterations of the application.
 * NeedIteration finds the iteration by name and moves its walk, starting it at occurrence 1 and
 * stepping on after that; NeedData then reads a field from the same iteration, so it depends on
 * the walk having been placed first. Handlers can prepare the data before a walk starts, adjust
 * each occurrence and supply values in place of the dataset fields.
 */
#include "TRTCustomIterationManager.h"

#include "RTComponentSearch.h"
#include "RTFieldValueKind.h"
#include "RTIterationSortFields.h"
#include "RTNames.h"
#include "RTTexts.h"
#include "TRTIteration.h"
#include "TRTSortFieldInfos.h"

#include "reportg/model/core/TRGIteration.h"
#include "kordan/utils/KDContainer.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"

#include <vector>

namespace {

// The report iteration is fixed inside a fixed parent of the same
// application iteration: both share one record, the parent's.
bool rtKeepsParentRecord(TObject *Sender, const TRGInterfaceIteration &Iteration)
{
    auto *interface = dynamic_cast<TComponent *>(Sender);
    if (!interface)
        return false;
    // The report controls are looked up in the sender's owner; a sender without an owner is
    // searched itself.
    TComponent *form = interface->Owner() ? interface->Owner() : interface;
    TRGIteration *control = rtFindIterationByName(form, Iteration.IterationId);
    if (!control || !control->Fixed())
        return false;
    // Both conditions are needed: a fixed parent on another application iteration has a record of
    // its own and must not hold this one back.
    TRGIteration *parent = control->GetParentIteration();
    return parent && parent->Fixed() &&
           parent->IterationName().compare(control->IterationName(), Qt::CaseInsensitive) == 0;
}

} // namespace

void TRTCustomIterationManager::PublishProperties(TPropertyPublisher<TRTCustomIterationManager> &p)
{
    p.string("ReportFile", &TRTCustomIterationManager::ReportFile, &TRTCustomIterationManager::SetReportFile);
    p.event(QStringLiteral("OnUpdateIteration"));
}

TRTCustomIterationManager::TRTCustomIterationManager(TComponent *owner)
    : TComponent(owner), m_iterations(std::make_unique<TKDContainer>(nullptr))
{
}

TRTCustomIterationManager::~TRTCustomIterationManager()
{
    // A preview closed before the end leaves the datasets mid-walk: give
    // them back (the operator's grid among them).
    for (int i = 0; i < IterationCount(); ++i)
        Iteration(i)->EndWalk();
}

int TRTCustomIterationManager::IterationCount() const
{
    return m_iterations->GetCount();
}

// The index is not checked here; callers keep it within 0 to IterationCount() - 1.
TRTIteration *TRTCustomIterationManager::Iteration(int index) const
{
    // Only TRTIteration joins this list (SetParentManager).
    return static_cast<TRTIteration *>(m_iterations->GetItem(index));
}

int TRTCustomIterationManager::IndexOfIteration(const QString &name) const
{
    const int count = IterationCount();
    for (int i = 0; i < count; ++i)
        if (rtSameName(Iteration(i)->IterationName(), name))
            return i;
    // Reached only when no iteration bears the name: "Iteration1", in exactly this spelling, then
    // stands for the first one in the list. An empty list still gives -1.
    if (count > 0 && name == QLatin1String("Iteration1"))
        return 0;
    return -1;
}

TRTIteration *TRTCustomIterationManager::FindIteration(const QString &name) const
{
    const int index = IndexOfIteration(name);
    return index < 0 ? nullptr : Iteration(index);
}

void TRTCustomIterationManager::NeedData(TObject *Sender, IRGPrint *Print, const TRGInterfaceIteration &Iteration,
                                         const TRGInterfaceField &Field, TRGData &Data, QString &DisplayFormat,
                                         TRGIGAFieldParams &)
{
    // Only text is reset in advance, so a field that is not found does not repeat an earlier text.
    // Numeric and date values stay as the caller passed them.
    const bool alphanumeric = Data.DataType == rgdtAlphanumeric;
    if (alphanumeric)
        Data.Text = QString(QLatin1String(""));
    // A field with the iteration's own name is answered with one fixed text before OnNeedData or
    // the dataset is asked.
    if (alphanumeric && Field.Name == Iteration.IterationName) {
        Data.Text = rtAlwaysSameValueText();
        return;
    }
    // The handler comes before the dataset. Unless it sets processed, a field found below
    // overwrites the value it put into Data.
    bool processed = false;
    if (OnNeedData)
        OnNeedData(Sender, Print, Iteration, Field, Data, DisplayFormat, processed);
    if (processed)
        return;
    const TRTIteration *iteration = FindIteration(Iteration.IterationName);
    TField *field = iteration ? iteration->FindField(Field.Name) : nullptr;
    if (!field)
        return;
    // The type the report asks for decides how the field is read, not the field's own type; the
    // latter only singles out memos for text.
    switch (Data.DataType) {
    case rgdtAlphanumeric:
        Data.Text = field->DataType() == ftMemo ? field->AsString() : field->Text();
        break;
    case rgdtDateTime:
        Data.DateTime = field->AsDateTime();
        break;
    case rgdtNumeric:
        rtFieldNumericValue(*field, Data.Extended);
        break;
    default:
        break;
    }
}

void TRTCustomIterationManager::NeedIteration(TObject *Sender, IRGPrint *, const TRGInterfaceIteration &Iteration,
                                              quint32 OccurrenceNumber, bool &Result, TRGIGAIterationParams &Params)
{
    // For an unknown iteration Result is left as the caller set it.
    if (TRTIteration *iteration = FindIteration(Iteration.IterationName))
        walkIteration(iteration, Sender, Iteration, OccurrenceNumber, Result, Params);
}

void TRTCustomIterationManager::walkIteration(TRTIteration *iteration, TObject *Sender,
                                              const TRGInterfaceIteration &Iteration, quint32 OccurrenceNumber,
                                              bool &Result, TRGIGAIterationParams &Params)
{
    // The order matters: BeforeIteration and the sort handler can still prepare the data, and only
    // then does StartWalk begin. It receives false when the parent's record must be kept.
    if (OccurrenceNumber == 1) {
        if (BeforeIteration)
            BeforeIteration(Sender, Iteration);
        askSortData(Sender, Iteration);
        Result = iteration->StartWalk(!rtKeepsParentRecord(Sender, Iteration));
    } else {
        // The number itself is not used to find a record: any value but 1 takes a single step from
        // the current place.
        Result = iteration->NextOccurrence();
    }
    // Not called for the request that ends the walk: with three occurrences, requests 1 to 3 reach
    // the handler and the fourth does not.
    if (Result && OnUpdateIteration)
        OnUpdateIteration(Iteration, OccurrenceNumber, Params);
}

void TRTCustomIterationManager::askSortData(TObject *Sender, const TRGInterfaceIteration &Iteration)
{
    const std::vector<TRTSortField> sortFields = rtIterationSortFields(Sender, Iteration);
    if (sortFields.empty() || !OnNeedSortData)
        return;
    // The vector owns the descriptors and the list only lends them, so they are freed on return
    // and the handler must not keep the pointers. As each one is allocated separately, growth of
    // the vector does not move those already listed.
    std::vector<std::unique_ptr<TRTSortFieldInfos>> owned;
    QList<TRTSortFieldInfos *> list;
    for (const TRTSortField &sortField : sortFields) {
        owned.push_back(std::make_unique<TRTSortFieldInfos>(nullptr));
        owned.back()->SetSortFieldName(sortField.Name);
        owned.back()->SetSortKind(sortField.Kind);
        list.append(owned.back().get());
    }
    // Nothing is read back from the list: the handler itself has to put the data in the order
    // described.
    OnNeedSortData(Sender, Iteration, list);
}
