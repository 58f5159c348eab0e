#include "ExRsHook.h"

#include "kdAppli.h"
#include "kdProgramFolder.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/PrivateFile.h"
#include "platform/rtl/SysUtils.h"

#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <cstring>
#include <ctime>
#include <iterator>
#include <typeinfo>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <ucontext.h>
#include <unistd.h>
#include <unwind.h>

namespace {

constexpr int kMaxAddresses = 24;

struct HookState
{
    std::vector<IKDContextDescription *> contexts;
    QString lastReport;
    QString ripFileName;
    bool debugReports = false;
    bool installed = false;
    // The last exception object the throw hook saw and its throw site.
    const void *lastThrown = nullptr;
    std::uintptr_t lastThrowOffset = 0;
};

HookState &state()
{
    static HookState s;
    return s;
}

// The module's executable segments; addresses are reported relative to its
// load base, which is what addr2line expects of a position-independent file.
struct CodeRange
{
    std::uintptr_t base = 0;
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
};
CodeRange g_code;

bool inCode(std::uintptr_t address)
{
    return g_code.end != 0 && address >= g_code.start && address < g_code.end;
}

int findCodeRange(dl_phdr_info *info, size_t, void *data)
{
    const auto wanted = *static_cast<std::uintptr_t *>(data);
    if (info->dlpi_addr != wanted)
        return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr) &ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD || !(ph.p_flags & PF_X))
            continue;
        const std::uintptr_t from = info->dlpi_addr + ph.p_vaddr;
        const std::uintptr_t to = from + ph.p_memsz;
        if (g_code.start == 0 || from < g_code.start)
            g_code.start = from;
        if (to > g_code.end)
            g_code.end = to;
    }
    return 1;
}

void readCodeRange()
{
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void *>(&readCodeRange), &info) == 0)
        return;
    g_code.base = reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    std::uintptr_t base = g_code.base;
    ::dl_iterate_phdr(&findCodeRange, &base);
}

struct Walk
{
    std::uintptr_t skipUntil = 0;
    bool skipping = false;
    std::uintptr_t *out = nullptr;
    int count = 0;
    int max = 0;
};

_Unwind_Reason_Code collectFrame(_Unwind_Context *context, void *data)
{
    auto *walk = static_cast<Walk *>(data);
    const std::uintptr_t ip = _Unwind_GetIP(context);
    if (walk->skipping) {
        if (ip == walk->skipUntil)
            walk->skipping = false;
        else
            return _URC_NO_REASON;
    }
    if (!inCode(ip))
        return _URC_NO_REASON;
    const std::uintptr_t offset = ip - g_code.base;
    // Deep recursion repeats one return address: keep it once.
    if (walk->count > 0 && walk->out[walk->count - 1] == offset)
        return _URC_NO_REASON;
    walk->out[walk->count++] = offset;
    return walk->count >= walk->max ? _URC_END_OF_STACK : _URC_NO_REASON;
}

// Return addresses from the frame whose return address is skipUntil (all
// when 0) outwards, as offsets from the module's load base.
int collectAddresses(std::uintptr_t skipUntil, std::uintptr_t exceptionOffset, std::uintptr_t *out)
{
    int count = 0;
    if (exceptionOffset != 0)
        out[count++] = exceptionOffset;
    Walk walk;
    walk.skipUntil = skipUntil;
    walk.skipping = skipUntil != 0;
    walk.out = out;
    walk.count = count;
    walk.max = kMaxAddresses;
    _Unwind_Backtrace(&collectFrame, &walk);
    return walk.count;
}

bool isTraced(const Exception &e)
{
    return !g_Appli || g_Appli->IsExceptionTraced(e);
}

void appendRipFile(const QString &report)
{
    const QString &name = state().ripFileName;
    if (name.isEmpty())
        return;
    QFile file;
    const bool existed = QFileInfo(name).exists();
    const int fd = PrivateFile::openForAppend(name);
    if (fd < 0 || !file.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        return;
    }
    QByteArray bytes;
    if (existed)
        bytes += "\r\n";
    bytes += CodePage::cp1252().encode(report);
    file.write(bytes);
}

