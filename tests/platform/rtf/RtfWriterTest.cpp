/*
 * Tests the RTF writer mostly through the reader. Short bodies wrapped by document(), and whole
 * sample files, go through expectRoundTrip(), which reads, writes and reads again, then compares
 * dumps and bytes. Two further tests start from documents built with QTextCursor: one pins the
 * exact bytes written, the other checks text and formats after reading back.
 */
#include "RtfTestSupport.h"

#include "platform/rtf/RtfFormat.h"
#include "platform/rtf/RtfPlainText.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <gtest/gtest.h>

namespace {

// Bodies rely on this header: \f0 and \f1 are the fonts, and colour 1 is red and 2 green, since
// the bare semicolon takes index 0. A body that uses a further font or colour needs its entry
// added here.
QByteArray document(const QByteArray &body)
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
           "{\\f1\\froman\\fcharset238 Times;}}"
           "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}"
        + body + "}";
}

// Reads rtf, writes it, reads the result: both documents must be the same,
// and writing the second gives the same RTF again.
void expectRoundTrip(const QByteArray &source)
{
    QTextDocument first;
    RtfReader::read(source, first);
    const QByteArray written = RtfWriter::write(first);
    QTextDocument second;
    RtfReader::read(written, second);
    // Both sides have been through the reader, so this compares what it understood of source;
    // anything it ignores there is absent from both dumps. The message shows the two RTF texts to
    // tell which step changed something.
    EXPECT_EQ(rtftest::dump(second).toStdString(), rtftest::dump(first).toStdString())
        << source.constData() << "\n---\n" << written.constData();
    EXPECT_EQ(RtfWriter::write(second), written);
}

} // namespace

TEST(RtfWriter, RoundTripKeepsEachFeature)
{
    const char *bodies[] = {
        "plain text",
        "\\'80 \\'e9 \\u8805? \\u-10179?\\u-8704? \\\\ \\{ \\}",
        "a\\~b\\-c\\_d\\tab e\\line f",
        "{\\b gras}{\\i italique}{\\ul soulign\\'e9}{\\uld pointill\\'e9}{\\ulwave vague}{\\strike barr\\'e9}",
        "{\\f1\\fs17 petit}{\\fs48 grand}",
        "{\\cf1 rouge}{\\highlight2 fond}{\\cf2\\highlight1 les deux}",
        "x{\\super 2} H{\\sub 2}O {\\caps cap}{\\scaps petites}",
        "\\qc centre\\par\\pard\\qr droite\\par\\pard\\qj justifi\\'e9\\par\\pard gauche",
        "\\li720\\ri360\\fi-360\\sb120\\sa240 retraits",
        "\\sl360\\slmult1 un et demi\\par\\pard\\sl-300\\slmult0 exact\\par\\pard\\sl280\\slmult0 au moins",
        "\\tx1440\\tqr\\tx5760\\tqc\\tx7000\\tqdec\\tx8000 a\\tab b\\tab c\\tab 1,5",
        "avant\\page apr\\'e8s\\par\\pard\\pagebb nouvelle page",
        "a\\par\\par\\par b",
        "{\\field{\\*\\fldinst MERGEFIELD IF_Lignes.Prix}{\\fldrslt {\\b 12,50}{\\i  \\'80}}} suite",
        "{\\field{\\*\\fldinst A}{\\fldrslt x}}{\\field{\\*\\fldinst A}{\\fldrslt y}}",
        "{\\field{\\*\\fldinst HYPERLINK \"C:\\\\\\\\doc\\{1\\}.rtf\"}{\\fldrslt lien}}",
        "a{\\*\\bkmkstart B1}bc{\\*\\bkmkstart B2}d{\\*\\bkmkend B1}e{\\*\\bkmkend B2}f",
        "{\\*\\bkmkstart P}{\\*\\bkmkend P}g\\par h{\\*\\bkmkstart E}{\\*\\bkmkend E}\\par i",
        "{\\*\\bkmkstart A}a{\\*\\bkmkstart B}b{\\*\\bkmkstart C}c{\\*\\bkmkend A}d\\par {\\*\\bkmkend C}e f",
        "{\\*\\bkmkstart A}a{\\*\\bkmkend A}b{\\*\\bkmkstart A}c{\\*\\bkmkstart P}{\\*\\bkmkend P}d",
        "\\trowd\\trgaph70\\trleft-70\\clbrdrt\\brdrs\\cellx2000\\cellx6000"
        "\\intbl {\\b a}\\cell b\\par c\\cell\\row\\trowd\\cellx6000\\intbl all\\cell\\row\\pard apr\\'e8s",
        "avant\\par\\trowd\\clcbpat2\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row",
        "{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}un\\par deux\\par\\pard{\\*\\pn\\pnlvlbody\\pnucrm}I\\par II\\par\\pard fin",
        "\\trowd\\cellx1000\\intbl a\\cell\\row\\pard\\par\\trowd\\cellx2000\\intbl b\\cell\\row\\pard fin",
    };
    // Each body gets fresh documents, and EXPECT checks do not stop the loop, so one run reports
    // every body that differs.
    for (const char *body : bodies)
        expectRoundTrip(document(body));
}

