#include "RGReleasedControls.h"


#include <QPointer>
#include <deque>

namespace {

// Weak: a control its owner destroyed meanwhile reads null and is skipped.
std::deque<QPointer<QWidget>> &releaseQueue()
{
    static std::deque<QPointer<QWidget>> queue;
    return queue;
}

} // namespace

void rgQueueReleasedControl(QWidget *control)
{
    if (control)
        releaseQueue().emplace_back(control);
}

int rgReleasedControlCount()
{
    int count = 0;
    for (const QPointer<QWidget> &control : releaseQueue()) {
        if (control)
            ++count;
    }
    return count;
}

void rgFreeReleasedControls()
{
    auto &queue = releaseQueue();
    while (!queue.empty()) {
        QPointer<QWidget> control = queue.front();
        queue.pop_front();
        if (!control)
            continue;
        if (const auto &free = rgEditorReleaseHooks().free)
            free(control.data());
        delete control.data();
    }
}

namespace {

RGEditorReleaseHooks &installedHooks()
{
    static RGEditorReleaseHooks hooks;
    return hooks;
}

} // namespace

void rgSetEditorReleaseHooks(RGEditorReleaseHooks hooks)
{
    installedHooks() = std::move(hooks);
}

const RGEditorReleaseHooks &rgEditorReleaseHooks()
{
    return installedHooks();
}
