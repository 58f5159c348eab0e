#include "kordan/QStringPrint.h"
#include "kordan/TestAppli.h"
#include "kordan/app/EKDAppli.h"
#include "kordan/app/kdAppli.h"
#include "kordan/app/kdExceptionFilter.h"
#include "platform/rtl/Exceptions.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

RTL_DECLARE_EXCEPTION(EDBEngineErrorForTest, EDatabaseError)

TEST(ExceptionFilter, ListedClassStopsItsDescendants)
{
    TKDExceptionFilter filter;
    filter.SetClassNames({QStringLiteral("EDatabaseError"), QStringLiteral("ekdwarning")});
    struct Case
    {
        const char *name;
        const Exception &e;
        bool traced;
    };
    const EDatabaseError db;
    const EDBEngineErrorForTest engine;
    const EKDWarning warning;
    const EKDAppli appli;
    const EConvertError convert;
    const Case cases[] = {
        {"listed class", db, false},
        {"descendant of a listed class", engine, false},
        {"listed without case", warning, false},
        {"ancestor of a listed class", appli, true},
        {"unrelated", convert, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(filter.IsExceptionTraced(c.e), c.traced) << c.name;
}

TEST(ExceptionFilter, SuspensionNestsAndStopsEverything)
{
    TKDExceptionFilter filter;
    const EConvertError e;
    filter.DisableExceptionTrace();
    filter.DisableExceptionTrace();
    EXPECT_FALSE(filter.IsExceptionTraced(e));
    filter.EnableExceptionTrace();
    EXPECT_FALSE(filter.IsExceptionTraced(e));
    filter.EnableExceptionTrace();
    EXPECT_TRUE(filter.IsExceptionTraced(e));
    // One enable too many does not go below zero.
    filter.EnableExceptionTrace();
    filter.DisableExceptionTrace();
    EXPECT_FALSE(filter.IsExceptionTraced(e));
}

TEST(ExceptionFilter, FileIsReadAtConstruction)
{
    QTemporaryDir dir;
    struct Case
    {
        const char *name;
        QByteArray content;
        QStringList names;
    };
    const Case cases[] = {
        {"lines with CR LF and blanks", "EDatabaseError\r\n  EKDGrid \r\n\r\n", {"EDatabaseError", "EKDGrid"}},
        {"binary rubbish", QByteArray("\x00\xff\xfe\r\nEKD\x01", 9), {QString::fromLatin1("\x00\xff\xfe", 3), QStringLiteral("EKD\x01")}},
        {"empty", "", {}},
    };
    for (const Case &c : cases) {
        testsupport::writeAll(dir.filePath(QStringLiteral("ExFilter.vel")), c.content);
        kdtest::BareAppli application({}, dir.path());
        TKDAppli &appli = application.appli;
        EXPECT_EQ(appli.ExceptionFilter().ClassNames(), c.names) << c.name;
        EXPECT_TRUE(appli.IsExceptionTraced(EConvertError())) << c.name;
    }
}

} // namespace
