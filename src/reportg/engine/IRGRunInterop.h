#pragma once
// The managed-host data exchange as the run reaches it. Nothing in this
// program sets the run's managed names, so no exchange object is ever made;
// the hook stays so that a host bridge can install one.
#include "TRGNextReportParams.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class TRGRun;
class TRGDisplayFormatOverload;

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
};

// Makes the exchange object of run for the two managed names; null when the
// host cannot. No factory: the exchange is not available.
using TRGRunInteropFactory = std::function<std::unique_ptr<IRGRunInterop>(
    TRGRun *run, const QString &assemblyName, const QString &className)>;
void rgSetRunInteropFactory(TRGRunInteropFactory factory);
bool rgRunInteropAvailable();
std::unique_ptr<IRGRunInterop> rgCreateRunInterop(TRGRun *run, const QString &assemblyName, const QString &className);
