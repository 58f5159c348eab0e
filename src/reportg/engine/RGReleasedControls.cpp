#include "RGReleasedControls.h"

#include "reportg/model/core/IRGAreaEditor.h"

#include <deque>

namespace {

std::deque<std::unique_ptr<IRGAreaEditor>> &releaseQueue()
{
    static std::deque<std::unique_ptr<IRGAreaEditor>> queue;
    return queue;
}

} // namespace

void rgQueueReleasedControl(std::unique_ptr<IRGAreaEditor> control)
{
    if (control)
        releaseQueue().push_back(std::move(control));
}

int rgReleasedControlCount()
{
    int count = 0;
    for (const auto &control : releaseQueue()) {
        if (control->Widget())
            ++count;
    }
    return count;
}

void rgFreeReleasedControls()
{
    auto &queue = releaseQueue();
    while (!queue.empty()) {
        std::unique_ptr<IRGAreaEditor> control = std::move(queue.front());
        queue.pop_front();
        control->Free();
    }
}
