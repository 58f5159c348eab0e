#include "RtfTestSupport.h"

#include "platform/rtf/RtfBookmarkTable.h"
#include "platform/rtf/RtfError.h"
#include "platform/rtf/RtfFormat.h"
#include "platform/rtf/RtfPlainText.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

#include <QRandomGenerator>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The fragment whose text starts with text.
QTextCharFormat formatOf(const QTextDocument &document, const QString &text)
{
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().text().startsWith(text))
                return it.fragment().charFormat();
        }
    }
    ADD_FAILURE() << "no fragment " << text.toStdString();
    return QTextCharFormat();
}

QTextBlockFormat blockOf(const QTextDocument &document, const QString &text)
{
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        if (b.text().startsWith(text))
            return b.blockFormat();
    }
    ADD_FAILURE() << "no block " << text.toStdString();
    return QTextBlockFormat();
}

QTextTable *firstTable(const QTextDocument &document)
{
    for (QTextFrame *f : document.rootFrame()->childFrames()) {
        if (auto *t = qobject_cast<QTextTable *>(f))
            return t;
    }
    return nullptr;
}

QString cellText(QTextTable *table, int row, int column)
{
    const QTextTableCell cell = table->cellAt(row, column);
    QTextCursor c = cell.firstCursorPosition();
    c.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return c.selectedText();
}

// The text's top-level pieces: a paragraph's text, a table as
// "[rows x columns: cell|cell / cell...]" with "+n" after a cell spanning n
// more columns.
QString structureOf(const QTextDocument &document)
{
    QStringList pieces;
    for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        auto *table = qobject_cast<QTextTable *>(it.currentFrame());
        if (!table) {
            if (!it.currentBlock().text().isEmpty())
                pieces += it.currentBlock().text();
            continue;
        }
        QStringList rows;
        for (int r = 0; r < table->rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < table->columns();) {
                const QTextTableCell cell = table->cellAt(r, c);
                cells += cellText(table, r, c) + (cell.columnSpan() > 1 ? QStringLiteral("+%1").arg(cell.columnSpan() - 1) : QString());
                c += qMax(1, cell.columnSpan());
            }
            rows += cells.join(u'|');
        }
        pieces += QStringLiteral("[%1x%2: %3]").arg(table->rows()).arg(table->columns()).arg(rows.join(QStringLiteral(" / ")));
    }
    return pieces.join(u' ');
}

} // namespace

TEST(RtfReader, CharacterFormatsOfEditorSample)
{
    QTextDocument d;
    RtfReader::read(rtftest::sample("editor.rtf"), d);

    const QTextCharFormat title = formatOf(d, "Facture");
    EXPECT_EQ(title.fontFamilies().toStringList(), QStringList{"Arial"});
    EXPECT_EQ(title.fontStyleHint(), QFont::SansSerif);
    EXPECT_EQ(title.fontPointSize(), 14.0); // \fs28 is in half-points
    EXPECT_EQ(title.fontWeight(), QFont::Bold);

    const QTextCharFormat amount = formatOf(d, "Montant");
    EXPECT_EQ(amount.fontPointSize(), 10.0);
    EXPECT_FALSE(amount.hasProperty(QTextFormat::FontWeight));
    EXPECT_TRUE(formatOf(d, "TTC").fontItalic());

    const QTextCharFormat underlined = formatOf(d, "soulign");
    EXPECT_EQ(underlined.underlineStyle(), QTextCharFormat::SingleUnderline);
    EXPECT_EQ(underlined.foreground().color(), QColor(255, 0, 0));
    const QTextCharFormat after = formatOf(d, " ");
    EXPECT_FALSE(after.hasProperty(QTextFormat::ForegroundBrush)) << "\\cf0 is the automatic colour";
    EXPECT_TRUE(formatOf(d, "barr").fontStrikeOut());
    EXPECT_EQ(formatOf(d, "surlign").background().color(), QColor(255, 255, 0));

    QTextBlock b = d.begin().next().next().next(); // "souligné barré x2 H2O ..."
    QStringList superscripts, subscripts;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (f.charFormat().verticalAlignment() == QTextCharFormat::AlignSuperScript) superscripts << f.text();
        if (f.charFormat().verticalAlignment() == QTextCharFormat::AlignSubScript) subscripts << f.text();
    }
    EXPECT_EQ(superscripts, QStringList{"2"});
    EXPECT_EQ(subscripts, QStringList{"2"});

    const QTextCharFormat serif = formatOf(d, "Fin");
    EXPECT_EQ(serif.fontFamilies().toStringList(), QStringList{"Times New Roman"});
    EXPECT_EQ(serif.fontPointSize(), 12.0);
    const QTextCharFormat symbol = formatOf(d, "\u00B7");
    EXPECT_EQ(symbol.fontFamilies().toStringList(), QStringList{"Symbol"});
    EXPECT_EQ(symbol.intProperty(rtf::FontCharset), 2);
}