void writeFaultReport(Exception &e, std::uintptr_t exceptionOffset, std::uintptr_t skipUntil)
{
    std::uintptr_t offsets[kMaxAddresses];
    const int count = collectAddresses(skipUntil, exceptionOffset, offsets);
    HookState &s = state();
    s.lastReport.clear();
    if (count == 0 || !isTraced(e))
        return;
    if (!e.Message().isEmpty() && !e.Message().endsWith(QLatin1Char('.')))
        e.SetMessage(e.Message() + QLatin1Char('.'));
    const TFormatSettings &fs = FormatSettings();
    const TDateTime now = Now();
    s.lastReport = kdFormatFaultReport(
        e, FormatDateTime(fs.ShortDateFormat, now) + QLatin1Char(' ') + FormatDateTime(fs.LongTimeFormat, now),
        offsets, count);
    if (s.debugReports)
        appendRipFile(s.lastReport);
}

thread_local bool t_inHook = false;

// Runs for every C++ throw once the hook is installed.
void onThrow(void *thrown, std::type_info *type, std::uintptr_t site)
{
    if (!state().installed || t_inHook || !type)
        return;
    t_inHook = true;
    void *object = thrown;
    // The run time's own test of "catch (Exception &)", adjusting the pointer.
    if (typeid(Exception).__do_catch(type, &object, 1)) {
        auto *e = static_cast<Exception *>(object);
        state().lastThrown = e;
        state().lastThrowOffset = inCode(site) ? site - g_code.base : 0;
        try {
            AppendContext(*e);
            writeFaultReport(*e, 0, site);
        } catch (...) {
            // A report is never worth a second failure.
        }
    }
    t_inHook = false;
}

// --- Crashes -----------------------------------------------------------------
// Everything below runs in a signal handler: fixed buffers and write(2) only.

char g_logPath[4096];
char g_ripPath[4096];
char g_program[256];
long g_utcOffset = 0;

struct Buffer
{
    char data[4096];
    size_t size = 0;
    void add(const char *text)
    {
        while (*text && size < sizeof data)
            data[size++] = *text++;
    }
    void add(const Buffer &other)
    {
        for (size_t i = 0; i < other.size && size < sizeof data; ++i)
            data[size++] = other.data[i];
    }
    void hex(std::uintptr_t value, bool upper)
    {
        const char *digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
        char tmp[9];
        for (int i = 7; i >= 0; --i) {
            tmp[i] = digits[value & 0xF];
            value >>= 4;
        }
        tmp[8] = 0;
        add(tmp);
    }
    void number(long value, int width)
    {
        char tmp[24];
        int n = 0;
        do {
            tmp[n++] = char('0' + value % 10);
            value /= 10;
        } while (value > 0 || n < width);
        while (n > 0 && size < sizeof data)
            data[size++] = tmp[--n];
    }
};

void writeAll(int fd, const Buffer &b)
{
    size_t done = 0;
    while (done < b.size) {
        const ssize_t n = ::write(fd, b.data + done, b.size - done);
        if (n <= 0)
            return;
        done += size_t(n);
    }
}

