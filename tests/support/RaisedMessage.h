#pragma once
#include <QString>
#include <functional>

namespace testsupport {

// The message of the E an action raises; empty when it raises none. Any
// other exception goes through and fails the test.
template <class E>
QString raisedMessage(const std::function<void()> &action)
{
    try {
        action();
    } catch (const E &e) {
        return e.Message();
    }
    return QString();
}

} // namespace testsupport
