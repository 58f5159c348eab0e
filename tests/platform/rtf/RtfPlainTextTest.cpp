#include "RtfTestSupport.h"

#include "platform/rtf/RtfError.h"
#include "platform/rtf/RtfPlainText.h"
#include "platform/rtf/RtfReader.h"

#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

QByteArray rtf(const QByteArray &body)
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}" + body + "}";
}

} // namespace

TEST(RtfPlainText, TextOfEachConstruct)
{
    struct Case { const char *body; QString text; };
    const Case cases[] = {
        {"a\\'80b", QStringLiteral("a€b")}, // CP1252, not Latin-1
        {"\\'e9t\\'e9 \\'9c", QStringLiteral("été œ")},
        {"\\u8364?x", QStringLiteral("€x")},
        {"\\uc2\\u8805ab c", QStringLiteral("≥ c")}, // two fallback characters skipped
        {"\\uc0\\u8805 x", QStringLiteral("≥x")},
        {"\\u8805\\'3ex", QStringLiteral("≥x")}, // a hex escape is one fallback character
        {"{\\u8805}?", QStringLiteral("≥?")}, // the group end stops the skipping
        {"\\u-10179?\\u-8704?", QString::fromUtf8("\xF0\x9F\x98\x80")}, // surrogate pair
        {"\\\\ \\{ \\}", QStringLiteral("\\ { }")},
        {"a\\~b\\-c\\_d", QStringLiteral("a\u00A0b\u00ADc\u2011d")},
        {"a\\tab b\\line c", QStringLiteral("a\tb\r\nc")},
        {"\\lquote x\\rquote  \\ldblquote y\\rdblquote \\emdash\\endash\\bullet",
         QStringLiteral("\u2018x\u2019 \u201Cy\u201D\u2014\u2013\u2022")},
        {"a\\par b\\par", QStringLiteral("a\r\nb")}, // a trailing \par opens no paragraph
        {"a\\par\\par", QStringLiteral("a\r\n")},
        {"a\\par\r\n\\par b", QStringLiteral("a\r\n\r\nb")},
        {"{\\*\\unknown hidden {\\b deep}}shown", QStringLiteral("shown")},
        {"{\\stylesheet{\\s1 Titre;}}x", QStringLiteral("x")},
        {"{\\info{\\title T}{\\author A}}x", QStringLiteral("x")},
        {"{\\pict\\pngblip 89504e47}x", QStringLiteral("x")},
        {"{\\header en-t\\'eate\\par}x", QStringLiteral("x")},
        {"x{\\pict\\bin4 }}}}y}z", QStringLiteral("xz")}, // \bin bytes are never read as RTF
        {"{\\colortbl;\\red1\\green2\\blue3;}x", QStringLiteral("x")},
        {"{\\field{\\*\\fldinst MERGEFIELD UF_Nom}{\\fldrslt Dupont}}", QStringLiteral("Dupont")},
        {"{\\*\\bkmkstart b}mot{\\*\\bkmkend b}", QStringLiteral("mot")},
        {"{\\b gras} {\\i it}\\plain  x", QStringLiteral("gras it x")},
        {"\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\par c\\cell\\row\\pard after",
         QStringLiteral("a\tb\r\nc\r\nafter")},
        {"\\trowd\\cellx1000\\intbl a\\cell\\row", QStringLiteral("a")},
        {"before\\page after", QStringLiteral("before\r\nafter")},
        {"a\tb", QStringLiteral("a\tb")}, // a literal tab is a tab
    };
    for (const Case &c : cases)
        EXPECT_EQ(RtfPlainText::fromRtf(rtf(c.body)), c.text) << c.body;
}

TEST(RtfPlainText, TextOfWordProcessorSamples)
{
    EXPECT_EQ(RtfPlainText::fromRtf(rtftest::sample("editor.rtf")),
              QStringLiteral("Facture\r\n"
                             "Montant : 1\u00A0234,50 € TTC\r\n"
                             "Code\tTaux\tFin\r\n"
                             "souligné barré x2 H2O surligné\r\n"
                             "Fin\r\nligne\r\n"
                             "Suite \u00B7"));
    EXPECT_EQ(RtfPlainText::fromRtf(rtftest::sample("processor.rtf")),
              QStringLiteral("Cher «UF_Nom»,\r\n"
                             "Total : lien\r\n"
                             "€ et ≥ fin\r\n"
                             "Code\tLibellé\r\n"
                             "A\tTaux normal\r\nsur deux lignes\r\n"
                             "Puce\r\n"
                             "Fin."));
}

TEST(RtfPlainText, RefusesTextThatIsNotRtf)
{
    for (const char *text : {"", "bonjour", "{\\rt", "{\\ansi x}"}) {
        try {
            RtfPlainText::fromRtf(text);
            ADD_FAILURE() << text;
        } catch (const ERtfError &e) {
            EXPECT_TRUE(e.InheritsFrom(QStringLiteral("Exception")));
            EXPECT_EQ(e.Message(), QStringLiteral("Le texte n'est pas au format RTF"));
        }
    }
}

TEST(RtfPlainText, EachCharacterKnowsItsDocumentPosition)
{
    const char *bodies[] = {
        "un\\par deux\\line trois",
        "{\\pict\\pngblip 89504e47}x\\par\\par y",
        "\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\par c\\cell\\row"
        "\\trowd\\cellx1000\\cellx2000\\intbl d\\cell e\\cell\\row\\pard after",
    };
    for (const char *body : bodies) {
        SCOPED_TRACE(body);
        QTextDocument document;
        RtfReader::read(rtf(body), document);
        QList<int> positions;
        const QString text = RtfPlainText::fromDocument(document, &positions);
        EXPECT_EQ(text, RtfPlainText::fromDocument(document));
        ASSERT_EQ(positions.size(), text.size());
        for (int i = 0; i < text.size(); ++i) {
            if (i > 0) {
                EXPECT_GE(positions[i], positions[i - 1]) << "in document order, at " << i;
            }
            if (text[i] != u'\r' && text[i] != u'\n' && text[i] != u'\t') {
                EXPECT_EQ(document.characterAt(positions[i]), text[i]) << "at " << i;
            }
        }
    }
}
