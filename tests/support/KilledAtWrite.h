#pragma once
// A child process killed at an exact point of its writes: the parent traces
// its system calls and sends SIGKILL as the child enters its n-th call that
// changes a file (pwrite, pwritev, write to a regular file is not counted:
// only positioned writes and renames, which is how the engine writes). So a
// test can go through every point of a run where a kill may fall, one run
// per point, and look at what each leaves on disk.
#include <functional>

namespace testsupport {

struct KilledAtWriteResult
{
    bool killed = false;   // the kill came before the child ended
    int changes = 0;       // positioned writes and renames the child entered
    bool failed = false;   // the child ended on its own with a failure (its work raised)
};

// Runs work in a forked, traced child and kills it on entering its
// killAt-th positioned write or rename (1-based); killAt 0 lets it finish.
// The child ends with _exit, as KilledChild's does.
KilledAtWriteResult runKilledAtWrite(const std::function<void()> &work, int killAt);

} // namespace testsupport