TEST(RtfReader, ParagraphFormatsOfEditorSample)
{
    QTextDocument d;
    RtfReader::read(rtftest::sample("editor.rtf"), d);

    const QTextBlockFormat title = blockOf(d, "Facture");
    EXPECT_EQ(title.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(title.lineHeightType(), QTextBlockFormat::ProportionalHeight);
    EXPECT_EQ(title.lineHeight(), 150.0); // \sl360\slmult1: 1.5 lines

    // Twips to pixels at 96 per inch: 15 twips a pixel.
    const QTextBlockFormat amount = blockOf(d, "Montant");
    EXPECT_EQ(amount.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft) << "\\pard resets the alignment";
    EXPECT_EQ(amount.leftMargin(), 48.0);
    EXPECT_EQ(amount.rightMargin(), 24.0);
    EXPECT_EQ(amount.textIndent(), -24.0);
    EXPECT_EQ(amount.topMargin(), 8.0);
    EXPECT_EQ(amount.bottomMargin(), 16.0);
    EXPECT_FALSE(amount.hasProperty(QTextFormat::LineHeightType));

    const QList<QTextOption::Tab> tabs = blockOf(d, "Code").tabPositions();
    ASSERT_EQ(tabs.size(), 3);
    EXPECT_EQ(tabs[0].position, 96.0);
    EXPECT_EQ(tabs[0].type, QTextOption::LeftTab);
    EXPECT_EQ(tabs[1].position, 384.0);
    EXPECT_EQ(tabs[1].type, QTextOption::RightTab);
    EXPECT_EQ(tabs[2].type, QTextOption::CenterTab);

    const QTextBlockFormat exact = blockOf(d, "soulign");
    EXPECT_EQ(exact.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(exact.lineHeightType(), QTextBlockFormat::FixedHeight); // negative \sl: exactly
    EXPECT_EQ(exact.lineHeight(), 20.0);

    const QTextBlockFormat atLeast = blockOf(d, "Fin");
    EXPECT_EQ(atLeast.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    EXPECT_EQ(atLeast.lineHeightType(), QTextBlockFormat::MinimumHeight);
    EXPECT_FALSE(atLeast.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    EXPECT_TRUE(blockOf(d, "Suite").pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    EXPECT_EQ(blockOf(d, "Suite").alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify)
        << "\\page keeps the paragraph's properties";
}

TEST(RtfReader, TablesOfProcessorSample)
{
    QTextDocument d;
    RtfReader::read(rtftest::sample("processor.rtf"), d);
    QTextTable *table = firstTable(d);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 2);
    EXPECT_EQ(cellText(table, 0, 0), "Code");
    EXPECT_EQ(cellText(table, 0, 1), "Libellé");
    EXPECT_EQ(cellText(table, 1, 1), QStringLiteral("Taux normal\u2029sur deux lignes"));
    EXPECT_EQ(table->cellAt(0, 0).format().intProperty(rtf::CellWidth), 2070) << "from \\trleft-70 to 2000";
    EXPECT_EQ(table->cellAt(0, 1).format().intProperty(rtf::CellWidth), 4000);
    EXPECT_EQ(table->format().intProperty(rtf::RowLeft), -70);
    EXPECT_EQ(table->format().border(), 1.0);
    EXPECT_EQ(table->format().columnWidthConstraints().value(0), QTextLength(QTextLength::FixedLength, 138));
    EXPECT_EQ(formatOf(d, "Code").fontWeight(), QFont::Bold);
}

TEST(RtfReader, RowsWithFewerCellsSpanTheRest)
{
    QTextDocument d;
    RtfReader::read("{\\rtf1 \\trowd\\cellx1000\\cellx2000\\cellx3000\\intbl a\\cell b\\cell c\\cell\\row"
                    "\\trowd\\cellx3000\\intbl all\\cell\\row"
                    "\\trowd\\cellx1000\\cellx2000\\intbl x\\cell y\\cell\\row}",
                    d);
    QTextTable *table = firstTable(d);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rows(), 3);
    EXPECT_EQ(table->columns(), 3);
    EXPECT_EQ(table->cellAt(1, 0).columnSpan(), 3);
    EXPECT_EQ(cellText(table, 1, 0), "all");
    EXPECT_EQ(table->cellAt(1, 0).format().intProperty(rtf::CellWidth), 3000);
    EXPECT_EQ(table->cellAt(2, 1).columnSpan(), 2);
    EXPECT_EQ(cellText(table, 2, 1), "y");

    // The row definition may come only after the row's cells.
    RtfReader::read("{\\rtf1 \\intbl a\\cell b\\cell\\trowd\\cellx500\\cellx1500\\row}", d);
    table = firstTable(d);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->columns(), 2);
    EXPECT_EQ(table->cellAt(0, 0).format().intProperty(rtf::CellWidth), 500);
    EXPECT_EQ(table->cellAt(0, 1).format().intProperty(rtf::CellWidth), 1000);

    // Cell shading is a colour table index given before the cell's \\cellx.
    RtfReader::read("{\\rtf1 {\\colortbl;\\red255\\green255\\blue255;}\\trowd\\cellx500\\clcbpat1\\cellx900"
                    "\\intbl a\\cell b\\cell\\row}",
                    d);
    table = firstTable(d);
    ASSERT_TRUE(table);
    EXPECT_FALSE(table->cellAt(0, 0).format().hasProperty(QTextFormat::BackgroundBrush));
    EXPECT_EQ(table->cellAt(0, 1).format().background().color(), QColor(Qt::white));
}

TEST(RtfReader, FieldsKeepResultAndInstruction)
{
    QTextDocument d;
    RtfReader::read(rtftest::sample("processor.rtf"), d);
    const QTextCharFormat merge = formatOf(d, "«UF_Nom»");
    EXPECT_EQ(merge.stringProperty(rtf::FieldInstruction), "MERGEFIELD UF_Nom");
    const QTextCharFormat link = formatOf(d, "lien");
    EXPECT_EQ(link.stringProperty(rtf::FieldInstruction), "HYPERLINK \"http://example.org/\"");
    EXPECT_EQ(link.underlineStyle(), QTextCharFormat::SingleUnderline);
    EXPECT_NE(link.intProperty(rtf::FieldId), merge.intProperty(rtf::FieldId));
    EXPECT_FALSE(formatOf(d, ",").hasProperty(rtf::FieldInstruction));

    // A field inside a field result belongs to the inner field only.
    RtfReader::read("{\\rtf1 {\\field{\\*\\fldinst IF}{\\fldrslt a{\\field{\\*\\fldinst {MERGE}FIELD x}"
                    "{\\fldrslt b}}c}}}",
                    d);
    EXPECT_EQ(formatOf(d, "a").stringProperty(rtf::FieldInstruction), "IF");
    EXPECT_EQ(formatOf(d, "b").stringProperty(rtf::FieldInstruction), "MERGEFIELD x");
    EXPECT_EQ(formatOf(d, "c").stringProperty(rtf::FieldInstruction), "IF");
}

TEST(RtfReader, BookmarksSpanTheirText)
{
    QTextDocument d;
    RtfReader::read("{\\rtf1 a{\\*\\bkmkstart B1}bc{\\*\\bkmkstart B2}d{\\*\\bkmkend B1}e{\\*\\bkmkend B2}f"
                    "{\\*\\bkmkstart P}{\\*\\bkmkend P}g{\\*\\bkmkend Z}\\par h{\\*\\bkmkstart E}{\\*\\bkmkend E}\\par}",
                    d);
    RtfBookmarkTable table = RtfBookmarkTable::of(d);
    const auto names = [&](const char *text) { return table.namesAt(formatOf(d, text)); };
    EXPECT_TRUE(names("a").isEmpty());
    EXPECT_EQ(names("bc"), QStringList{"B1"});
    EXPECT_EQ(names("d"), QStringList({"B1", "B2"}));
    EXPECT_EQ(names("e"), QStringList{"B2"});
    EXPECT_TRUE(names("f").isEmpty());
    const QTextCharFormat point = formatOf(d, "g");
    EXPECT_EQ(point.property(rtf::PointBookmarks).toStringList(), QStringList{"P"});
    EXPECT_TRUE(table.namesAt(point).isEmpty()) << "a point spans no text";
    EXPECT_EQ(blockOf(d, "h").property(rtf::TrailingBookmarks).toStringList(), QStringList{"E"});

    // Nested, closed out of order, and never closed (B runs to the end);
    // across a paragraph too.
    RtfReader::read("{\\rtf1 {\\*\\bkmkstart A}a{\\*\\bkmkstart B}b{\\*\\bkmkstart C}c{\\*\\bkmkend A}d\\par "
                    "{\\*\\bkmkend C}e{\\*\\bkmkstart A}f}",
                    d);
    table = RtfBookmarkTable::of(d);
    EXPECT_EQ(names("a"), QStringList{"A"});
    EXPECT_EQ(names("b"), QStringList({"A", "B"}));
    EXPECT_EQ(names("c"), QStringList({"A", "B", "C"}));
    EXPECT_EQ(names("d"), QStringList({"B", "C"}));
    EXPECT_EQ(names("e"), QStringList{"B"});
    EXPECT_EQ(names("f"), QStringList({"B", "A"})) << "A opened again";

    // A copy keeps the table; a new reading replaces it.
    const std::unique_ptr<QTextDocument> copy(d.clone());
    EXPECT_EQ(RtfBookmarkTable::of(*copy).namesAt(formatOf(*copy, "c")), QStringList({"A", "B", "C"}));
    RtfReader::read("{\\rtf1 x}", d);
    EXPECT_TRUE(RtfBookmarkTable::of(d).spans.isEmpty());
}

TEST(RtfReader, BulletsAndNumberingBecomeLists)
{
    struct Case { const char *name; QByteArray rtf; QTextListFormat::Style style; };
    const Case cases[] = {
        {"bullets",
         "{\\rtf1 \\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}"
         "\\fi-720\\li720 un\\par{\\pntext\\f1\\'B7\\tab}deux\\par\\pard fin}",
         QTextListFormat::ListDisc},
        {"numbering",
         "{\\rtf1 \\pard{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnstart1{\\pntxta .}}"
         "un\\par{\\pntext 2.\\tab}deux\\par\\pard fin}",
         QTextListFormat::ListDecimal},
        {"list table",
         "{\\rtf1 {\\*\\listtable{\\list{\\listlevel\\levelnfc4{\\leveltext\\'02\\'00.;}}"
         "{\\listlevel\\levelnfc0}\\listid7}}{\\*\\listoverridetable{\\listoverride\\listid7\\ls2}}"
         "\\pard{\\listtext a.\\tab}\\ls2 un\\par{\\listtext b.\\tab}deux\\par\\pard fin}",
         QTextListFormat::ListLowerAlpha},
    };
    for (const Case &c : cases) {
        QTextDocument d;
        RtfReader::read(c.rtf, d);
        EXPECT_EQ(RtfPlainText::fromDocument(d), "un\r\ndeux\r\nfin") << c.name;
        const QTextBlock first = d.begin();
        ASSERT_TRUE(first.textList()) << c.name;
        EXPECT_EQ(first.textList()->format().style(), c.style) << c.name;
        EXPECT_EQ(first.next().textList(), first.textList()) << c.name;
        EXPECT_FALSE(first.next().next().textList()) << c.name;
    }
    QTextDocument d;
    RtfReader::read(rtftest::sample("processor.rtf"), d);
    const QTextBlock puce = d.findBlock(d.find("Puce").position());
    ASSERT_TRUE(puce.textList());
    EXPECT_EQ(puce.textList()->format().style(), QTextListFormat::ListDisc);

    // Long runs of bullets or numbers: every paragraph keeps its marker, and
    // numbers go on counting.
    QByteArray many = "{\\rtf1 ";
    for (int i = 0; i < 300; ++i)
        many += "\\pard{\\*\\pn\\pnlvlblt}b\\par ";
    for (int i = 0; i < 300; ++i)
        many += "\\pard{\\*\\pn\\pnlvlbody\\pndec}n\\par ";
    RtfReader::read(many + "}", d);
    int bullets = 0;
    QTextBlock last;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        if (b.textList() && b.textList()->format().style() == QTextListFormat::ListDisc)
            ++bullets;
        if (b.textList())
            last = b;
    }
    EXPECT_EQ(bullets, 300);
    ASSERT_TRUE(last.isValid());
    EXPECT_EQ(last.textList()->itemText(last), QStringLiteral("300."));
}

TEST(RtfReader, BadInputGivesAnErrorOrTheTextReadSoFar)
{
    struct Case { QByteArray rtf; QString text; };
    const Case cases[] = {
        {"{\\rtf1 abc{\\b de", "abcde"}, // truncated
        {"{\\rtf1 abc\\", "abc"},
        {"{\\rtf1 a\\'8", "a"},
        {"{\\rtf1 a\\u", "a"},
        {"{\\rtf1 ab}}cd}", "ab"}, // text after the document's group is not the document's
        {"{\\rtf1 {\\*\\fldinst x", ""},
        {"{\\rtf1 \\trowd\\cellx100\\intbl a\\cell b", "a\tb"}, // table cut short
        {"{\\rtf1 a\\'zzb\\'4", "ab"},
        {"{\\rtf1 \\fs99999999999999999999 x\\li-99999999999999 y\\sl-2147483648 z}", "xyz"},
        {"{\\rtf1 a\\uc99999999\\u65 bcd}", "aA"}, // fallback skipping stops at the group end
        {"{\\rtf1 a\\bin99999999999 bc}", "a"},
        {"{\\rtf1 \\" + QByteArray(500, 'x') + " a}", "a"}, // an overlong control word
        {"{\\rtf1 a\x01\x02\xff\x81}", QStringLiteral("a\u00FF\u0081")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RtfPlainText::fromRtf(c.rtf), c.text) << c.rtf.left(80).constData();

    const QByteArray deep = "{\\rtf1 " + QByteArray(RtfReader::MaxDepth + 5, '{') + "x}";
    EXPECT_THROW(RtfPlainText::fromRtf(deep), ERtfError);
    const QByteArray deepButAllowed = "{\\rtf1 " + QByteArray(RtfReader::MaxDepth - 2, '{') + "x}";
    EXPECT_EQ(RtfPlainText::fromRtf(deepButAllowed), "x");
}

// A destination in the document's own group once wrote before the start of
// the group stack when that group closed.
TEST(RtfReader, MalformedGroupStructuresStayInsideTheGroupStack)
{
    struct Case { QByteArray rtf; QString text; };
    const Case cases[] = {
        {"{\\rtf1\\pn}", ""},
        {"{\\rtf1\\pn\\pnlvlblt a\\par}}}", ""}, // the whole document is the numbering
        {"{\\rtf1{\\pn}}}}} a", ""},
        {"{\\rtf1\\fonttbl\\f0 Arial;}", ""},
        {"{\\rtf1\\colortbl;\\red1;}", ""},
        {"{\\rtf1\\bkmkstart a}", ""},
        {"{\\rtf1\\bkmkend a}", ""},
        {"{\\rtf1\\field}", ""},
        {"{\\rtf1\\field\\fldinst x}", ""},
        {"{\\rtf1\\field\\fldrslt x}", "x"},
        {"{\\rtf1\\fldinst x}", ""},
        {"{\\rtf1\\listtable\\listid1}", ""},
        {"{\\rtf1\\listoverridetable\\ls1}", ""},
        {"{\\rtf1 a{\\pn}b}", "ab"},
        {"{\\rtf1 a}}}}{\\pn}", "a"},
        {"{\\rtf1{\\*\\pn{\\pn}}}", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RtfPlainText::fromRtf(c.rtf), c.text) << c.rtf.constData();
}

// Found by the fuzzer: a list whose last paragraph left it is deleted by the
// document, and the reader once went on using it.
TEST(RtfReader, AListDeletedByTheDocumentIsNotUsedAgain)
{
    const QByteArray rtf = "{\\rtf1\\tro99999999999wd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row"
                           "{\\*\\pn\\pn{\\rtf1\\pn}lvlblt}b\\par}\\bl \\ls1c\\cell\\row\\pard d\\par";
    EXPECT_EQ(RtfPlainText::fromRtf(rtf), QStringLiteral("wd\r\na\tb\r\nb"));
}

TEST(RtfReader, ManyRowsAndBookmarksReadWhole)
{
    QByteArray rtf = "{\\rtf1\\trowd\\cellx1000\\cellx2000 ";
    for (int r = 0; r < 300; ++r)
        rtf += "\\intbl r" + QByteArray::number(r) + "\\cell x\\cell\\row ";
    rtf += "\\intbl last\\cell\\row\\pard ";
    for (int b = 0; b < 300; ++b)
        rtf += "{\\*\\bkmkstart B" + QByteArray::number(b) + "}t{\\*\\bkmkend B" + QByteArray::number(b) + "}";
    rtf += "\\par}";
    QTextDocument d;
    RtfReader::read(rtf, d);
    QTextTable *table = firstTable(d);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rows(), 301); // no spare row left
    EXPECT_EQ(cellText(table, 299, 0), QStringLiteral("r299"));
    EXPECT_EQ(table->cellAt(300, 0).columnSpan(), 2); // the short last row spans the rest
    QStringList names;
    const RtfBookmarkTable bookmarks = RtfBookmarkTable::of(d);
    const QTextBlock block = d.lastBlock();
    for (auto it = block.begin(); !it.atEnd(); ++it)
        names += bookmarks.namesAt(it.fragment().charFormat());
    EXPECT_EQ(names.size(), 300);
    EXPECT_EQ(names.value(299), QStringLiteral("B299"));
}

// Tables whose formats differ only in their column widths, one per
// paragraph: each keeps its own widths, in twips as its row gave them.
TEST(RtfReader, TablesOfTheirOwnWidthsKeepThem)
{
    QByteArray rtf = "{\\rtf1 ";
    for (int i = 0; i < 200; ++i)
        rtf += "\\pard p\\par\\trowd\\cellx" + QByteArray::number(1500 + 15 * i) + "\\cellx"
            + QByteArray::number(4500 + 30 * i) + "\\intbl a\\cell b\\cell\\row ";
    rtf += "\\pard\\par}";
    QTextDocument d;
    RtfReader::read(rtf, d);
    int i = 0;
    for (QTextFrame *frame : d.rootFrame()->childFrames()) {
        auto *table = qobject_cast<QTextTable *>(frame);
        ASSERT_TRUE(table);
        SCOPED_TRACE(i);
        EXPECT_EQ(table->format().columnWidthConstraints(),
                  (QList<QTextLength>{QTextLength(QTextLength::FixedLength, 100 + i),
                                      QTextLength(QTextLength::FixedLength, 200 + i)}));
        ++i;
    }
    EXPECT_EQ(i, 200);
}

TEST(RtfReader, WideRowsAreCappedWithoutLosingText)
{
    QByteArray body = "{\\rtf1 \\intbl ";
    for (int i = 0; i < 100; ++i)
        body += "x\\cell ";
    body += "\\row}";
    QTextDocument d;
    RtfReader::read(body, d);
    QTextTable *table = firstTable(d);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->columns(), RtfReader::MaxColumns);
    EXPECT_EQ(RtfPlainText::fromDocument(d).count(u'x'), 100);
}

TEST(RtfReader, MutatedSamplesNeverCrash)
{
    const QList<QByteArray> samples = {rtftest::sample("editor.rtf"), rtftest::sample("processor.rtf")};
    ASSERT_FALSE(samples[0].isEmpty());
    ASSERT_FALSE(samples[1].isEmpty());
    const QByteArray tokens[] = {"{", "}", "\\", "\\par", "\\cell", "\\row", "\\intbl", "\\pard",
                                 "\\u-1", "\\'", "\\bin9", "{\\*", "\\field", "99999999999", "\\uc5"};
    QRandomGenerator random(20261214);
    for (int round = 0; round < 500; ++round) {
        QByteArray rtf = samples[round % samples.size()];
        const int mutations = 1 + random.bounded(8);
        for (int m = 0; m < mutations; ++m) {
            const int at = random.bounded(int(rtf.size()));
            switch (random.bounded(4)) {
            case 0: rtf[at] = char(random.bounded(256)); break;
            case 1: rtf.insert(at, tokens[random.bounded(int(std::size(tokens)))]); break;
            case 2: rtf.remove(at, random.bounded(40)); break;
            default: rtf.insert(at, rtf.mid(random.bounded(int(rtf.size())), random.bounded(60))); break;
            }
            if (rtf.isEmpty())
                rtf = "{";
        }
        QTextDocument d;
        try {
            RtfReader::read(rtf, d);
        } catch (const ERtfError &) {
            continue; // a clear refusal is a good answer too
        }
        RtfPlainText::fromDocument(d);
    }
}

TEST(RtfReader, BookmarkAloneInASpanningCellIsKept)
{
    // The short row's cell spans the wide row's two columns.
    QTextDocument d;
    RtfReader::read("{\\rtf1\\ansi\\trowd\\cellx2000 \\pard\\intbl {\\*\\bkmkstart IR_B_}{\\*\\bkmkend IR_B_}\\cell\\row"
                    "\\trowd\\cellx1000\\cellx2000 \\pard\\intbl a\\cell b\\cell\\row}",
                    d);
    const QTextTable *table = qobject_cast<QTextTable *>(d.rootFrame()->childFrames().value(0));
    ASSERT_TRUE(table);
    ASSERT_EQ(table->cellAt(0, 0).columnSpan(), 2);
    EXPECT_EQ(table->cellAt(0, 0).firstCursorPosition().blockFormat().property(rtf::TrailingBookmarks).toStringList(),
              QStringList{"IR_B_"});
}

TEST(RtfReader, TablesNestInCellsAndWriteBackNested)
{
    // An outer row of two cells, the second holding a table of two rows.
    const QByteArray rtf = "{\\rtf1 \\trowd\\cellx2000\\cellx6000 \\pard\\intbl avant\\cell "
                           "\\pard\\intbl\\itap2 a\\nestcell b\\nestcell "
                           "{\\*\\nesttableprops\\trowd\\cellx3000\\cellx5000\\nestrow}{\\nonesttables\\par}"
                           "\\pard\\intbl\\itap2 c\\nestcell d\\nestcell "
                           "{\\*\\nesttableprops\\trowd\\cellx3000\\cellx5000\\nestrow}{\\nonesttables\\par}"
                           "\\pard\\intbl\\itap1 sous\\cell \\row \\pard apr\\'e8s\\par}";
    QTextDocument d;
    RtfReader::read(rtf, d);
    QTextTable *outer = firstTable(d);
    ASSERT_TRUE(outer);
    EXPECT_EQ(outer->rows(), 1);
    EXPECT_EQ(outer->columns(), 2);
    EXPECT_EQ(cellText(outer, 0, 0), "avant");
    EXPECT_EQ(outer->cellAt(0, 1).format().intProperty(rtf::CellWidth), 4000) << "the outer row's definition";
    ASSERT_EQ(outer->childFrames().size(), 1);
    auto *inner = qobject_cast<QTextTable *>(outer->childFrames().first());
    ASSERT_TRUE(inner);
    EXPECT_EQ(outer->cellAt(inner->firstPosition() - 1).column(), 1) << "in the second cell";
    EXPECT_EQ(inner->rows(), 2);
    EXPECT_EQ(inner->columns(), 2);
    EXPECT_EQ(cellText(inner, 0, 0), "a");
    EXPECT_EQ(cellText(inner, 1, 1), "d");
    EXPECT_EQ(inner->cellAt(0, 1).format().intProperty(rtf::CellWidth), 2000) << "the nested row's definition";
    EXPECT_TRUE(cellText(outer, 0, 1).endsWith("sous")) << "text after the nested table stays in its cell";
    EXPECT_FALSE(d.toPlainText().contains("nonesttables"));
    EXPECT_TRUE(d.lastBlock().text().startsWith(QString::fromUtf8("après")));

    // Written, the nesting comes back the same.
    const QString once = rtftest::dump(d);
    EXPECT_EQ(rtftest::dumpRtf(RtfWriter::write(d)), once);
}

TEST(RtfReader, NestingDeeperThanTheLimitStaysInTheDeepestTable)
{
    // 300 levels given by \itap alone, then by one cell each: no crash, the
    // depth bounded, no text lost.
    QByteArray rtf = "{\\rtf1 \\pard\\intbl\\itap300 fond\\nestcell "
                     "{\\*\\nesttableprops\\trowd\\cellx1000\\nestrow}\\pard\\intbl\\itap1 haut\\cell\\row}";
    QTextDocument d;
    ASSERT_NO_THROW(RtfReader::read(rtf, d));
    int depth = 0;
    for (QTextFrame *frame = firstTable(d); frame; ++depth) {
        const QList<QTextFrame *> children = frame->childFrames();
        frame = children.isEmpty() ? nullptr : children.first();
    }
    EXPECT_EQ(depth, RtfReader::MaxTableDepth);
    EXPECT_TRUE(d.toPlainText().contains("fond"));
    EXPECT_TRUE(d.toPlainText().contains("haut"));

    QByteArray stairs = "{\\rtf1 ";
    for (int level = 1; level <= 300; ++level)
        stairs += "\\pard\\intbl\\itap" + QByteArray::number(level) + " n" + QByteArray::number(level) + " ";
    stairs += "\\nestcell}";
    ASSERT_NO_THROW(RtfReader::read(stairs, d));
    EXPECT_TRUE(d.toPlainText().contains("n300"));
    EXPECT_NO_THROW(RtfWriter::write(d));
}

TEST(RtfReader, TablesSizedAheadEndAsTheirRowsSay)
{
    // A table is made at the size its row words announce; where they
    // mislead, what is read still decides.
    const QByteArray def1 = "\\trowd\\cellx1000 ";
    const QByteArray def3 = "\\trowd\\cellx1000\\cellx2000\\cellx3000 ";
    const struct
    {
        const char *what;
        QByteArray rtf;
        QString structure;
    } cases[] = {
        {"a row definition, then a paragraph: the table ends",
         def1 + "\\intbl a\\cell\\row " + def1 + "\\pard Texte\\par " + def1 + "\\intbl b\\cell\\row ",
         "[1x1: a] Texte [1x1: b]"},
        {"cell words a reader skips do not widen the table",
         def3 + "\\intbl a\\cell{\\*\\ignore \\cell\\cell\\cell}b\\cell\\row ", "[1x2: a|b]"},
        {"a later row wider than the first",
         def1 + "\\intbl a\\cell\\row " + def3 + "\\intbl x\\cell y\\cell z\\cell\\row ",
         "[2x3: a+2 / x|y|z]"},
        {"text after the last cell makes one more",
         def1 + "\\intbl a\\cell\\row " + def1 + "\\intbl b\\cell c\\row ", "[2x2: a+1 / b|c]"},
        {"rows without definitions between them",
         def3 + "\\intbl a\\cell b\\cell\\row \\intbl c\\cell\\row\\pard fin\\par ",
         "[2x2: a|b / c+1] fin"},
        {"two tables one after the other",
         def3 + "\\intbl a\\cell b\\cell c\\cell\\row\\pard entre\\par " + def1 + "\\intbl d\\cell\\row "
             + def1 + "\\intbl e\\cell\\row ",
         "[1x3: a|b|c] entre [2x1: d / e]"},
    };
    for (const auto &c : cases) {
        QTextDocument d;
        RtfReader::read("{\\rtf1 " + c.rtf + "}", d);
        EXPECT_EQ(structureOf(d), c.structure) << c.what;
    }
}
