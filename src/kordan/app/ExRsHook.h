#pragma once
// Fault reports. Every exception of the system is seen when it is thrown:
// unless the trace filter stops it, the descriptions of the datasets inside a
// database call are appended to its message, and a report of its class,
// message, date and return addresses is kept for the error form (and
// appended to the ".RIP" file beside the program with "/DEBUG").
// Crashes (SIGSEGV, SIGFPE, SIGBUS, SIGILL) write a report and a log entry
// by async-signal-safe means, then the program ends by the same signal.
#include <QString>
#include <QStringList>

#include <cstdint>

class Exception;

// Implemented by the framework datasets: one line naming the dataset and
// what it works on.
class IKDContextDescription
{
public:
    virtual ~IKDContextDescription() = default;
    virtual QString GetContextDescription() const = 0;
};

// Installs the throw and crash hooks, once per process; later calls do nothing.
// Prefer TKDExceptionHookScope, which removes them again.
void InstallExceptionHook();
// Puts back the signal handlers the hook replaced; throws pass untouched again.
void UninstallExceptionHook();
bool IsExceptionHookInstalled();

void PushContext(IKDContextDescription *description);
// Removes the last pushed item and returns the new last one (nullptr when
// the stack became empty). Raises "ExRsHook PopContextInterface Error" on an
// empty stack.
IKDContextDescription *PopContext();

// Pushes on construction and pops on destruction, also when the work raises.
// A dataset whose call runs inside another call of its own is already on top
// of the stack: it is not pushed twice, so its line shows once.
class TKDContextGuard
{
public:
    explicit TKDContextGuard(IKDContextDescription *description);
    ~TKDContextGuard();
    TKDContextGuard(const TKDContextGuard &) = delete;
    TKDContextGuard &operator=(const TKDContextGuard &) = delete;

private:
    bool m_pushed = false;
};

// Run by the throw hook; public so that a catch point can apply them to an
// exception that did not pass through the hook.
void AppendContext(Exception &e);
// exceptionOffset: the faulting address minus the code start, 0 when none.
void WriteFaultReport(Exception &e, std::uintptr_t exceptionOffset = 0);

// Builds the report text (lines joined by CR LF, each ending with one).
QString kdFormatFaultReport(const Exception &e, const QString &dateTime, const std::uintptr_t *offsets, int count);

// The text of the last report; empty when the last thrown exception got none.
QString LastReport();
void ClearLastReport();

// Reports are also appended to RipFileName() when set ("/DEBUG").
void SetDebugReports(bool on);
bool DebugReports();
// The module's file name with the extension ".RIP" once the hook is
// installed; may be set beforehand (tests, or a folder other than the program's).
QString RipFileName();
void SetRipFileName(const QString &fileName);

// Throw-site offset of e when e is the last exception the hook saw, else 0.
std::uintptr_t kdExceptAddr(const Exception &e);

// Descriptor the crash handler appends its log entry to; opened when the
// hook is installed and again whenever the log file name changes.
void kdSetCrashLogFile(const QString &fileName, const QByteArray &programName);
