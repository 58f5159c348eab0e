#include "kordan/app/EKDAppli.h"
#include "kordan/app/kdErrorLog.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A log of whole entries: each an empty line then three text lines.
QByteArray entries(int count, int width)
{
    QByteArray out;
    for (int i = 0; i < count; ++i) {
        out += "\r\n";
        out += QByteArray::number(i).rightJustified(width, '0') + "\r\n";
        out += "quenor - Adresse : 00000000 / EDatabaseError\r\n";
        out += " - 14/12/2026 10:00\r\n";
    }
    return out;
}

class ErrorLogTest : public ::testing::Test
{
protected:
    QString path() const { return dir.filePath(QStringLiteral("ERRLOG.VEL")); }
    QTemporaryDir dir;
};

TEST_F(ErrorLogTest, AppendsLinesInCp1252WithCrLf)
{
    kdAppendToLog({QString(), QStringLiteral("Problème à 10 €")}, path());
    kdAppendToLog({QStringLiteral("suite")}, path());
    EXPECT_EQ(testsupport::readAll(path()), QByteArray("\r\nProbl\xe8me \xe0 10 \x80\r\nsuite\r\n"));
}

TEST_F(ErrorLogTest, TrimsAboveTheLimitToTheNextEntry)
{
    // 2 500 entries of 4 lines: 10 000 lines, about 520 KB.
    testsupport::writeAll(path(), entries(2500, 142));
    ASSERT_EQ(QFileInfo(path()).size() / 1024, 520);
    kdAppendToLog({QString(), QStringLiteral("dernier")}, path());

    const QByteArray after = testsupport::readAll(path());
    // 10 002 lines: the first 1 000 go (250 entries), the next line is empty.
    EXPECT_TRUE(after.startsWith("\r\n" + QByteArray::number(250).rightJustified(142, '0') + "\r\n"));
    EXPECT_TRUE(after.endsWith("\r\n\r\ndernier\r\n"));
    EXPECT_EQ(after.size(), entries(2500, 142).size() - entries(250, 142).size() + 11);
}

TEST_F(ErrorLogTest, TrimKeepsDroppingUntilAnEmptyLine)
{
    // 15 lines: 1 goes, then lines up to the empty one.
    QByteArray content = "a\r\nb\r\nc\r\n\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni\r\nj\r\nk\r\nl\r\nm\r\nn\r\n";
    ASSERT_TRUE(kdTrimLogContent(content));
    EXPECT_EQ(content, QByteArray("\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni\r\nj\r\nk\r\nl\r\nm\r\nn\r\n"));

    // No empty line left to stop at: the content is kept.
    QByteArray noEntry = "a\r\nb\r\nc\r\n";
    EXPECT_FALSE(kdTrimLogContent(noEntry));
    EXPECT_EQ(noEntry, QByteArray("a\r\nb\r\nc\r\n"));
}

TEST_F(ErrorLogTest, LimitIsOnWholeKilobytes)
{
    struct Case
    {
        qint64 sizeAfterAppend;
        bool trimmed;
    };
    // The limit is 500 KB: 512 000 bytes is exactly 500, 513 024 is 501.
    const Case cases[] = {{512000, false}, {513023, false}, {513024, true}};
    for (const Case &c : cases) {
        // One long line that is not an entry, so a trim drops it whole.
        const QByteArray tail = "\r\nfin\r\n";
        testsupport::writeAll(path(), QByteArray(c.sizeAfterAppend - tail.size() - 2, 'x') + "\r\n");
        kdAppendToLog({QString(), QStringLiteral("fin")}, path());
        EXPECT_EQ(testsupport::readAll(path()).size() == tail.size(), c.trimmed) << c.sizeAfterAppend;
        if (!c.trimmed) {
            EXPECT_EQ(QFileInfo(path()).size(), c.sizeAfterAppend);
        }
    }
}

TEST_F(ErrorLogTest, TwoWritersLoseNoEntry)
{
    constexpr int perWriter = 300;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    const char tag = child == 0 ? 'c' : 'p';
    for (int i = 0; i < perWriter; ++i) {
        // A small limit makes both copies trim while the other appends.
        kdAppendToLog({QString(), QStringLiteral("%1%2").arg(tag).arg(i, 4, 10, QLatin1Char('0'))}, path(), 4);
    }
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));

    // Whole entries only: every line pair is an empty line and a tag.
    const QList<QByteArray> lines = testsupport::readAll(path()).split('\n');
    ASSERT_GT(lines.size(), 2);
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        EXPECT_EQ(lines[i], QByteArray("\r"));
        EXPECT_EQ(lines[i + 1].size(), 6) << lines[i + 1].constData();
    }
    // The last entries of both writers survive every trim.
    const QByteArray all = testsupport::readAll(path());
    EXPECT_TRUE(all.contains("p0299") || all.contains("c0299"));
    EXPECT_TRUE(all.endsWith("0299\r\n"));
}

// Another program keeps the log locked: the entry is still appended, at
// once, and the trim waits for a later entry.
TEST_F(ErrorLogTest, ALogHeldByAnotherProgramNeverBlocks)
{
    testsupport::writeAll(path(), entries(2500, 142));
    const int other = ::open(QFile::encodeName(path()).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    QElapsedTimer timer;
    timer.start();
    kdAppendToLog({QString(), QStringLiteral("pendant")}, path());
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_EQ(testsupport::readAll(path()), entries(2500, 142) + "\r\npendant\r\n");
    ::close(other);
    kdAppendToLog({QString(), QStringLiteral("apres")}, path());
    EXPECT_LT(QFileInfo(path()).size(), entries(2500, 142).size());
}

TEST_F(ErrorLogTest, UnwritableFileRaisesForTheCallerToSwallow)
{
    EXPECT_THROW(kdAppendToLog({QStringLiteral("x")}, dir.filePath(QStringLiteral("absent/ERRLOG.VEL"))), EKDInfoError);
}

} // namespace
