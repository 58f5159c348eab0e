/*
 * Checks how a failure inside an exported function is kept and later described to the host.
 * RunExport turns an exception into an error code and remembers it, and BuildLastExceptionXml
 * describes the one remembered last. The record and the error box flag outlive a call, so the
 * fixture resets both after each test.
 */
#include "interop/kdExportGuard.h"
#include "interop/kdLastException.h"
#include "interop/quenor_interop.h"
#include "kordan/app/kdHostedMode.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class LastException : public ::testing::Test
{
protected:
    void TearDown() override
    {
        ClearLastException();
        SetNativeErrorBoxShown(false);
    }
};

TEST_F(LastException, DescribesTheFailureKeptByTheExportFrame)
{
    struct Case
    {
        const char *why;
        std::function<void()> work;
        QString expected;
    };
    // A foreign C++ exception is reported under the class name Exception. A control character XML
    // forbids becomes "?", while a tab is written as &#9;. The literal in the last row is split
    // because "\x01b" would be read as the single character 0x1B.
    const Case cases[] = {
        {"an abort", [] { throw EAbort(QStringLiteral("abandon")); },
         QStringLiteral("<ExternalExceptionFromNativeWorld ClassName=\"EAbort\" Message=\"abandon\" Abort=\"true\" "
                        "NativeErrorBoxAlreadyShown=\"false\"/>\n")},
        {"a descendant's name and markup in the message",
         [] { throw EFOpenError(QStringLiteral("<a & \"b\">")); },
         QStringLiteral("<ExternalExceptionFromNativeWorld ClassName=\"EFOpenError\" "
                        "Message=\"&lt;a &amp; &quot;b&quot;&gt;\" Abort=\"false\" "
                        "NativeErrorBoxAlreadyShown=\"false\"/>\n")},
        {"not one of ours", [] { throw std::runtime_error("hors"); },
         QStringLiteral("<ExternalExceptionFromNativeWorld ClassName=\"Exception\" Message=\"hors\" "
                        "Abort=\"false\" NativeErrorBoxAlreadyShown=\"false\"/>\n")},
        {"control characters XML cannot hold", [] { throw Exception(QStringLiteral("a\x01" "b\tc")); },
         QStringLiteral("<ExternalExceptionFromNativeWorld ClassName=\"Exception\" Message=\"a?b&#9;c\" "
                        "Abort=\"false\" NativeErrorBoxAlreadyShown=\"false\"/>\n")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(RunExport(c.work), QUENOR_E_UNEXPECTED);
        EXPECT_EQ(BuildLastExceptionXml(), c.expected);
    }
    // The flag is read when the text is built, so it shows up for a failure that was kept before
    // it was set.
    SetNativeErrorBoxShown(true);
    EXPECT_TRUE(BuildLastExceptionXml().contains(QStringLiteral("NativeErrorBoxAlreadyShown=\"true\"")));
    EXPECT_EQ(RunExport([] {}), 0);
    // A success keeps the failure before it.
    EXPECT_TRUE(BuildLastExceptionXml().contains(QStringLiteral("ClassName=\"Exception\"")));
}

} // namespace
