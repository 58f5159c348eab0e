// The streamdump tool on files: the text form on standard output, or a
// message and a failing status.
#include "StreamTestClasses.h"

#include "support/TestFiles.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct DumpResult
{
    int status;
    QString out;
    QString err;
};

// Runs the tool to its end, waiting at most 60 seconds, and decodes both outputs as UTF-8.
DumpResult runStreamDump(const QStringList &args)
{
    QProcess tool;
    // STREAMDUMP_PATH must be a macro holding a string literal, as QStringLiteral takes nothing
    // else.
    tool.start(QStringLiteral(STREAMDUMP_PATH), args);
    tool.waitForFinished(60000);
    return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
            QString::fromUtf8(tool.readAllStandardError())};
}

} // namespace

TEST(StreamDumpTool, PrintsTheTextFormOrSaysWhatIsDamaged)
{
    QTemporaryDir dir;
    // The accented letters and the euro sign are given by character code here; the tool is
    // expected to print the characters themselves.
    const QString text = "object Report1: TUnknownForm\n"
                         "  Caption = 'R'#233'sum'#233' '#8364\n"
                         "  object Field1: TUnknownField\n"
                         "    Width = 120\n"
                         "  end\n"
                         "end\n";
    const QByteArray stream = streamtest::fromText(text);
    const QString good = dir.filePath("report.bin");
    const QString cut = dir.filePath("cut.bin");
    testsupport::writeAll(good, stream);
    // Field1 is the last record, so cutting five bytes off the end damages it, and the message
    // must name it.
    testsupport::writeAll(cut, stream.left(stream.size() - 5));

    const DumpResult ok = runStreamDump({good});
    EXPECT_EQ(ok.status, 0) << qPrintable(ok.err);
    EXPECT_EQ(ok.out, "object Report1: TUnknownForm\n"
                      "  Caption = 'Résumé €'\n"
                      "  object Field1: TUnknownField\n"
                      "    Width = 120\n"
                      "  end\n"
                      "end\n");

    const DumpResult damaged = runStreamDump({cut});
    EXPECT_EQ(damaged.status, 1);
    // Nothing is printed for a damaged file, not even the part ahead of the damage.
    EXPECT_TRUE(damaged.out.isEmpty());
    EXPECT_TRUE(damaged.err.contains("Field1")) << qPrintable(damaged.err);

    const DumpResult missing = runStreamDump({dir.filePath("none.bin")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains("none.bin")) << qPrintable(missing.err);

    // The status tells the cases apart: 0 for success, 1 for a file that is damaged or missing, 2
    // for no argument.
    EXPECT_EQ(runStreamDump({}).status, 2);
}
