#include "platform/rtf/RtfPageSetup.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

QByteArray pagedDocument(const QByteArray &body)
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman Times;}}"
           "{\\colortbl;\\red255\\green0\\blue0;}"
        + body + "}";
}

RtfPageSetup pageSetupOf(const QByteArray &rtf)
{
    QTextDocument d;
    RtfReader::read(rtf, d);
    return RtfPageSetup::of(d);
}

// The header or footer read as a document of its own.
struct HeaderPart
{
    QString text;
    QTextCharFormat firstFormat;
};

HeaderPart headerPartOf(const QByteArray &rtf)
{
    QTextDocument d;
    RtfReader::read(rtf, d);
    QTextBlock block = d.begin();
    return {d.toPlainText(), block.begin().atEnd() ? QTextCharFormat() : block.begin().fragment().charFormat()};
}

} // namespace

TEST(RtfPageSetup, DocumentWithoutPageWordsHoldsNoneAndAnswersTheDefaults)
{
    QTextDocument d;
    RtfReader::read(pagedDocument("texte"), d);
    EXPECT_FALSE(RtfPageSetup::isStoredIn(d));
    const RtfPageSetup page = RtfPageSetup::of(d);
    EXPECT_EQ(page, RtfPageSetup());
    EXPECT_EQ(page.paperWidth, 12240); // US letter, RTF's default
    EXPECT_EQ(page.textWidth(), 12240 - 2 * 1800);
    EXPECT_EQ(page.textHeight(), 15840 - 2 * 1440);
    EXPECT_NE(RtfWriter::write(d).indexOf("texte"), -1);
    EXPECT_EQ(RtfWriter::write(d).indexOf("\\paperw"), -1) << "nothing is added to a document that had none";
}

TEST(RtfPageSetup, ReadsPaperAndMargins)
{
    struct Case
    {
        const char *words;
        RtfPageSetup expected;
        const char *why;
    };
    RtfPageSetup a4;
    a4.paperWidth = 11906;
    a4.paperHeight = 16838;
    a4.marginLeft = 1134;
    a4.marginRight = 1134;
    a4.marginTop = 1417;
    a4.marginBottom = 1417;
    RtfPageSetup sections = a4;
    sections.marginLeft = 567;
    RtfPageSetup zeroPaper;
    zeroPaper.marginTop = 0;
    RtfPageSetup huge;
    huge.paperHeight = 31680;
    RtfPageSetup distances;
    distances.headerY = 360;
    distances.footerY = 500;
    const Case cases[] = {
        {"\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1417\\margb1417", a4, "document words"},
        {"\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1417\\margb1417\\sectd\\marglsxn567", sections,
         "the section's own word wins, as it comes later"},
        {"\\paperw0\\margt0", zeroPaper, "a paper of nothing keeps the default, a margin of nothing is none"},
        {"\\paperh99999999", huge, "bounded to the widest paper there is"},
        {"\\headery360\\footery500", distances, "header and footer distances"},
    };
    for (const Case &c : cases) {
        const RtfPageSetup page = pageSetupOf(pagedDocument(QByteArray(c.words) + " texte"));
        EXPECT_EQ(page, c.expected) << c.why;
    }
}

TEST(RtfPageSetup, KeepsOneHeaderAndOneFooterOutOfTheText)
{
    QTextDocument d;
    RtfReader::read(pagedDocument("\\margl1000{\\headerl gauche\\par}{\\header {\\f1\\b Ent\\'eate}\\par}"
                             "{\\headerf premi\\'e8re\\par}{\\footer\\pard\\qc Pied {\\cf1 rouge}\\par}"
                             "{\\footer second pied\\par}Corps"),
                    d);
    EXPECT_EQ(d.toPlainText(), "Corps");
    const RtfPageSetup page = RtfPageSetup::of(d);
    EXPECT_EQ(page.marginLeft, 1000);

    const HeaderPart header = headerPartOf(page.header);
    EXPECT_EQ(header.text, QString::fromUtf8("Entête")) << "left-hand and first-page headers are left out";
    EXPECT_EQ(header.firstFormat.fontWeight(), QFont::Bold);
    EXPECT_EQ(header.firstFormat.fontFamilies().toStringList(), QStringList{"Times"})
        << "the header reads the document's font table";

    QTextDocument footer;
    RtfReader::read(page.footer, footer);
    EXPECT_EQ(footer.toPlainText(), "Pied rouge") << "the first footer counts";
    EXPECT_EQ(footer.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

TEST(RtfPageSetup, WriterWritesThemBack)
{
    QTextDocument d;
    RtfReader::read(pagedDocument("\\paperw11906\\paperh16838\\margl567\\margb2000{\\header {\\b T\\'eate}\\par}"
                             "{\\footer {\\cf1 Pied}\\par}{\\*\\bkmkstart B}Co{\\*\\bkmkend B}rps"),
                    d);
    const QByteArray written = RtfWriter::write(d);
    QTextDocument again;
    RtfReader::read(written, again);
    EXPECT_EQ(again.toPlainText(), "Corps");
    const RtfPageSetup first = RtfPageSetup::of(d);
    const RtfPageSetup second = RtfPageSetup::of(again);
    EXPECT_EQ(second.paperWidth, 11906);
    EXPECT_EQ(second.marginLeft, 567);
    EXPECT_EQ(second.marginBottom, 2000);
    EXPECT_EQ(second.marginRight, first.marginRight);
    const HeaderPart header = headerPartOf(second.header);
    EXPECT_EQ(header.text, QString::fromUtf8("Tête"));
    EXPECT_EQ(header.firstFormat.fontWeight(), QFont::Bold);
    EXPECT_EQ(headerPartOf(second.footer).firstFormat.foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(RtfWriter::write(again), written) << "writing is stable";
}

TEST(RtfPageSetup, StoredByHandIsWritten)
{
    QTextDocument d;
    d.setPlainText("texte");
    RtfPageSetup page;
    page.paperWidth = 16838;
    page.paperHeight = 11906;
    page.footer = pagedDocument("{\\i bas}\\par");
    page.storeIn(d);
    QTextDocument again;
    RtfReader::read(RtfWriter::write(d), again);
    EXPECT_EQ(RtfPageSetup::of(again).paperWidth, 16838);
    EXPECT_EQ(headerPartOf(RtfPageSetup::of(again).footer).text, "bas");
    EXPECT_TRUE(RtfPageSetup::of(again).header.isEmpty());
}

TEST(RtfPageSetup, TruncatedHeaderIsNoHeader)
{
    QTextDocument d;
    RtfReader::read("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\paperw10000{\\header en-t\\'eate coup\\'e9", d);
    const RtfPageSetup page = RtfPageSetup::of(d);
    EXPECT_EQ(page.paperWidth, 10000);
    EXPECT_TRUE(page.header.isEmpty());
    EXPECT_EQ(d.toPlainText(), "");
}
