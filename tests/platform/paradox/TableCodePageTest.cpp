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
