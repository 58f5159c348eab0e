// Rich-text helpers: plain text of rich text, and the joining of two rich
// texts that keeps the formatted one's formatting.
#include "kordan/utils/kdRichText.h"

#include "platform/rtf/RtfBookmarkTable.h"
#include "platform/rtf/RtfError.h"
#include "platform/rtf/RtfReader.h"

#include <QMap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

const QString BoldRtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 {\\b Gras} normal\\par}");
const QString CentredRtf = QStringLiteral("{\\rtf1\\ansi\\qc Centr\\'e9\\par}");

TEST(KDRichText, RtfToTextGivesThePlainText)
{
    struct Case { QString in; QString out; };
    const Case cases[] = {
        {BoldRtf, QStringLiteral("Gras normal")},
        {QStringLiteral("{\\rtf1 un\\par deux\\par}"), QStringLiteral("un\r\ndeux")},
        {QStringLiteral("pas du RTF"), QStringLiteral("pas du RTF")},
        {QStringLiteral("{\\rtf1 tronqu\\'e9"), QStringLiteral("tronqué")},
        {QString(), QString()},
    };
    for (const Case &c : cases) {
        QString text = QStringLiteral("avant");
        kdRtfToText(c.in, text);
        EXPECT_EQ(text, c.out) << c.in.toStdString();
    }
    QString text;
    EXPECT_THROW(kdRtfToText(QStringLiteral("{\\rtf1 ") + QString(RtfReader::MaxDepth + 5, u'{'), text), ERtfError);
}

TEST(KDRichText, JoinKeepsTheFormattedSide)
{
    QString joined;
    kdJoinRichText(QStringLiteral("A"), QStringLiteral("B"), joined);
    EXPECT_EQ(joined, QStringLiteral("AB")) << "both plain";

    kdJoinRichText(CentredRtf, QStringLiteral("suite"), joined);
    QTextDocument d;
    kdLoadRichText(d, kdRichTextBytes(joined));
    EXPECT_EQ(kdDocumentText(d), QStringLiteral("Centré\r\nsuite"));
    EXPECT_EQ(d.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    kdJoinRichText(QStringLiteral("avant"), CentredRtf, joined);
    kdLoadRichText(d, kdRichTextBytes(joined));
    EXPECT_EQ(kdDocumentText(d), QStringLiteral("avant\r\nCentré"));
    EXPECT_EQ(d.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft)
        << "the plain text takes a plain paragraph";
    EXPECT_EQ(d.begin().next().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    kdJoinRichText(CentredRtf, BoldRtf, joined);
    kdLoadRichText(d, kdRichTextBytes(joined));
    EXPECT_EQ(kdDocumentText(d), QStringLiteral("Centré\r\nGras normal"));
    QTextCursor c(d.begin().next());
    c.movePosition(QTextCursor::NextCharacter);
    EXPECT_TRUE(c.charFormat().font().bold());
}

TEST(KDRichText, JoinKeepsTheBookmarksOfBothTexts)
{
    // The same segment numbers on both sides, an unclosed bookmark in the
    // first and a name found in both.
    const QString a = QStringLiteral("{\\rtf1 \\qc {\\*\\bkmkstart A}un{\\*\\bkmkstart O}deux\\par}");
    const QString b = QStringLiteral("{\\rtf1 {\\b {\\*\\bkmkstart B}trois{\\*\\bkmkend B} quatre "
                                     "{\\*\\bkmkstart A}cinq{\\*\\bkmkend A}}\\par}");
    QString joined;
    kdJoinRichText(a, b, joined);
    QTextDocument d;
    kdLoadRichText(d, kdRichTextBytes(joined));
    EXPECT_EQ(kdDocumentText(d), QStringLiteral("undeux\r\ntrois quatre cinq"));
    const RtfBookmarkTable table = RtfBookmarkTable::of(d);
    QMap<QString, QStringList> names;
    for (QTextBlock block = d.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            names.insert(it.fragment().text(), table.namesAt(it.fragment().charFormat()));
    const QMap<QString, QStringList> expected = {
        {QStringLiteral("un"), {"A"}},
        {QStringLiteral("deux"), {"A", "O"}},
        {QStringLiteral("trois"), {"B"}},
        {QStringLiteral(" quatre "), {}},
        {QStringLiteral("cinq"), {"A"}},
    };
    EXPECT_EQ(names, expected);
}

} // namespace