TEST(RtfWriter, RoundTripOfWordProcessorSamples)
{
    for (const char *name : {"editor.rtf", "processor.rtf"})
        expectRoundTrip(rtftest::sample(name));
}

TEST(RtfWriter, WritesSevenBitTextInCodePage1252)
{
    QTextDocument d;
    QTextCursor c(&d);
    c.insertText(QStringLiteral("é€≥{\\}"));
    EXPECT_EQ(RtfWriter::write(d),
              "{\\rtf1\\ansi\\ansicpg1252\\uc1{\\fonttbl}\n{\\colortbl ;}\n"
              "\\pard{\\'e9\\'80\\u8805?\\{\\\\\\}}\\par\n}");
}

TEST(RtfWriter, DocumentBuiltInCodeReadsBack)
{
    QTextDocument d;
    QTextCursor c(&d);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setLineHeight(200, QTextBlockFormat::ProportionalHeight);
    c.setBlockFormat(centred);
    QTextCharFormat bold;
    bold.setFontFamilies({"Arial"});
    bold.setFontPointSize(11);
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(QColor(0, 0, 255));
    c.insertText("Titre", bold);
    // Explicit empty formats are needed because insertBlock() without arguments would carry the
    // centring and the bold font into the next paragraph.
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    QTextCharFormat field;
    // The instruction property is the only thing set to mark this text as a field; no field id is
    // given.
    field.setProperty(rtf::FieldInstruction, QStringLiteral("MERGEFIELD UF_Nom"));
    c.insertText("Dupont", field);
    QTextTable *table = c.insertTable(2, 2);
    table->cellAt(0, 0).firstCursorPosition().insertText("a");
    table->cellAt(1, 1).firstCursorPosition().insertText("d");

    QTextDocument back;
    RtfReader::read(RtfWriter::write(d), back);
    // Cells are separated by a tab and rows by a line end, and empty cells keep their tab: the
    // first row gives a and a tab, the second a tab and d.
    EXPECT_EQ(RtfPlainText::fromDocument(back), QStringLiteral("Titre\r\nDupont\r\na\t\r\n\td"));
    const QTextBlock title = back.begin();
    // The mask drops the vertical bits, so only the horizontal alignment is compared.
    EXPECT_EQ(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(title.blockFormat().lineHeight(), 200.0);
    const QTextCharFormat f = title.begin().fragment().charFormat();
    EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{"Arial"});
    // RTF counts font sizes in half points, so 11 points is 22 there and comes back exactly.
    EXPECT_EQ(f.fontPointSize(), 11.0);
    EXPECT_EQ(f.fontWeight(), QFont::Bold);
    EXPECT_EQ(f.foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(title.next().begin().fragment().charFormat().stringProperty(rtf::FieldInstruction),
              "MERGEFIELD UF_Nom");
}
