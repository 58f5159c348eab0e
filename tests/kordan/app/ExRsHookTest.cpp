#include "kordan/QStringPrint.h"
#include "kordan/ScriptedAppliUi.h"
#include "kordan/app/EKDAppli.h"
#include "kordan/app/ExRsHook.h"
#include "kordan/app/TKDExceptionHookScope.h"
#include "kordan/app/kdAppli.h"
#include "platform/rtl/Exceptions.h"
#include "support/TestFiles.h"
#include "kordan/FaultReportsFixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <dlfcn.h>
#include <optional>

namespace {

class Dataset : public IKDContextDescription
{
public:
    explicit Dataset(QString text) : m_text(std::move(text)) {}
    QString GetContextDescription() const override { return m_text; }

private:
    QString m_text;
};

[[gnu::noinline]] void throwDatabaseError()
{
    throw EKDDB::Create(QStringLiteral("Enregistrement verrouillé"), QStringLiteral("TKDTable.InternalPost"), 10);
}

[[gnu::noinline]] void throwPlain(const QString &message)
{
    throw EDatabaseError(message);
}

QStringList reportLines(const QString &report)
{
    QStringList lines = report.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

using ExRsHookTest = kdtest::FaultReportsFixture;

TEST_F(ExRsHookTest, ReportOfAFrameworkErrorWithItsDatasetContext)
{
    Dataset query(QStringLiteral("dmAssistant.qArticles : C:\\SOC.KPX > SELECT *\r\nFROM Artic"));
    Dataset table(QStringLiteral("dmAssistant.tTarif : C:\\SOC.KPX > TARIF.db"));
    QString message;
    try {
        TKDContextGuard outer(&query);
        TKDContextGuard inner(&table);
        throwDatabaseError();
    } catch (const EKDDB &e) {
        message = e.Message();
    }
    // One added line, outer dataset first, line breaks inside a description
    // turned into blanks, and the full stop of the report.
    EXPECT_EQ(message, QStringLiteral("Enregistrement verrouillé\r\n"
                                      "dmAssistant.qArticles : C:\\SOC.KPX > SELECT * FROM Artic. "
                                      "dmAssistant.tTarif : C:\\SOC.KPX > TARIF.db."));

    const QString report = LastReport();
    const QString head = QStringLiteral("Fault : ") + message + QStringLiteral("\r\nClassName : EKDDB\r\nMessage : \r\nDate/time : ");
    ASSERT_TRUE(report.startsWith(head)) << report.toStdString();
    const qsizetype dump = report.indexOf(QStringLiteral("\r\nStack dump\r\n----------\r\n"));
    ASSERT_GT(dump, 0);
    const QStringList lines = reportLines(report.mid(dump + 26));
    ASSERT_GE(lines.size(), 1);
    EXPECT_LE(lines.size(), 24);
    for (const QString &line : lines)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{8}$")).match(line).hasMatch()) << line.toStdString();

    // The first address is the throw site, inside the function that threw,
    // not inside the hook.
    Dl_info info{};
    ASSERT_NE(::dladdr(reinterpret_cast<void *>(&throwDatabaseError), &info), 0);
    const auto base = reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    const auto function = reinterpret_cast<std::uintptr_t>(&throwDatabaseError) - base;
    const std::uintptr_t first = lines[0].toULongLong(nullptr, 16);
    EXPECT_GT(first, function);
    EXPECT_LT(first, function + 4096);
}

TEST_F(ExRsHookTest, FullStopRules)
{
    struct Case
    {
        const char *message;
        const char *after;
    };
    const Case cases[] = {{"Division par zéro", "Division par zéro."}, {"Déjà fini.", "Déjà fini."}, {"", ""}};
    for (const Case &c : cases) {
        try {
            throwPlain(QString::fromUtf8(c.message));
        } catch (const EDatabaseError &e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.after));
        }
        EXPECT_FALSE(LastReport().isEmpty());
    }
}

TEST_F(ExRsHookTest, FilteredOrSuspendedExceptionsGetNothing)
{
    testsupport::writeAll(dir.filePath(QStringLiteral("ExFilter.vel")), "EDatabaseError\r\n");
    // One application object at a time: the new one reads the filter list.
    renewAppli();
    Dataset table(QStringLiteral("tTva : SOC > Tva.db"));
    TKDContextGuard guard(&table);
    try {
        throwPlain(QStringLiteral("filtrée"));
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("filtrée"));
    }
    EXPECT_TRUE(LastReport().isEmpty());

    appli->DisableExceptionTrace();
    try {
        throw EConvertError(QStringLiteral("essai de conversion"));
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("essai de conversion"));
    }
    EXPECT_TRUE(LastReport().isEmpty());
    appli->EnableExceptionTrace();
    try {
        throw EConvertError(QStringLiteral("tracée"));
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("tracée\r\ntTva : SOC > Tva.db."));
    }
}

