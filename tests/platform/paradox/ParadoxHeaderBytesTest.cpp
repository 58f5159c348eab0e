// What is read of a file to learn its header: the header as long as it
// says it is, never past 64 KB, and the whole of a file too short to say.
#include "platform/paradox/ParadoxHeader.h"

#include <QBuffer>
#include <gtest/gtest.h>

TEST(ParadoxHeaderBytes, ReadsTheHeaderAsLongAsItSays)
{
    struct Case { int fileSize; int headerSize; int read; const char *why; };
    const Case cases[] = {
        {0x30000, 0x800, 0x800, "the usual 2 KB header of a large table"},
        {0x30000, 0xF000, 0xF000, ""},
        {0x30000, 0xFFFF, 0xFFFF, "the largest a header can say"},
        {0x30000, 0x20, 0x78, "a header size too small to be sound: the fixed part all the same"},
        {0x900, 0x1000, 0x900, "a header longer than its file: the file"},
        {0x50, 0x800, 0x50, "a file shorter than the fixed part: all of it"},
        {0, 0, 0, "an empty file"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        QByteArray file(c.fileSize, '\0');
        for (int i = 0; i < c.fileSize; ++i)
            file[i] = char(i * 7);
        if (c.fileSize >= 4) {
            file[2] = char(c.headerSize & 0xFF);
            file[3] = char(c.headerSize >> 8);
        }
        QBuffer device(&file);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        EXPECT_EQ(readParadoxHeaderBytes(device), file.left(c.read));
    }
}
