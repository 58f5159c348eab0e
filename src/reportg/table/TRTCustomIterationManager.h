#pragma once
// A data generator: answers a report run's requests for iteration
// occurrences and field values from ordinary datasets, one TRTIteration per
// report iteration. NeedIteration and NeedData have the shape of the run's
// OnNeedIteration and OnNeedFieldData, which are wired to them.
#include "reportg/model/base/TRGData.h"
#include "reportg/model/base/TRGIGAParams.h"
#include "reportg/model/base/TRGInterfaceField.h"
#include "platform/component/Component.h"

#include <QList>

#include <functional>
#include <memory>

class TKDContainer;
class TMemoryStream;
class IRGPrint;
class TRTIteration;
class TRTSortFieldInfos;

using TRTOnNeedDataEvent =
    std::function<void(TObject *Sender, IRGPrint *Print, const TRGInterfaceIteration &Iteration,
                       const TRGInterfaceField &Field, TRGData &Data, QString &DisplayFormat, bool &bProcessed)>;
using TRTBeforeIterationEvent = std::function<void(TObject *Sender, const TRGInterfaceIteration &Iteration)>;
// The list and its items are freed after the call.
using TRTOnNeedSortDataEvent = std::function<void(TObject *Sender, const TRGInterfaceIteration &Iteration,
                                                  const QList<TRTSortFieldInfos *> &SortFieldList)>;
using TRTOnUpdateIterationEvent = std::function<void(const TRGInterfaceIteration &Iteration,
                                                     quint32 OccurrenceNumber, TRGIGAIterationParams &Params)>;

class TRTCustomIterationManager : public TComponent
{
    DECLARE_CLASS(TRTCustomIterationManager, TComponent)
public:
    // ReportFile, OnUpdateIteration.
    static void PublishProperties(TPropertyPublisher<TRTCustomIterationManager> &p);

    explicit TRTCustomIterationManager(TComponent *owner);
    // The walks of its iterations end; the iterations leave the list.
    ~TRTCustomIterationManager() override;

    int IterationCount() const;
    TRTIteration *Iteration(int index) const;
    // The first iteration named name ignoring case; else 0 for the exact
    // name "Iteration1" when there is an iteration; else -1.
    int IndexOfIteration(const QString &name) const;
    TRTIteration *FindIteration(const QString &name) const;

    // The report built for the run; not owned (grid printing keeps it).
    TMemoryStream *ReportStream() const { return m_reportStream; }
    void SetReportStream(TMemoryStream *stream) { m_reportStream = stream; }
    const QString &ReportFile() const { return m_reportFile; }
    void SetReportFile(const QString &value) { m_reportFile = value; }

    // The value of Field for the current record of Iteration's dataset.
    // Params is not touched.
    void NeedData(TObject *Sender, IRGPrint *Print, const TRGInterfaceIteration &Iteration,
                  const TRGInterfaceField &Field, TRGData &Data, QString &DisplayFormat,
                  TRGIGAFieldParams &Params);
    // Does occurrence OccurrenceNumber (from 1) of Iteration exist: walks the
    // dataset. Nothing is set when no iteration serves it.
    virtual void NeedIteration(TObject *Sender, IRGPrint *Print, const TRGInterfaceIteration &Iteration,
                               quint32 OccurrenceNumber, bool &Result, TRGIGAIterationParams &Params);

    TRTOnNeedDataEvent OnNeedData;
    TRTBeforeIterationEvent BeforeIteration;
    TRTOnNeedSortDataEvent OnNeedSortData;
    TRTOnUpdateIterationEvent OnUpdateIteration;

protected:
    // The walk of iteration, found for the request.
    void walkIteration(TRTIteration *iteration, TObject *Sender, const TRGInterfaceIteration &Iteration,
                       quint32 OccurrenceNumber, bool &Result, TRGIGAIterationParams &Params);

private:
    friend class TRTIteration;
    TKDContainer *iterationList() const { return m_iterations.get(); }
    void askSortData(TObject *Sender, const TRGInterfaceIteration &Iteration);

    std::unique_ptr<TKDContainer> m_iterations;
    TMemoryStream *m_reportStream = nullptr;
    QString m_reportFile;
};
