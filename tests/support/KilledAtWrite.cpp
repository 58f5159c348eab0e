/*
 * Forks a child that stops itself before it starts work, then moves it from one system call to the
 * next with ptrace. The parent counts the entries to calls that changesAFile picks, and at the
 * chosen one sends SIGKILL instead of letting the child go on. waitFor collects the child's stops
 * as well as its end.
 */
#include "KilledAtWrite.h"

#include <cerrno>
#include <csignal>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace {

bool changesAFile(long call)
{
    switch (call) {
    case SYS_pwrite64:
    case SYS_pwritev:
    case SYS_pwritev2:
    case SYS_rename:
    case SYS_renameat:
    case SYS_renameat2:
        return true;
    default:
        return false;
    }
}

int waitFor(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

} // namespace

KilledAtWriteResult runKilledAtWrite(const std::function<void()> &work, int killAt)
{
    KilledAtWriteResult result;
    const pid_t pid = ::fork();
    if (pid < 0)
        return result;
    if (pid == 0) {
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::raise(SIGSTOP);
        int status = 0;
        try {
            work();
        } catch (...) {
            status = 1;
        }
        ::_exit(status);
    }
    // Takes the child's own SIGSTOP, so the options below are set before work makes its first
    // call.
    int status = waitFor(pid);
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void *>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
    bool entering = true; // syscall stops come in pairs: entry, then exit
    int signal = 0;
    for (;;) {
        if (::ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void *>(long(signal))) != 0)
            break;
        signal = 0;
        status = waitFor(pid);
        if (WIFEXITED(status)) {
            result.failed = WEXITSTATUS(status) != 0;
            return result;
        }
        if (WIFSIGNALED(status))
            return result;
        if (!WIFSTOPPED(status))
            continue;
        // PTRACE_O_TRACESYSGOOD adds 0x80 to the signal of a system call stop, which tells it from
        // a real SIGTRAP. Other stops leave entering as it is.
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status); // a signal of its own: handed on
            continue;
        }
        if (entering) {
            user_regs_struct registers = {};
            ::ptrace(PTRACE_GETREGS, pid, nullptr, &registers);
            // With killAt 3, two such calls have returned and the third has not run. The count is
            // 1 at the first, so killAt 0 never matches.
            if (changesAFile(long(registers.orig_rax)) && ++result.changes == killAt) {
                ::kill(pid, SIGKILL);
                waitFor(pid);
                result.killed = true;
                return result;
            }
        }
        entering = !entering;
    }
    ::kill(pid, SIGKILL);
    waitFor(pid);
    return result;
}

} // namespace testsupport