TEST_F(ExRsHookTest, DebugReportsGoToTheRipFile)
{
    const QString rip = dir.filePath(QStringLiteral("quenor.RIP"));
    try {
        throwPlain(QStringLiteral("sans fichier"));
    } catch (const Exception &) {
    }
    EXPECT_FALSE(QFile::exists(rip));

    SetDebugReports(true);
    QStringList reports;
    for (const char *text : {"premier", "second"}) {
        try {
            throwPlain(QString::fromLatin1(text));
        } catch (const Exception &) {
            reports << LastReport();
        }
    }
    EXPECT_EQ(QString::fromLatin1(testsupport::readAll(rip)), reports.join(QStringLiteral("\r\n")));
}

TEST_F(ExRsHookTest, UnbalancedPopRaises)
{
    Dataset a(QStringLiteral("a"));
    Dataset b(QStringLiteral("b"));
    PushContext(&a);
    PushContext(&b);
    EXPECT_EQ(PopContext(), &a);
    EXPECT_EQ(PopContext(), nullptr);
    try {
        PopContext();
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("ExRsHook PopContextInterface Error")));
    }
}

TEST_F(ExRsHookTest, HandlerShowsTheReportAndTheThrowAddress)
{
    try {
        throwPlain(QStringLiteral("Table occupée"));
    } catch (const std::exception &e) {
        appli->HandleException(e);
    }
    ASSERT_EQ(ui.errorForms.size(), 1u);
    const TKDErrorFormData &form = ui.errorForms.front();
    EXPECT_TRUE(form.Report().startsWith(QStringLiteral("Fault : Table occupée.\r\n")));
    EXPECT_EQ(form.Lines().at(1), QStringLiteral("Table occupée."));
    EXPECT_FALSE(form.Lines().at(2).contains(QStringLiteral(": 00000000 / ")));
    EXPECT_TRUE(form.Lines().at(2).endsWith(QStringLiteral(" / EDatabaseError")));
    const QStringList printed = form.PrintLines();
    EXPECT_EQ(printed.mid(0, 4), form.Lines());
    EXPECT_EQ(printed.at(4), QString());
    EXPECT_EQ(printed.at(5), QString());
    EXPECT_EQ(printed.at(6), QStringLiteral("Fault : Table occupée."));
}

using ExRsHookDeathTest = ExRsHookTest;

TEST_F(ExRsHookDeathTest, CrashWritesALogEntryAndAReport)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    struct Case
    {
        int signal;
        const char *message;
        const char *className;
    };
    const Case cases[] = {
        {SIGSEGV, "Violation d'acc\xe8s \xe0 l'adresse ", "EAccessViolation"},
        // Raised by hand, so not an integer division: the floating-point class.
        {SIGFPE, "Division par z\xe9ro.", "EZeroDivide"},
    };
    SetDebugReports(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.className);
        const QString logFile = appli->ErrLogFileName();
        const QString rip = dir.filePath(QStringLiteral("quenor.RIP"));
        QFile::remove(logFile);
        QFile::remove(rip);
        EXPECT_EXIT(::raise(c.signal), ::testing::KilledBySignal(c.signal), "Fault : ");
        const QByteArray log = testsupport::readAll(logFile);
        EXPECT_TRUE(log.startsWith(QByteArray("\r\n") + c.message)) << log.constData();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("\r\n.+ - Adresse : [0-9A-F]{8} / %1\r\n - \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d\r\n$")
                                           .arg(QLatin1String(c.className)))
                        .match(QString::fromLatin1(log))
                        .hasMatch())
            << log.constData();
        const QByteArray report = testsupport::readAll(rip);
        EXPECT_TRUE(report.startsWith(QByteArray("Fault : ") + c.message)) << report.constData();
        EXPECT_TRUE(report.contains(QByteArray("\r\nClassName : ") + c.className + "\r\nMessage : \r\nDate/time : "));
        EXPECT_TRUE(report.contains("Stack dump\r\n----------\r\n"));
    }
}

} // namespace
