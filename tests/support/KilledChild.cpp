/*
 * Runs work in a forked child that sends step numbers through a pipe to the parent. waitForStep
 * reads them until the wanted one has come; kill ends the child and keeps how it ended for later
 * calls.
 */
#include "KilledChild.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

void KilledChild::Progress::report(int step)
{
    (void)!::write(m_fd, &step, sizeof step);
}

KilledChild::KilledChild(const std::function<void(Progress &)> &work)
{
    int pipe[2] = {-1, -1};
    if (::pipe(pipe) != 0)
        return;
    m_pid = ::fork();
    if (m_pid == 0) {
        ::close(pipe[0]);
        ::fcntl(pipe[1], F_SETFL, ::fcntl(pipe[1], F_GETFL) | O_NONBLOCK);
        Progress progress(pipe[1]);
        int status = 0;
        try {
            work(progress);
        } catch (...) {
            status = 1;
        }
        ::_exit(status);
    }
    ::close(pipe[1]);
    if (m_pid < 0) {
        ::close(pipe[0]);
        return;
    }
    // With the parent's write end closed, the child's exit shows as end of file here.
    m_reports = pipe[0];
}

KilledChild::~KilledChild()
{
    if (m_pid > 0 && !m_reaped)
        kill();
    if (m_reports >= 0)
        ::close(m_reports);
}

bool KilledChild::waitForStep(int step, int silenceMs)
{
    if (m_reports < 0)
        return false;
    // m_reached starts at -1, so step 0 needs a report too; a step already passed returns at once.
    while (m_reached < step) {
        pollfd wait = {m_reports, POLLIN, 0};
        // silenceMs starts anew for each report, so the whole wait can be longer.
        const int ready = ::poll(&wait, 1, silenceMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready != 1)
            return false;
        int reached = 0;
        // Reports are whole: a write of 4 bytes to a pipe is never split.
        if (::read(m_reports, &reached, sizeof reached) != ssize_t(sizeof reached))
            return false; // the child ended
        m_reached = reached;
    }
    return true;
}

KilledChild::End KilledChild::kill()
{
    if (m_pid <= 0)
        return End::Failed;
    // Once the child is reaped its pid may belong to another process, so no second signal is sent.
    if (m_reaped)
        return m_end;
    ::kill(m_pid, SIGKILL);
    int status = 0;
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_reaped = true;
    // A child that had already ended keeps its own status despite the signal.
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        m_end = End::Killed;
    else if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        m_end = End::Finished;
    else
        m_end = End::Failed;
    return m_end;
}

} // namespace testsupport
