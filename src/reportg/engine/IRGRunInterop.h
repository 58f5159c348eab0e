#pragma once
// The managed-host data exchange as the run reaches it. Nothing in this
// program sets the run's managed names, so no exchange object is ever made;
// the hook stays so that a host bridge can install one.
//
// Each data request of the generation is offered here first, with the
// arguments of the run's event of the same name: true when the counterpart
// answered (the outputs then hold its answer), false with the outputs
// untouched, and the run then asks its own event. A hook that leaves one
// out refuses it.
#include "TRGNextReportParams.h"
#include "reportg/model/base/RGDataType.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class IRGPrint;
class TRGData;
class TRGDisplayFormatOverload;
class TRGGraphicStyle;
class TRGInterfaceGenerating;
class TRGRun;
struct TRGIGABackGroundImage;
struct TRGIGAFieldParams;
struct TRGIGAIterationParams;
struct TRGInterfaceField;
struct TRGInterfaceIteration;

class IRGRunInterop
{
public:
    virtual ~IRGRunInterop() = default;

    // True when the host answered the next-report request; answer then says
    // which report comes next.
    virtual bool NextReport(TRGNextReportParams &answer) = 0;
    // The host's display-format overloads, in the order they apply (a later
    // match overrides an earlier one). The caller frees them.
    virtual QList<TRGDisplayFormatOverload *> DisplayFormatOverloads() = 0;

    virtual bool NeedArray(TRGInterfaceGenerating * /*sender*/, IRGPrint * /*print*/, quint32 /*occurrenceNumber*/,
                           bool & /*result*/)
    {
        return false;
    }
    virtual bool NeedBackGround(TRGInterfaceGenerating * /*sender*/, int /*imageNumber*/,
                                TRGIGABackGroundImage & /*result*/)
    {
        return false;
    }
    virtual bool NeedDetail(TRGInterfaceGenerating * /*sender*/, IRGPrint * /*print*/, quint32 /*occurrenceNumber*/,
                            QString & /*wording*/, bool & /*result*/)
    {
        return false;
    }
    virtual bool NeedDisplayFormatStyle(TRGDataType /*dataType*/, int /*index*/, bool & /*accept*/,
                                        QString & /*style*/, QString & /*libelle*/)
    {
        return false;
    }
    virtual bool NeedGraphicStyle(bool & /*accept*/, TRGGraphicStyle * /*style*/) { return false; }
    virtual bool NeedFieldData(TRGInterfaceGenerating * /*sender*/, IRGPrint * /*print*/,
                               const TRGInterfaceIteration & /*iteration*/, const TRGInterfaceField & /*field*/,
                               TRGData & /*data*/, QString & /*displayFormat*/, TRGIGAFieldParams & /*params*/)
    {
        return false;
    }
    virtual bool NeedIteration(TRGInterfaceGenerating * /*sender*/, IRGPrint * /*print*/,
                               const TRGInterfaceIteration & /*iteration*/, quint32 /*occurrenceNumber*/,
                               bool & /*result*/, TRGIGAIterationParams & /*params*/)
    {
        return false;
    }
};

// Makes the exchange object of run for the two managed names; null when the
// host cannot. No factory: the exchange is not available.
using TRGRunInteropFactory = std::function<std::unique_ptr<IRGRunInterop>(
    TRGRun *run, const QString &assemblyName, const QString &className)>;
void rgSetRunInteropFactory(TRGRunInteropFactory factory);
bool rgRunInteropAvailable();
std::unique_ptr<IRGRunInterop> rgCreateRunInterop(TRGRun *run, const QString &assemblyName, const QString &className);
