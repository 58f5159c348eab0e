#pragma once
// A child process forked from a test to be killed in the middle of its work,
// to see what a kill leaves on disk. The child says how far it got through
// its Progress; the parent waits for that before it times the kill, so the
// kill falls inside the work however slowly a loaded machine runs it.
#include <functional>
#include <sys/types.h>

namespace testsupport {

class KilledChild
{
public:
    // What the child holds while it works.
    class Progress
    {
    public:
        explicit Progress(int fd) : m_fd(fd) {}
        // Tells the parent that step (0 or more, rising) is reached. Never
        // blocks: a report the pipe has no room for is dropped.
        void report(int step);

    private:
        int m_fd;
    };

    // How the child ended.
    enum class End { Killed, Finished, Failed };

    // Forks; the child runs work and ends with status 0, or 1 when work
    // raises. The child never returns into the test: it ends with _exit, so
    // nothing of the parent's (files, temporary folders, the test run) is
    // closed or written from it.
    explicit KilledChild(const std::function<void(Progress &)> &work);
    ~KilledChild(); // kills and reaps the child when that was not done
    KilledChild(const KilledChild &) = delete;
    KilledChild &operator=(const KilledChild &) = delete;

    // Waits until the child reports step or a later one; false when it ends
    // first or stays silent for silenceMs.
    bool waitForStep(int step = 0, int silenceMs = 60000);
    // SIGKILL now, then waits for the child to go: Killed when the kill
    // ended it, Finished or Failed when it had ended by itself before.
    End kill();

private:
    pid_t m_pid = -1;
    int m_reports = -1; // read end of the child's pipe
    int m_reached = -1;  // last step read
    bool m_reaped = false;
    End m_end = End::Failed;
};

} // namespace testsupport
