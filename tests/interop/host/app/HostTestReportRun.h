#pragma once
// A native object the host creates by name to run a report in the test
// application: its command "Generer" (argument "assembly;class", the
// managed names of the run's counterpart) loads a one-field report into a
// run bound to those names and asks the field's value as the layout engine
// does. Its Result is the value, then " (événement)" when the run's own
// event answered.
#include "interop/kdInteropObject.h"

class THostTestReportRun : public TInteropObject
{
    DECLARE_CLASS(THostTestReportRun, TInteropObject)
public:
    explicit THostTestReportRun(TComponent *owner);

    void ExecuteCommand(TObject *Sender, const QString &Command, const QString &Argument, QString &Result) override;
};
