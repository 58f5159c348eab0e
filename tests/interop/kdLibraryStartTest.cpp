/*
 * Follows the library from its first initialization to the end of the application, after which
 * starting again is refused. The steps share state of the whole process, so their order is fixed.
 */
#include "interop/kdExportGuard.h"
#include "interop/kdLastException.h"
#include "interop/kdLibraryStart.h"
#include "interop/quenor_interop.h"
#include "kordan/app/kdHostedMode.h"
#include "platform/rtl/Exceptions.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(LibraryStart, InitializeTellsTheFrameworkAndIsRefusedOnceTheApplicationTerminates)
{
    EXPECT_FALSE(IsLibraryInitialized());
    EXPECT_EQ(InitializeLibraryOnce(), QUENOR_S_OK);
    EXPECT_TRUE(LibraryInitialized());
    EXPECT_TRUE(IsLibraryInitialized());

    // The native application terminates.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
    QApplication::exec();
    EXPECT_TRUE(LibraryTerminating());

    EXPECT_EQ(RunExport([] { throw EConvertError(QStringLiteral("dernière")); }), QUENOR_E_UNEXPECTED);
    // A refused start returns an error code but must not replace the failure already kept for the
    // host.
    const QString before = BuildLastExceptionXml();
    EXPECT_EQ(InitializeLibraryOnce(), QUENOR_E_UNEXPECTED);
    EXPECT_EQ(BuildLastExceptionXml(), before);
    ClearLastException();
    SetHostedModeAnswers({});
}

} // namespace
