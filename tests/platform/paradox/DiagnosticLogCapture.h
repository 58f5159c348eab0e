#pragma once
// Collects what the engine hands to the error log while it lives, and
// leaves the log without a writer when it goes, even when a failed
// assertion ends the test early.
#include "platform/rtl/DiagnosticLog.h"

#include <QStringList>

class DiagnosticLogCapture
{
public:
    DiagnosticLogCapture() { DiagnosticLog::setWriter([this](const QString &text) { notices << text; }); }
    ~DiagnosticLogCapture() { DiagnosticLog::setWriter({}); }
    DiagnosticLogCapture(const DiagnosticLogCapture &) = delete;
    DiagnosticLogCapture &operator=(const DiagnosticLogCapture &) = delete;

    QStringList notices;
};