void appendToFile(const char *path, const Buffer &b, bool blankLineWhenExisting)
{
    if (!*path)
        return;
    const int fd = ::open(path, O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    const bool existed = fd >= 0;
    const int out = existed ? fd : PrivateFile::openForAppend(path);
    if (out < 0)
        return;
    if (existed && blankLineWhenExisting)
        (void)::write(out, "\r\n", 2);
    writeAll(out, b);
    ::close(out);
}

// dd/mm/yyyy hh:nn in local time, from the offset taken at installation.
void addDateTime(Buffer &b)
{
    const long local = long(::time(nullptr) + g_utcOffset);
    long days = local / 86400;
    const long secs = local % 86400;
    // Civil date from days since 1970-01-01.
    days += 719468;
    const long era = days / 146097;
    const long doe = days - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const long day = doy - (153 * mp + 2) / 5 + 1;
    const long month = mp < 10 ? mp + 3 : mp - 9;
    const long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    b.number(day, 2);
    b.add("/");
    b.number(month, 2);
    b.add("/");
    b.number(year, 4);
    b.add(" ");
    b.number(secs / 3600, 2);
    b.add(":");
    b.number(secs / 60 % 60, 2);
}

void onCrash(int sig, siginfo_t *info, void *context)
{
    const char *className = "EExternal";
    const char *message = "Erreur externe";
    switch (sig) {
    case SIGSEGV:
    case SIGBUS:
        className = "EAccessViolation";
        message = "Violation d'acc\xe8s \xe0 l'adresse ";
        break;
    case SIGFPE:
        className = info && info->si_code == FPE_INTDIV ? "EDivByZero" : "EZeroDivide";
        message = "Division par z\xe9ro";
        break;
    default:
        break;
    }
    std::uintptr_t pc = 0;
    if (context)
        pc = std::uintptr_t(static_cast<ucontext_t *>(context)->uc_mcontext.gregs[REG_RIP]);
    const std::uintptr_t offset = inCode(pc) ? pc - g_code.base : 0;

    Buffer text;
    text.add(message);
    if (sig == SIGSEGV || sig == SIGBUS)
        text.hex(offset, true);
    text.add(".");

    Buffer log;
    log.add("\r\n");
    log.add(text);
    log.add("\r\n");
    log.add(g_program);
    log.add(" - Adresse : ");
    log.hex(offset, true);
    log.add(" / ");
    log.add(className);
    log.add("\r\n - ");
    addDateTime(log);
    log.add("\r\n");
    appendToFile(g_logPath, log, false);

    std::uintptr_t offsets[kMaxAddresses];
    const int count = collectAddresses(0, offset, offsets);
    Buffer report;
    report.add("Fault : ");
    report.add(text);
    report.add("\r\nClassName : ");
    report.add(className);
    report.add("\r\nMessage : \r\nDate/time : ");
    addDateTime(report);
    report.add("\r\nStack dump\r\n----------\r\n");
    for (int i = 0; i < count; ++i) {
        report.hex(offsets[i], false);
        report.add("\r\n");
    }
    writeAll(STDERR_FILENO, report);
    if (state().debugReports)
        appendToFile(g_ripPath, report, true);

    // End by the same signal so that the parent sees the crash.
    ::signal(sig, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(sig);
    ::_exit(128 + sig);
}

void copyPath(char *to, size_t size, const QByteArray &from)
{
    const size_t n = std::min(size - 1, size_t(from.size()));
    std::memcpy(to, from.constData(), n);
    to[n] = 0;
}

constexpr int kCrashSignals[] = {SIGSEGV, SIGFPE, SIGBUS, SIGILL};

// What the crash handlers replaced, put back when the hook is removed.
struct PreviousHandlers
{
    struct sigaction actions[std::size(kCrashSignals)];
    stack_t altStack;
};
PreviousHandlers g_previous;

void installCrashHandlers()
{
    static char altStack[64 * 1024];
    stack_t ss{};
    ss.ss_sp = altStack;
    ss.ss_size = sizeof altStack;
    ::sigaltstack(&ss, &g_previous.altStack);

    std::tm local{};
    const std::time_t now = ::time(nullptr);
    ::localtime_r(&now, &local);
    g_utcOffset = local.tm_gmtoff;

    struct sigaction sa {};
    sa.sa_sigaction = &onCrash;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&sa.sa_mask);
    for (size_t i = 0; i < std::size(kCrashSignals); ++i)
        ::sigaction(kCrashSignals[i], &sa, &g_previous.actions[i]);
}

void removeCrashHandlers()
{
    for (size_t i = 0; i < std::size(kCrashSignals); ++i)
        ::sigaction(kCrashSignals[i], &g_previous.actions[i], nullptr);
    ::sigaltstack(&g_previous.altStack, nullptr);
}

} // namespace

// The compiler declares the run time's function with an untyped type argument.
using ThrowFunction = void (*)(void *, void *, void (*)(void *));

// Seen by every throw of the program; hands the exception to the fault-report
// hook, then to the run time's own function.
extern "C" void __cxa_throw(void *thrown, void *type, void (*destructor)(void *))
{
    static const auto real = reinterpret_cast<ThrowFunction>(::dlsym(RTLD_NEXT, "__cxa_throw"));
    onThrow(thrown, static_cast<std::type_info *>(type), reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)));
    real(thrown, type, destructor);
    __builtin_unreachable();
}

