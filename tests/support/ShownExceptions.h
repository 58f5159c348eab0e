#pragma once
// Catches what the application's exception handler would show (a warning
// box in the program), from construction to destruction.
#include "platform/rtl/Exception.h"
#include "platform/ui/TApplication.h"

#include <QStringList>

namespace testsupport {

class ShownExceptions
{
public:
    ShownExceptions()
    {
        TApplication::SetOnException([this](QObject *, const Exception &e) { messages << e.Message(); });
    }
    ~ShownExceptions() { TApplication::SetOnException({}); }
    ShownExceptions(const ShownExceptions &) = delete;
    ShownExceptions &operator=(const ShownExceptions &) = delete;

    QStringList messages;
};

} // namespace testsupport
