// Memory and file streams: positions, sizes, reads at the end, and files that
// cannot be made or opened.
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TFileStream.h"
#include "platform/rtl/TMemoryStream.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

QByteArray readAllOf(TStream &s)
{
    s.SetPosition(0);
    QByteArray bytes(s.Size(), '\0');
    s.ReadBuffer(bytes.data(), bytes.size());
    return bytes;
}

} // namespace

TEST(Stream, PositionsAndSizesOnMemoryAndFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::function<std::unique_ptr<TStream>()> makers[] = {
        [] { return std::make_unique<TMemoryStream>(); },
        [&dir] { return std::make_unique<TFileStream>(dir.filePath(QStringLiteral("f.bin")), fmCreate); },
    };
    for (const auto &make : makers) {
        std::unique_ptr<TStream> s = make();
        s->WriteBuffer("abcdef", 6);
        EXPECT_EQ(s->Position(), 6);
        EXPECT_EQ(s->Size(), 6);

        // Before the start: refused, the position stays.
        EXPECT_THROW(s->Seek(-7, soEnd), EStreamError);
        EXPECT_EQ(s->Position(), 6);
        EXPECT_EQ(s->Seek(-2, soCurrent), 4);

        // At the end a read gives 0 bytes; ReadBuffer raises.
        char buf[8] = {};
        s->Seek(0, soEnd);
        EXPECT_EQ(s->Read(buf, 4), 0);
        EXPECT_THROW(s->ReadBuffer(buf, 1), EReadError);
        s->SetPosition(4);
        EXPECT_EQ(s->Read(buf, 8), 2);

        // Past the end, a write fills the gap with zeros.
        EXPECT_EQ(s->Seek(2, soEnd), 8);
        s->WriteBuffer("z", 1);
        EXPECT_EQ(readAllOf(*s), QByteArray("abcdef\0\0z", 9));

        // Smaller then larger: cut, then zeros.
        s->SetSize(3);
        EXPECT_EQ(s->Size(), 3);
        EXPECT_LE(s->Position(), 3);
        s->SetSize(5);
        EXPECT_EQ(readAllOf(*s), QByteArray("abc\0\0", 5));
    }
}

TEST(Stream, FilesThatCannotBeMadeOrOpenedAreNamed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("absent.bin"));
    try {
        TFileStream s(missing, fmOpenRead);
        FAIL() << "opened a missing file";
    } catch (const EFOpenError &e) {
        EXPECT_TRUE(e.Message().contains(missing)) << e.Message().toStdString();
    }
    const QString inMissingFolder = dir.filePath(QStringLiteral("no/such/folder/f.bin"));
    try {
        TFileStream s(inMissingFolder, fmCreate);
        FAIL() << "created a file in a missing folder";
    } catch (const EFCreateError &e) {
        EXPECT_TRUE(e.Message().contains(inMissingFolder)) << e.Message().toStdString();
    }
}

TEST(Stream, ARewriteTruncatesAndMemoryStreamsGoToAndFromFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath(QStringLiteral("f.bin"));
    {
        TFileStream s(name, fmCreate);
        s.WriteBuffer("long content", 12);
    }
    TMemoryStream m;
    m.WriteBuffer("short", 5);
    m.SaveToFile(name);
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("short"));

    TMemoryStream back;
    back.LoadFromFile(name);
    EXPECT_EQ(back.Bytes(), QByteArray("short"));
    EXPECT_EQ(back.Position(), 0);

    // CopyFrom with 0 copies the whole source from its start.
    TMemoryStream copy;
    back.Seek(0, soEnd);
    EXPECT_EQ(copy.CopyFrom(back, 0), 5);
    EXPECT_EQ(copy.Bytes(), QByteArray("short"));
    EXPECT_THROW(copy.CopyFrom(back, 1), EReadError);
}