void InstallExceptionHook()
{
    HookState &s = state();
    if (s.installed)
        return;
    if (s.ripFileName.isEmpty())
        SetRipFileName(kdFileBesideProgram(QFileInfo(kdModuleFileName()).completeBaseName() + QStringLiteral(".RIP")));
    readCodeRange();
    installCrashHandlers();
    s.installed = true;
}

void UninstallExceptionHook()
{
    HookState &s = state();
    if (!s.installed)
        return;
    removeCrashHandlers();
    s.installed = false;
    s.lastReport.clear();
    s.lastThrown = nullptr;
    s.lastThrowOffset = 0;
}

bool IsExceptionHookInstalled()
{
    return state().installed;
}

void PushContext(IKDContextDescription *description)
{
    state().contexts.push_back(description);
}

IKDContextDescription *PopContext()
{
    auto &stack = state().contexts;
    if (stack.empty())
        throw Exception(QStringLiteral("ExRsHook PopContextInterface Error"));
    stack.pop_back();
    return stack.empty() ? nullptr : stack.back();
}

TKDContextGuard::TKDContextGuard(IKDContextDescription *description)
{
    const auto &stack = state().contexts;
    if (!stack.empty() && stack.back() == description)
        return;
    PushContext(description);
    m_pushed = true;
}

TKDContextGuard::~TKDContextGuard()
{
    if (m_pushed && !state().contexts.empty())
        state().contexts.pop_back();
}

void AppendContext(Exception &e)
{
    const auto &stack = state().contexts;
    if (stack.empty() || !isTraced(e))
        return;
    QStringList parts;
    for (const IKDContextDescription *item : stack) {
        if (item)
            parts << item->GetContextDescription().replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    }
    const QString joined = parts.join(QStringLiteral(". "));
    // An exception thrown again as a copy, on its way out of the same calls,
    // already carries these lines.
    if (!joined.isEmpty() && !e.Message().contains(QStringLiteral("\r\n") + joined))
        e.SetMessage(e.Message() + QStringLiteral("\r\n") + joined);
}

void WriteFaultReport(Exception &e, std::uintptr_t exceptionOffset)
{
    writeFaultReport(e, exceptionOffset, reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)));
}

QString kdFormatFaultReport(const Exception &e, const QString &dateTime, const std::uintptr_t *offsets, int count)
{
    const QString crlf = QStringLiteral("\r\n");
    QString r = QStringLiteral("Fault : ") + e.Message() + crlf;
    r += QStringLiteral("ClassName : ") + QString::fromLatin1(e.ClassName()) + crlf;
    r += QStringLiteral("Message : ") + crlf;
    r += QStringLiteral("Date/time : ") + dateTime + crlf;
    r += QStringLiteral("Stack dump") + crlf;
    r += QStringLiteral("----------") + crlf;
    for (int i = 0; i < count && i < kMaxAddresses; ++i)
        r += QString::number(quint64(offsets[i]) & 0xFFFFFFFFu, 16).rightJustified(8, QLatin1Char('0')) + crlf;
    return r;
}

QString LastReport()
{
    return state().lastReport;
}

void ClearLastReport()
{
    state().lastReport.clear();
}

void SetDebugReports(bool on)
{
    state().debugReports = on;
}

bool DebugReports()
{
    return state().debugReports;
}

QString RipFileName()
{
    return state().ripFileName;
}

void SetRipFileName(const QString &fileName)
{
    state().ripFileName = fileName;
    copyPath(g_ripPath, sizeof g_ripPath, QFile::encodeName(fileName));
}

std::uintptr_t kdExceptAddr(const Exception &e)
{
    return state().lastThrown == &e ? state().lastThrowOffset : 0;
}

void kdSetCrashLogFile(const QString &fileName, const QByteArray &programName)
{
    copyPath(g_logPath, sizeof g_logPath, QFile::encodeName(fileName));
    copyPath(g_program, sizeof g_program, programName);
}
