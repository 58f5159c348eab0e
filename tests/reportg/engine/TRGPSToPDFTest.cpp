// The PostScript converter runs a fake Ghostscript: a script that logs its
// arguments and copies its input to the output it was given.
#include "reportg/engine/TRGPSToPDF.h"
#include "reportg/model/base/RGExceptions.h"
#include "support/TestFiles.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs TRGPSToPDF against a bash script written into a temporary folder, then checks the files
// left there, the events fired and the arguments the script logged. The helpers build the script
// and a tiny PostScript input; a test sets both on the converter object before calling Execute.
// The fake copies its input to its output, so the PDF can be compared byte for byte with the
// PostScript. One last test runs the real Ghostscript when it is installed.
class PsToPdfTest : public ::testing::Test
{
protected:
    // A converter script with the given body after the argument log.
    QString converter(const QByteArray &body)
    {
        const QString path = dir.filePath(QStringLiteral("fakegs"));
        // printf writes one argument per line before the body runs, so the log exists even when
        // the body fails or hangs. The redirection starts the log afresh on each run.
        testsupport::writeAll(path, "#!/bin/bash\nprintf '%s\\n' \"$@\" > '" + QFile::encodeName(logPath()) +
                                        "'\n" + body + "\n");
        // The script is started as a program of its own, so its owner needs the execute
        // permission.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    // The copy is made before the exit, so a non-zero exitCode gives a run that wrote its output
    // and still reports failure.
    QString copyingConverter(int exitCode = 0)
    {
        // Ghostscript reads a percent sign in its output name as a page number format, and a
        // doubled one as a literal sign. The script undoes the doubling as Ghostscript would:
        // 100%%d becomes 100%d. The input is the last argument.
        return converter("for a in \"$@\"; do case \"$a\" in -sOutputFile=*) out=\"${a#-sOutputFile=}\";; esac; done\n"
                         "out=\"${out//%%/%}\"\n"
                         "cp -- \"${@: -1}\" \"$out\"\n"
                         "exit " +
                         QByteArray::number(exitCode));
    }
    QString logPath() const { return dir.filePath(QStringLiteral("args.log")); }
    QStringList loggedArguments() const
    {
        // The log ends with a line break, which would otherwise add an empty last entry.
        return QString::fromUtf8(testsupport::readAll(logPath())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QString postScript(const QString &name)
    {
        const QString path = dir.filePath(name);
        testsupport::writeAll(path, "%!PS\nshowpage\n");
        return path;
    }

    // Declared before ps, so the folder is removed after the converter object is gone.
    QTemporaryDir dir;
    TRGPSToPDF ps{nullptr};
};

TEST_F(PsToPdfTest, SuccessWritesThePdfDeletesThePostScriptAndFiresBothEvents)
{
    ps.SetConverterProgram(copyingConverter());
    ps.SetPostScriptFileName(postScript(QStringLiteral("etat.ps")));
    QStringList events;
    // A wrong sender is logged as a question mark, which makes the comparison of the event list
    // fail.
    ps.OnBeforeExecute = [&](TObject *sender) { events << (sender == &ps ? "before" : "?"); };
    ps.OnAfterExecute = [&](TObject *, const QString &pdf) { events << pdf; };

    ps.Execute();

    const QString pdf = dir.filePath(QStringLiteral("etat.pdf"));
    EXPECT_EQ(testsupport::readAll(pdf), QByteArray("%!PS\nshowpage\n"));
    EXPECT_FALSE(QFile::exists(ps.PostScriptFileName()));
    EXPECT_EQ(events, QStringList({"before", pdf}));
    const QStringList args = loggedArguments();
    // Five fixed options come first and the input last; the output option is one of the two
    // between them. The size is asserted before the list is taken apart.
    ASSERT_EQ(args.size(), 8);
    EXPECT_EQ(args.mid(0, 5), QStringList({"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pdfwrite"}));
    EXPECT_EQ(args.last(), ps.PostScriptFileName());
    // Nothing is left beside the target.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3); // fakegs, args.log, etat.pdf
}

TEST_F(PsToPdfTest, AFailedConversionKeepsThePostScriptAndAnExistingPdf)
{
    ps.SetConverterProgram(copyingConverter(1));
    ps.SetPostScriptFileName(postScript(QStringLiteral("etat.ps")));
    const QString pdf = dir.filePath(QStringLiteral("etat.pdf"));
    // The script writes its output before it exits with 1, so these bytes would be replaced if it
    // were given etat.pdf itself as its output.
    testsupport::writeAll(pdf, "old pdf");
    bool after = false;
    ps.OnAfterExecute = [&](TObject *, const QString &) { after = true; };

    EXPECT_THROW(ps.Execute(), ERGPDFConverterError);
    EXPECT_TRUE(QFile::exists(ps.PostScriptFileName()));
    EXPECT_EQ(testsupport::readAll(pdf), QByteArray("old pdf"));
    EXPECT_FALSE(after);
    // The four files are fakegs, args.log, etat.ps and the old etat.pdf. Hidden files are counted
    // too, so a partial output left under another name would show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);
}

TEST_F(PsToPdfTest, AMissingProgramIsReportedAsNotPresent)
{
    ps.SetConverterProgram(dir.filePath(QStringLiteral("absent-gs")));
    ps.SetPostScriptFileName(postScript(QStringLiteral("etat.ps")));
    try {
        ps.Execute();
        FAIL() << "no error";
    } catch (const ERGPDFConverterError &e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("L'outil de conversion d'un fichier PostScript en fichier PDF n'est pas présent."));
    }
    EXPECT_TRUE(QFile::exists(ps.PostScriptFileName()));
}

TEST_F(PsToPdfTest, AHangingConverterIsKilledAtTheTimeOut)
{
    // exec makes sleep take the place of bash, so killing the started process ends the sleep
    // itself and leaves no child behind.
    ps.SetConverterProgram(converter("exec sleep 60"));
    ps.SetConverterTimeout(300);
    ps.SetPostScriptFileName(postScript(QStringLiteral("etat.ps")));
    QElapsedTimer clock;
    clock.start();
    EXPECT_THROW(ps.Execute(), ERGPDFConverterError);
    // Half of the 60 seconds the script would sleep: staying below it shows that the converter was
    // stopped and not waited for, with ample margin for a slow machine.
    EXPECT_LT(clock.elapsed(), 30000);
    EXPECT_TRUE(QFile::exists(ps.PostScriptFileName()));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("etat.pdf"))));
}

