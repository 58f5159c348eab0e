#include "platform/paradox/TableCodePage.h"

#include <gtest/gtest.h>

TEST(TableCodePage, DecodesAndEncodesTheTablesText)
{
    struct Case { int codePage; QByteArray sortOrder; QByteArray bytes; const char *text; };
    const Case cases[] = {
        {850, "", "\x82t\x82", "été"},
        {437, "", "\x9C\xE1", "£ß"},
        {1252, "", "\x80 \xE9\x9C", "€ éœ"},
        {0, "BLROM800", "\xEB\xF8\xBE\xF4", "Š½ƒ¶"}, // HP Roman-8 named by the sort order
        {0, "", "\x82", "é"},                       // no code page: CP850
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.codePage);
        const TableCodePage &page = TableCodePage::forTable(c.codePage, c.sortOrder);
        EXPECT_EQ(page.decode(c.bytes), QString::fromUtf8(c.text));
        EXPECT_EQ(page.encode(QString::fromUtf8(c.text)), c.bytes);
    }
    // A character the code page lacks becomes '?'; a multi-byte page goes through iconv.
    EXPECT_EQ(TableCodePage::forNumber(850).encode(QStringLiteral("a€")), QByteArray("a?"));
    EXPECT_EQ(TableCodePage::forNumber(936).decode(QByteArray("\xD6\xD0\xCE\xC4")), QString::fromUtf8("中文"));
    EXPECT_EQ(TableCodePage::forNumber(936).encode(QString::fromUtf8("中文")), QByteArray("\xD6\xD0\xCE\xC4"));
}

// Whether the bytes decode to the text again: a '?' of the text itself is
// kept, one put for a missing character is a loss.
TEST(TableCodePage, TellsWhetherATextIsKeptWhole)
{
    struct Case { int codePage; const char *text; bool lossless; };
    const Case cases[] = {
        {850, "été ?", true}, {850, "a€", false}, {1252, "a€", true}, {1252, "Ā", false}, {936, "中文", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const TableCodePage &page = TableCodePage::forNumber(c.codePage);
        const QString text = QString::fromUtf8(c.text);
        bool lossless = !c.lossless;
        const QByteArray bytes = page.encode(text, &lossless);
        EXPECT_EQ(lossless, c.lossless);
        // Into a field shorter than the text: the bytes it holds, the length of them all.
        char field[2] = {'#', '#'};
        lossless = !c.lossless;
        EXPECT_EQ(page.encodeInto(text, field, 1, &lossless), bytes.size());
        EXPECT_EQ(lossless, c.lossless);
        EXPECT_EQ(field[0], bytes[0]);
        EXPECT_EQ(field[1], '#');
    }
}

// The character of each byte of a single-byte code page, as iconv gives
// it: a byte the page leaves undefined becomes U+FFFD; a page of more than
// one byte a character has no such list.
TEST(TableCodePage, KnowsEachByteOfASingleBytePage)
{
    struct Case { int codePage; unsigned char byte; char16_t character; };
    const Case cases[] = {
        {1252, 0x80, u'\u20AC'}, {1252, 0x81, u'\uFFFD'}, {1252, 0x9D, u'\uFFFD'}, {1252, 0xFF, u'\u00FF'},
        {850, 0x00, u'\u0000'},  {850, 0x7F, u'\u007F'},  {850, 0xD5, u'\u0131'},  {850, 0xFF, u'\u00A0'},
        {437, 0xE1, u'\u00DF'},  {1253, 0xAA, u'\uFFFD'}, {1251, 0xC0, u'\u0410'}, {-1, 0xBE, u'\u0192'},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.codePage << " byte " << int(c.byte));
        const char16_t *characters = TableCodePage::forNumber(c.codePage).singleByteCharacters();
        ASSERT_NE(characters, nullptr);
        EXPECT_EQ(int(characters[c.byte]), int(c.character));
    }
    EXPECT_EQ(TableCodePage::forNumber(936).singleByteCharacters(), nullptr);
    EXPECT_EQ(TableCodePage::forNumber(932).singleByteCharacters(), nullptr);
}
