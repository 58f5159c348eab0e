/*
 * Checks the escaping that keeps a text on one line and in one column of the event log, and the
 * helpers that choose log file names and create their folders. Escaping and unescaping are tested
 * as a pair that must give the text back. The file tests work on a real temporary folder, because
 * the answers depend on what exists on disk.
 */
#include "reportg/model/eventlog/RGEventLogFiles.h"
#include "reportg/model/eventlog/RGEventLogText.h"
#include "support/TestFiles.h"
#include "platform/rtl/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(RGEventLogText, EscapesWhatWouldBreakALineAndUndoesIt)
{
    const struct
    {
        QString text;
        QString escaped;
    } cases[] = {
        {"plain", "plain"},
        {"a|b", "a#!b"},
        {"un#deux", "un##deux"},
        {"ligne\r\nsuite", "ligne#&suite"},
        // A text holding the old pair itself must come back as written.
        {"x#&y", "x##&y"},
        {"lone\nLF", "lone#nLF"},
        {"lone\rCR", "lone#rCR"},
        {"\n\r", "#n#r"},
        {"#", "##"},
        {"", ""},
    };
    // The # is itself doubled, which keeps the way back unambiguous. CR LF becomes one pair only
    // in that order; LF CR gives two.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(rgEventLogEscape(c.text), c.escaped);
        EXPECT_EQ(rgEventLogUnescape(c.escaped), c.text);
        EXPECT_FALSE(rgEventLogEscape(c.text).contains(u'|'));
        EXPECT_FALSE(rgEventLogEscape(c.text).contains(u'\n'));
    }
}

TEST(RGEventLogText, APairThatIsNoEscapeReadsAsWritten)
{
    EXPECT_EQ(rgEventLogUnescape("a#xb"), "a#xb");
    // A # at the very end has no partner and stays.
    EXPECT_EQ(rgEventLogUnescape("fin#"), "fin#");
    // A log written without escapes keeps its text unless it holds a pair.
    EXPECT_EQ(rgEventLogUnescape("Total 12,50 EUR"), "Total 12,50 EUR");
    EXPECT_EQ(rgEventLogUnescape("#&"), "\r\n");
}

TEST(RGEventLogFiles, TheFirstFreeNumberIsTaken)
{
    QTemporaryDir dir;
    const QString wanted = dir.filePath("RGEvent.log");
    EXPECT_EQ(rgNumberedFileName(wanted), dir.filePath("RGEvent001.log"));
    testsupport::writeAll(dir.filePath("RGEvent001.log"), "x");
    EXPECT_EQ(rgNumberedFileName(wanted), dir.filePath("RGEvent002.log"));
    // A link pointing nowhere is taken too: writing there would follow it.
    ASSERT_TRUE(QFile::link(dir.filePath("nowhere"), dir.filePath("RGEvent002.log")));
    EXPECT_EQ(rgNumberedFileName(wanted), dir.filePath("RGEvent003.log"));
    EXPECT_EQ(rgNumberedFileName(dir.filePath("RGEvent")), dir.filePath("RGEvent001"));
    EXPECT_EQ(rgChangeEventLogExtension(dir.filePath("RGEvent001.log"), ".ifm"), dir.filePath("RGEvent001.ifm"));
    // The dot in the folder name is not taken for the start of an extension, so .ifm is appended.
    EXPECT_EQ(rgChangeEventLogExtension("a.b/RGEvent", ".ifm"), "a.b/RGEvent.ifm");
}

TEST(RGEventLogFiles, MissingFoldersAreCreatedPrivate)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("Test/lg2/");
    rgForcePrivateFolders(folder);
    // Both levels were missing, so both must have been created with access for the owner alone,
    // not just the last one.
    for (const QString &path : {dir.filePath("Test"), dir.filePath("Test/lg2")}) {
        struct stat info;
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << path.toStdString();
    }
    testsupport::writeAll(dir.filePath("plain"), "x");
    // A regular file stands where a folder is needed, so creation fails with an exception.
    EXPECT_THROW(rgForcePrivateFolders(dir.filePath("plain/sub/")), EInOutError);
}
