#include "platform/rtl/Exceptions.h"
#include "platform/ui/TApplication.h"

#include <gtest/gtest.h>

TEST(TApplication, SilentAbortNeverReachesTheHandler)
{
    QStringList seen;
    TApplication::SetOnException(
        [&](QObject *, const Exception &e) { seen << QStringLiteral("%1:%2").arg(e.ClassName(), e.Message()); });
    const std::function<void()> raisers[] = {
        [] { throw EAbort(QStringLiteral("quiet")); },
        [] { throw EConvertError(QStringLiteral("bad")); },
        [] { throw std::runtime_error("std"); },
        [] { throw 42; },
        [] { throw EAbort(); },
    };
    for (const auto &raise : raisers) {
        try {
            raise();
        } catch (...) {
            TApplication::HandleException(nullptr);
        }
    }
    TApplication::SetOnException({});
    EXPECT_EQ(seen, QStringList({"EConvertError:bad", "Exception:std", "Exception:Exception inconnue"}));
}

TEST(TApplication, HandlerThatRaisesDoesNotEscape)
{
    TApplication::SetOnException([](QObject *, const Exception &) { throw std::runtime_error("again"); });
    EXPECT_NO_THROW({
        try {
            throw EConvertError(QStringLiteral("x"));
        } catch (...) {
            TApplication::HandleException(nullptr);
        }
    });
    TApplication::SetOnException({});
}
