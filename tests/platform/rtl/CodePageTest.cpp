#include "platform/rtl/CodePage.h"

#include <gtest/gtest.h>

TEST(CodePage, EveryByteRoundTrips)
{
    for (const CodePage *page : {&CodePage::cp1252(), &CodePage::cp850(), &CodePage::cp437()}) {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(static_cast<char>(b));
        const QString text = page->decode(all);
        ASSERT_EQ(text.size(), 256);
        bool lossy = false;
        EXPECT_EQ(page->encode(text, &lossy), all) << page->number();
        EXPECT_FALSE(lossy);
    }
}

TEST(CodePage, KnownCharacters)
{
    struct Case { const CodePage &page; unsigned char byte; char16_t unicode; };
    const Case cases[] = {
        {CodePage::cp1252(), 0x80, u'€'},    // not the C1 control Latin-1 would give
        {CodePage::cp1252(), 0x9C, u'œ'},
        {CodePage::cp1252(), 0xE9, u'é'},
        {CodePage::cp1252(), 0x81, 0x0081},  // undefined byte keeps its value
        {CodePage::cp850(), 0x82, u'é'},
        {CodePage::cp850(), 0xD5, u'ı'},
        {CodePage::cp850(), 0x9C, u'£'},
        {CodePage::cp437(), 0xE1, u'ß'},
        {CodePage::cp437(), 0x9B, u'¢'},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.page.decode(c.byte).unicode(), c.unicode) << c.page.number() << " " << int(c.byte);
        EXPECT_EQ(c.page.encode(QString(QChar(c.unicode))), QByteArray(1, char(c.byte)));
    }
}

TEST(CodePage, CharactersOutsideBecomeQuestionMarkAndAreReported)
{
    struct Case { const CodePage &page; QString text; QByteArray bytes; bool lossy; };
    const Case cases[] = {
        {CodePage::cp1252(), QStringLiteral("Prix 10 €"), QByteArray("Prix 10 \x80"), false},
        {CodePage::cp1252(), QStringLiteral("Ā→x"), QByteArray("??x"), true},
        {CodePage::cp1252(), QStringLiteral("a😀b"), QByteArray("a?b"), true}, // one '?' per character
        {CodePage::cp850(), QStringLiteral("€"), QByteArray("?"), true},
        {CodePage::cp850(), QStringLiteral("Ç"), QByteArray("\x80"), false},
    };
    for (const Case &c : cases) {
        bool lossy = false;
        EXPECT_EQ(c.page.encode(c.text, &lossy), c.bytes) << c.text.toStdString();
        EXPECT_EQ(lossy, c.lossy) << c.text.toStdString();
        EXPECT_EQ(c.page.canEncode(c.text), !c.lossy);
    }
    bool lossy = true; // left as it was when nothing is lost
    CodePage::cp1252().encode(QStringLiteral("abc"), &lossy);
    EXPECT_TRUE(lossy);
}


TEST(CodePage, LongTextsEncodeTheSameWhereverTheirAsciiRunsEnd)
{
    const QString ascii16 = QStringLiteral("0123456789abcdef");
    const QByteArray bytes16 = ascii16.toLatin1();
    struct Case { const char *why; QString text; QByteArray bytes; bool lossy; };
    const Case cases[] = {
        {"two whole blocks of ASCII", ascii16 + ascii16, bytes16 + bytes16, false},
        {"a block, then a short tail", ascii16 + QStringLiteral("xyz"), bytes16 + "xyz", false},
        {"a block holding one character above ASCII", QStringLiteral("0123456789abcdé") + ascii16,
         QByteArray("0123456789abcd\xE9") + bytes16, false},
        {"a pair after a block: one '?', the text one byte shorter", ascii16 + QStringLiteral("😀") + ascii16,
         bytes16 + "?" + bytes16, true},
        {"a pair inside the first block", QStringLiteral("ab😀") + ascii16, QByteArray("ab?") + bytes16, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        bool lossy = false;
        EXPECT_EQ(CodePage::cp1252().encode(c.text, &lossy), c.bytes);
        EXPECT_EQ(lossy, c.lossy);
        QByteArray into(c.text.size(), '\0');
        EXPECT_EQ(CodePage::cp1252().encodeInto(c.text, into.data()), c.bytes.size());
        EXPECT_EQ(into.left(c.bytes.size()), c.bytes);
    }
}