TEST_F(PsToPdfTest, ANameWithSpacesQuotesAndPercentSignsIsOneArgument)
{
    ps.SetConverterProgram(copyingConverter());
    // A shell would split this name at its spaces, strip the quotes and run the touch command. The
    // percent sign also tests the output option, where Ghostscript gives it a meaning.
    const QString name = QStringLiteral("état 100%d \"x\" 'y' $(touch z) -f.ps");
    ps.SetPostScriptFileName(postScript(name));
    ps.Execute();
    // The log has one argument per line, so the whole path on the last line proves it was passed
    // in one piece.
    EXPECT_EQ(loggedArguments().last(), dir.filePath(name));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("état 100%d \"x\" 'y' $(touch z) -f.pdf"))));
    // The name is relative, so it is looked for in the current folder, where a shell started there
    // would have created it.
    EXPECT_FALSE(QFile::exists(QStringLiteral("z")));
}

TEST(PsToPdfNameTest, TheExtensionBecomesPdf)
{
    const struct
    {
        const char *postScript;
        const char *pdf;
    } cases[] = {
        {"/tmp/a.ps", "/tmp/a.pdf"},
        {"/tmp/a", "/tmp/a.pdf"},
        {"/tmp/v1.2/a", "/tmp/v1.2/a.pdf"}, // a dot in a folder is no extension
        {"/tmp/a.b.prn", "/tmp/a.b.pdf"},
    };
    // Only names are worked out here: Execute is not called and none of these files has to exist.
    TRGPSToPDF ps(nullptr);
    for (const auto &c : cases) {
        ps.SetPostScriptFileName(QString::fromUtf8(c.postScript));
        EXPECT_EQ(ps.PDFFileName(), QString::fromUtf8(c.pdf)) << c.postScript;
    }
}

TEST_F(PsToPdfTest, GhostscriptConvertsARealFile)
{
    if (QStandardPaths::findExecutable(QStringLiteral("gs")).isEmpty())
        GTEST_SKIP() << "Ghostscript is not installed";
    const QString input = dir.filePath(QStringLiteral("page.ps"));
    // Two showpage operators make two pages, the second one blank, which is the count pdfinfo must
    // report.
    testsupport::writeAll(input, "%!PS\n/Helvetica findfont 20 scalefont setfont 72 720 moveto (Bonjour) show\n"
                                 "showpage\nshowpage\n");
    ps.SetPostScriptFileName(input);
    ps.Execute();
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    EXPECT_TRUE(testsupport::readAll(pdf).startsWith("%PDF"));
    EXPECT_FALSE(QFile::exists(input));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    // pdfinfo has to be installed as well: if it cannot start, waitForFinished returns false and
    // the test fails here.
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+2")));
}

} // namespace
