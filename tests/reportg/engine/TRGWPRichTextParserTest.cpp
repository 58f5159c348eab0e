// Word-processing templates expanded by the parser: hand-written RTF
// templates, a host answering from tables, and the generated document
// checked as a tree of paragraphs, tables, rows and cells.
#include "support/LayoutFixture.h"

#include "reportg/wordprocessing/TRGWPRichTextParser.h"
#include "reportg/wordprocessing/TRGWPStreamPostProcessor.h"
#include "kordan/utils/kdRichText.h"
#include "platform/rtf/RtfError.h"
#include "platform/rtf/RtfFormat.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtl/Exceptions.h"
#include "reportg/model/text/RGWordProcessingDocument.h"
#include "support/MutationFuzzer.h"

#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <gtest/gtest.h>

namespace {

// The space after \fs20 ends that control word, so a body that starts with a letter or digit is
// read as text and not as part of the font size. The code page declared here is the one in which
// escapes such as \'e9 in the bodies are decoded.
QByteArray rtfOf(const QByteArray &body)
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 " + body + "}";
}

// Start and end stand side by side, so the bookmark covers no text. A template cell can therefore
// carry a label and still show its own words: mark("I_Lignes") + "Lignes" gives the name in the
// bookmark and "Lignes" as the text.
QByteArray mark(const QByteArray &name)
{
    return "{\\*\\bkmkstart " + name + "}{\\*\\bkmkend " + name + "}";
}

// \'ab and \'bb are the guillemets « and » in code page 1252. A field that the parser leaves alone
// thus shows up in the trees as «UF_X», while a replaced one shows only its value. An empty result
// argument falls back to the field's name.
QByteArray field(const QByteArray &name, const QByteArray &result = {})
{
    return "{\\field{\\*\\fldinst MERGEFIELD " + name + "}{\\fldrslt \\'ab" + (result.isEmpty() ? name : result)
           + "\\'bb}}";
}

// A table row of cells (RTF text each).
QByteArray row(const QList<QByteArray> &cells)
{
    QByteArray text = "\\trowd";
    // \cellx gives a cell's right edge in twips, not its width, so the values must rise from cell
    // to cell: two cells end at 2000 and 4000. All the edges have to be given before the first
    // cell's content.
    for (int i = 0; i < cells.size(); ++i)
        text += "\\cellx" + QByteArray::number(2000 * (i + 1));
    text += " ";
    for (const QByteArray &cell : cells)
        text += "\\pard\\intbl " + cell + "\\cell ";
    return text + "\\row\n";
}

// A row of a table nested in a cell of an outer table (RTF's \itap2).
QByteArray nestedRow(const QList<QByteArray> &cells)
{
    // Nested rows are written the other way round from outer ones: the cells come first, each
    // closed by \nestcell, and the row's definition follows in \nesttableprops, closed by
    // \nestrow. The \nonesttables group is meant for readers without nested tables, so its \par
    // must not add a paragraph here.
    QByteArray text;
    for (const QByteArray &cell : cells)
        text += "\\pard\\intbl\\itap2 " + cell + "\\nestcell ";
    text += "{\\*\\nesttableprops\\trowd";
    for (int i = 0; i < cells.size(); ++i)
        text += "\\cellx" + QByteArray::number(1000 * (i + 1));
    return text + "\\nestrow}{\\nonesttables\\par}\n";
}

// An outer cell holding nested rows.
QByteArray cellHolding(const QByteArray &nestedRows)
{
    // Going back to \itap1 makes the \cell that row() appends close the outer cell and not one of
    // the nested table. It also leaves an empty paragraph after the nested table, which cellText
    // shows as a trailing space.
    return nestedRows + "\\pard\\intbl\\itap1 ";
}

QByteArray para(const QByteArray &text)
{
    // \pard drops the table properties set by a preceding row, so the text becomes a paragraph of
    // the body and not one more cell.
    return "\\pard " + text + "\\par\n";
}

// Paragraphs as their text, "<page>" before one that starts a page; tables
// as [row / row] with cells split by "|".
QString treeOf(QTextFrame *frame);

QString cellText(QTextTable *table, const QTextTableCell &cell)
{
    // Empty blocks are kept here, unlike in treeOf, and each adds a separator. A cell holding only
    // a nested table has an empty block before and after it, so the parts "", "[T1]" and "" are
    // joined as " [T1] ". Longer expectations use simplified() to get rid of these spaces.
    QStringList parts;
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        if (QTextFrame *child = it.currentFrame())
            parts << treeOf(child);
        else
            parts << it.currentBlock().text();
    }
    Q_UNUSED(table);
    return parts.join(QLatin1Char(' '));
}

QString treeOf(QTextFrame *frame)
{
    if (auto *table = qobject_cast<QTextTable *>(frame)) {
        QStringList rows;
        for (int r = 0; r < table->rows(); ++r) {
            QStringList cells;
            // A cell spanning columns answers for each column it covers, so stepping by its span
            // lists it once: in three columns, a second cell of span 2 gives "gras|T1" and not
            // "gras|T1|T1". The minimum of 1 keeps the loop moving whatever span is reported.
            for (int c = 0; c < table->columns(); c += std::max(1, table->cellAt(r, c).columnSpan()))
                cells << cellText(table, table->cellAt(r, c));
            rows << cells.join(QLatin1Char('|'));
        }
        return QLatin1Char('[') + rows.join(QLatin1String(" / ")) + QLatin1Char(']');
    }
    QStringList parts;
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *child = it.currentFrame()) {
            parts << treeOf(child);
            continue;
        }
        const QTextBlock block = it.currentBlock();
        QString text = block.text();
        // The mark is added before the test for emptiness, so an empty paragraph that breaks the
        // page still appears as "<page>". Other empty paragraphs, such as those Qt keeps around a
        // table, are left out and need not be written in the expectations.
        if (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            text.prepend(QLatin1String("<page>"));
        if (!text.isEmpty())
            parts << text;
    }
    return parts.join(QLatin1Char(' '));
}

// A host answering from tables, recording what it was asked.
struct Host
{
    QHash<QString, int> occurrences; // per iteration
    QHash<QString, bool> conditions;
    QHash<QString, QString> values;  // field name to value; "#" becomes the occurrence number
    QHash<QString, bool> dependent;  // CF_ / TF_ fields that depend on an iteration
    QSet<QString> blank;
    QStringList calls;
    // One number serves all the iterations of a host, and it keeps its last value when an
    // iteration ends. That is enough while iterations follow one another, but nested ones would
    // overwrite each other's number.
    int current = 0;

    // The callbacks capture this host by pointer and read its tables at the time of the call. The
    // host must therefore be alive whenever the parser generates, and changing a table between two
    // calls of Generate takes effect without wiring again.
    void wire(TRGWPRichTextParser &parser)
    {
        parser.OnCondition = [this](TRGWPRichTextParser &, const QString &name, bool &result) {
            calls << "condition " + name;
            result = conditions.value(name);
        };
        // Names arrive without their prefix, and for IF_ also without the iteration:
        // IF_Lignes.Article is looked up as "Article" and UF_Total as "Total". The tables must be
        // keyed that way, since a missing key silently gives an empty value.
        parser.OnFieldText = [this](TRGWPRichTextParser &, const QString &name, QString &value) {
            value = values.value(name);
            value.replace(QLatin1Char('#'), QString::number(current));
        };
        parser.OnFieldValue = [this](TRGWPRichTextParser &, const QString &name, bool &isIteration, QString &value) {
            value = values.value(name);
            value.replace(QLatin1Char('#'), QString::number(current));
            isIteration = dependent.value(name);
        };
        // The counter belongs to the parser and is raised here only when there is an occurrence.
        // With two occurrences the calls receive 0, 1 and 2: the first two raise it to 1 and 2,
        // the third finds 2 < 2 false and ends the iteration.
        parser.OnNextOccurrence = [this](TRGWPRichTextParser &, const QString &name, bool &has, quint32 &counter) {
            calls << QStringLiteral("next %1 %2").arg(name).arg(counter);
            has = int(counter) < occurrences.value(name);
            if (has)
                current = int(++counter);
        };
        parser.OnResetIteration = [this](TRGWPRichTextParser &, const QString &name) { calls << "reset " + name; };
        parser.OnIsBlankIteration = [this](TRGWPRichTextParser &, const QString &name, bool &result) {
            calls << "blank " + name;
            result = blank.contains(name);
        };
    }
};

QString generate(const QByteArray &body, Host &host)
{
    // A new parser for each call keeps one template from influencing the next. The tree is built
    // as a string while the document is still owned here, so nothing refers to it after the
    // return.
    TRGWPRichTextParser parser;
    host.wire(parser);
    const std::unique_ptr<RGWordProcessingDocument> document = parser.Generate(rtfOf(body));
    return treeOf(document->Body().rootFrame());
}

// Six rows in the order name, IR_T_ label, IR_H_ label, column titles, IR_B_ label and body. The
// three label rows vanish from the output together with their text, "titre" included, so without
// occurrences only the name and the column titles remain.
const QByteArray kIteration = row({mark("I_Lignes") + "Lignes"}) + row({mark("IR_T_") + "titre"})
                              + row({mark("IR_H_")}) + row({"Article", "Prix"}) + row({mark("IR_B_")})
                              + row({field("IF_Lignes.Article"), field("IF_Lignes.Prix")});

} // namespace

TEST(TRGWPRichTextParser, TemplatesExpandAsTheHostAnswers)
{
    struct Case
    {
        const char *name;
        QByteArray body;
        std::function<void(Host &)> setUp;
        QString expected;
    };
    // The host stays at its defaults: each condition is false, each iteration has no occurrence
    // and each value is empty.
    const auto none = [](Host &) {};
    // The first row only names the condition, and the second holds what is shown when it is true.
    // The paragraphs on both sides reveal whether the content lands in the table's place and
    // whether anything of the table is left behind.
    const QByteArray twoRowArea = para("avant") + row({mark("CA_Cond") + "nom"}) + row({"{\\b gard\\'e9}"})
                                  + para("apr\\'e8s");
    const Case cases[] = {
        {"no names: the same text back", para("Bonjour {\\b monde}") + row({"a", "b"}) + row({"c", "d"}) + para("fin"),
         none, "Bonjour monde [a|b / c|d] fin"},
        {"iteration without occurrence and without header or footer label: gone",
         para("x") + row({mark("I_Lignes") + "Lignes"}) + row({mark("IR_T_")}) + row({"Titre"})
             + row({mark("IR_B_")}) + row({field("IF_Lignes.Article")}) + para("y"),
         none, "x y"},
        {"iteration without occurrence with a header label: the name and header rows stay, labels go", para("x") + kIteration,
         none, "x [Lignes / Article|Prix]"},
        {"iteration with three occurrences: body rows repeated with their values", para("x") + kIteration,
         [](Host &h) {
             h.occurrences["Lignes"] = 3;
             h.values["Article"] = "A#";
             h.values["Prix"] = "P#";
         },
         "x [Lignes / Article|Prix / A1|P1 / A2|P2 / A3|P3]"},
        {"footer rows after the produced rows, the footer label gone",
         para("x") + kIteration + row({mark("IR_F_")}) + row({"Total", field("UF_Total")}),
         [](Host &h) {
             // The footer's field is UF_ and not IF_, so it takes its value although it stands
             // outside the repeated body: "99" appears once, after the rows of both occurrences.
             h.occurrences["Lignes"] = 2;
             h.values["Article"] = "A#";
             h.values["Prix"] = "P#";
             h.values["Total"] = "99";
         },
         "x [Lignes / Article|Prix / A1|P1 / A2|P2 / Total|99]"},
        {"blank iteration: the whole table goes", para("x") + kIteration,
         [](Host &h) {
             // There are two occurrences on purpose: the table has to disappear although rows were
             // produced for it, including the name and title rows that an iteration without
             // occurrences would keep.
             h.occurrences["Lignes"] = 2;
             h.blank << "Lignes";
         },
         "x"},
        {"CA_ of one row, condition true: gone", para("x") + row({mark("CA_Cond") + "seul"}) + para("y"),
         [](Host &h) { h.conditions["Cond"] = true; }, "x y"},
        {"CA_ of one row, condition false: gone", para("x") + row({mark("CA_Cond") + "seul"}) + para("y"), none,
         "x y"},
        {"CA_ of two rows, true: the second row's first cell in its place", twoRowArea,
         [](Host &h) { h.conditions["Cond"] = true; }, QString::fromUtf8("avant gardé après")},
        {"CA_ of two rows, false: gone", twoRowArea, none, QString::fromUtf8("avant après")},
        {"NP_ true: a page-breaking paragraph", para("avant") + row({mark("NP_Saut")}) + para("apr\\'e8s"),
         [](Host &h) { h.conditions["Saut"] = true; }, QString::fromUtf8("avant <page> après")},
        {"NP_ false: gone without a break", para("avant") + row({mark("NP_Saut")}) + para("apr\\'e8s"), none,
         QString::fromUtf8("avant après")},
        {"an IF_ field outside its table is left alone, UF_ replaced anywhere",
         para(field("IF_Lignes.Prix") + " " + field("UF_Societe")),
         [](Host &h) {
             // The host does have a value for Prix, so the field stays because of where it stands
             // and not because the answer is empty.
             h.values["Prix"] = "12";
             h.values["Societe"] = "ACME";
         },
         QString::fromUtf8("«IF_Lignes.Prix» ACME")},
        {"an iteration-dependent CF_ is replaced only inside its I_ table",
         para(field("CF_Total") + " " + field("CF_Fixe")) + row({mark("I_Lignes")}) + row({mark("IR_T_")})
             + row({mark("IR_B_")}) + row({field("CF_Total")}),
         [](Host &h) {
             // The host gives the same answers wherever it is asked. Total is reported as
             // dependent, so the copy before the table keeps its guillemets while the copies in
             // the body become T1 and T2; Fixe is not dependent and is replaced outside the table
             // at once.
             h.occurrences["Lignes"] = 2;
             h.values["Total"] = "T#";
             h.values["Fixe"] = "F";
             h.dependent["Total"] = true;
         },
         QString::fromUtf8("«CF_Total» F [ / T1 / T2]")},
        {"an iteration-dependent CF_ in a table of the body is replaced there",
         row({mark("I_Lignes")}) + row({mark("IR_T_")}) + row({mark("IR_B_")})
             + row({cellHolding(nestedRow({field("CF_Total")}))}),
         [](Host &h) {
             // The field's nearest table is the nested one, which is no iteration itself, so the
             // parser has to take the enclosing I_ table into account. The double spaces expected
             // here come from the empty blocks around each nested table.
             h.occurrences["Lignes"] = 2;
             h.values["Total"] = "T#";
             h.dependent["Total"] = true;
         },
         "[ /  [T1]  /  [T2] ]"},
        {"a body row left empty by an unproduced area goes, the others stay",
         row({mark("I_Lignes")}) + row({mark("IR_T_")}) + row({mark("IR_B_")})
             + row({cellHolding(nestedRow({mark("CA_Non") + "nom"}) + nestedRow({"cach\\'e9"}))})
             + row({field("IF_Lignes.Article")}),
         [](Host &h) {
             // CA_Non has no entry, so its condition is false and the nested table goes. The outer
             // row then holds nothing and is dropped for both occurrences, which leaves only A1
             // and A2 under the empty name row.
             h.occurrences["Lignes"] = 2;
             h.values["Article"] = "A#";
         },
         "[ / A1 / A2]"},
        {"of two equal labels the last counts",
         row({mark("I_Lignes")}) + row({mark("IR_T_")}) + row({mark("IR_B_") + "premier"}) + row({"faux corps"})
             + row({mark("IR_B_") + "second"}) + row({field("IF_Lignes.Article")}),
         [](Host &h) {
             // The body starts after the second IR_B_ row. The first one therefore counts as an
             // ordinary row and keeps its text, "faux corps" is shown once and not per occurrence,
             // and only the row labelled last, "second", is removed.
             h.occurrences["Lignes"] = 1;
             h.values["Article"] = "A#";
         },
         "[ / premier / faux corps / A1]"},
        {"an I_ table lacking its body label is ordinary",
         row({mark("I_Lignes") + "L"}) + row({mark("IR_T_") + "t"}) + row({field("IF_Lignes.Article")}),
         [](Host &h) { h.occurrences["Lignes"] = 2; }, QString::fromUtf8("[L / t / «IF_Lignes.Article»]")},
    };
    for (const Case &c : cases) {
        // Each case gets its own host, so no table or occurrence number leaks into the next one.
        // The name is printed with a mismatch, and the loop goes on to the remaining cases.
        Host host;
        c.setUp(host);
        EXPECT_EQ(generate(c.body, host).toStdString(), c.expected.toStdString()) << c.name;
    }
}

TEST(TRGWPRichTextParser, ValuesInRtfKeepTheirFormattingPlainOnesTakeTheField)
{
    Host host;
    host.values["Riche"] = kdRichTextString(rtfOf("{\\b gras}"));
    host.values["Simple"] = "simple";
    TRGWPRichTextParser parser;
    host.wire(parser);
    const auto document =
        parser.Generate(rtfOf(para("{\\i " + field("UF_Simple") + "} " + field("UF_Riche"))));
    const QTextDocument &body = document->Body();
    EXPECT_EQ(body.toPlainText(), "simple gras");
    // QTextCursor takes only a non-const document, hence the cast; the cursor is used for reading
    // formats alone. charFormat() describes the character before the position, so in "simple gras"
    // position 2 looks at the "i" and position 9 at the "r".
    QTextCursor cursor(const_cast<QTextDocument *>(&body));
    cursor.setPosition(2);
    EXPECT_TRUE(cursor.charFormat().fontItalic()) << "the field's own format";
    cursor.setPosition(9);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold) << "the value's format";
    EXPECT_FALSE(cursor.charFormat().hasProperty(rtf::FieldInstruction)) << "the field's markers are gone";

    // RTF after white space is RTF still.
    host.values["Riche"] = "\r\n " + kdRichTextString(rtfOf("{\\b fort}"));
    // The same parser and host generate a second document here, while the first one stays valid
    // because each result is owned by its caller. The text is exactly "fort", so the leading white
    // space does not reach the output either.
    const auto spaced = parser.Generate(rtfOf(para(field("UF_Riche"))));
    QTextCursor at(const_cast<QTextDocument *>(&spaced->Body()));
    at.setPosition(2);
    EXPECT_EQ(spaced->Body().toPlainText(), "fort");
    EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
}

TEST(TRGWPRichTextParser, CallbacksInTheirOrder)
{
    Host host;
    host.occurrences["Lignes"] = 2;
    generate(kIteration, host);
    EXPECT_EQ(host.calls, (QStringList{"reset Lignes", "next Lignes 0", "next Lignes 1", "next Lignes 2",
                                       "blank Lignes"}))
        << "reset before the first occurrence, the counter passed back, blank asked after rows";

    // The iteration is still reset and asked once for its first occurrence. A host may thus rely
    // on the reset even when it has no rows to give.
    Host none;
    generate(kIteration, none);
    EXPECT_EQ(none.calls, (QStringList{"reset Lignes", "next Lignes 0"})) << "no rows: blank is not asked";

    // Without callbacks: no condition holds, no occurrence, no value.
    TRGWPRichTextParser bare;
    // UF_X keeps its guillemets because nobody answers for it, the CA_ table goes as with a false
    // condition, and the iteration shrinks to its name and title rows as with zero occurrences.
    const auto document =
        bare.Generate(rtfOf(para(field("UF_X")) + row({mark("CA_C")}) + row({"y"}) + para("z") + kIteration));
    EXPECT_EQ(treeOf(document->Body().rootFrame()), QString::fromUtf8("«UF_X» z [Lignes / Article|Prix]"));
}

TEST(TRGWPRichTextParser, HeadersAndFootersOfTheTemplateAreKept)
{
    Host host;
    TRGWPRichTextParser parser;
    host.wire(parser);
    const auto document =
        parser.Generate(rtfOf("\\paperw11906{\\header Ent\\'eate\\par}{\\footer \\par}" + para("corps")));
    EXPECT_EQ(document->PageSetup().paperWidth, 11906);
    // The two parts differ in content alone: a header with text is kept, whereas a footer made of
    // a single empty paragraph counts as none.
    EXPECT_FALSE(document->PageSetup().header.isEmpty());
    EXPECT_TRUE(document->PageSetup().footer.isEmpty()) << "an empty footer goes";
}

TEST(TRGWPRichTextParser, BadTemplatesAndValues)
{
    // One parser goes through all the failures below, so an exception must leave it fit for the
    // next Generate. Up to the wiring it has no callbacks, which keeps the first errors
    // independent of any host.
    TRGWPRichTextParser parser;
    EXPECT_THROW(parser.Generate("pas du RTF"), ERtfError);
    EXPECT_THROW(parser.Generate(rtfOf(QByteArray(300, '{') + "x")), ERtfError);
    // Truncated: what was read is generated.
    EXPECT_NO_THROW(parser.Generate(rtfOf(kIteration).left(rtfOf(kIteration).size() / 2)));
    // A value of RTF nested too deep: a clear error, nothing left behind.
    Host host;
    // The value starts with {\rtf1, so it is read as RTF and not inserted as plain text. The
    // template itself is well formed, which means the error can only come from the value, while
    // the document is already being generated.
    host.values["Riche"] = kdRichTextString("{\\rtf1 " + QByteArray(300, '{'));
    host.wire(parser);
    EXPECT_THROW(parser.Generate(rtfOf(para(field("UF_Riche")))), ERtfError);
    // A host failing midway: its exception passes, the document is freed.
    parser.OnNextOccurrence = [](TRGWPRichTextParser &, const QString &, bool &, quint32 &) {
        // This replaces only the host's occurrence callback. The exception is not an ERtfError, so
        // the expectation also shows that the parser neither swallows nor converts what a host
        // throws.
        throw EAssertionFailed(QStringLiteral("hôte en panne"));
    };
    EXPECT_THROW(parser.Generate(rtfOf(kIteration)), EAssertionFailed);
    EXPECT_THROW(TRGWPStreamPostProcessor(nullptr), EAssertionFailed);
}

TEST(TRGWPRichTextParser, MutatedTemplatesNeverCrash)
{
    Host host;
    host.occurrences["Lignes"] = 2;
    host.conditions["Cond"] = true;
    host.values["Article"] = "A#";
    testsupport::FuzzTarget target;
    target.name = QStringLiteral("wptemplate");
    // The unmutated seed already passes through a field, a conditional area, an iteration with
    // header rows and a page break. Both conditions are named Cond and hold, so mutations start
    // from the branches that produce content.
    target.seeds = {rtfOf(para(field("UF_X")) + row({mark("CA_Cond") + "n"}) + row({"c"}) + para("p") + kIteration
                          + para("q") + row({mark("NP_Cond")}))};
    // Most of these fragments are incomplete on their own: a bookmark start without its end, a
    // \row without a definition, a label in the wrong place. They yield broken tables and
    // duplicate labels that changes of single bytes would rarely produce.
    target.tokens = {"\\row ", "\\cell ", "\\trowd\\cellx100 ", "\\intbl ", "\\par ", "{\\*\\bkmkstart I_Lignes}",
                     "{\\*\\bkmkstart IR_B_}", "{\\*\\bkmkstart CA_Cond}", "\\page ", "{\\header x}"};
    target.defaultCases = 200;
    // ERtfError is a legitimate answer to damaged input and ends the case quietly. Any other
    // exception leaves the lambda and is not hidden. The host is shared by all the cases, so its
    // occurrence number carries over from one to the next.
    target.read = [&host](const QByteArray &input) {
        TRGWPRichTextParser parser;
        host.wire(parser);
        try {
            parser.Generate(input);
        } catch (const ERtfError &) {
        }
    };
    testsupport::runFuzzTarget(target);
}

TEST(TRGWPRichTextParser, NestedIterationTablesRepeatPerOuterOccurrence)
{
    const QByteArray lines = nestedRow({mark("I_Lignes") + "L"}) + nestedRow({mark("IR_T_")})
                             + nestedRow({mark("IR_B_")}) + nestedRow({field("IF_Lignes.Article")});
    const QByteArray orders = row({mark("I_Cmd") + "Cmd"}) + row({mark("IR_T_")}) + row({mark("IR_B_")})
                              + row({field("IF_Cmd.Num"), cellHolding(lines)});
    // Order n has n lines; values name the order and the line.
    QHash<QString, int> current;
    TRGWPRichTextParser parser;
    parser.OnNextOccurrence = [&](TRGWPRichTextParser &, const QString &name, bool &has, quint32 &counter) {
        // The number of lines depends on the order under way, so the outer occurrence must be
        // announced before the inner iteration starts. The inner counter must also begin at 0 for
        // each order: if it stayed at 1 after the first, the second order would lose A2.1.
        const int count = name == "Cmd" ? 2 : current.value("Cmd");
        has = int(counter) < count;
        if (has)
            current[name] = int(++counter);
    };
    parser.OnFieldText = [&](TRGWPRichTextParser &, const QString &name, QString &value) {
        value = name == "Num" ? QStringLiteral("C%1").arg(current.value("Cmd"))
                              : QStringLiteral("A%1.%2").arg(current.value("Cmd")).arg(current.value("Lignes"));
    };
    const auto document = parser.Generate(rtfOf(para("x") + orders));
    EXPECT_EQ(treeOf(document->Body().rootFrame()).simplified().toStdString(),
              "x [Cmd / C1| [L / A1.1] / C2| [L / A2.1 / A2.2] ]");
}

TEST(TRGWPRichTextParser, TablesNested300DeepStayBounded)
{
    // Nested by \itap alone far past the reader's depth, with names at the
    // bottom: generated without a crash, no deeper than the reader keeps.
    QByteArray deep = "\\pard\\intbl\\itap300 " + mark("I_Lignes") + "fond\\nestcell "
                      "{\\*\\nesttableprops\\trowd\\cellx1000\\nestrow}\\pard\\intbl\\itap1 haut\\cell\\row ";
    Host host;
    host.occurrences["Lignes"] = 3;
    TRGWPRichTextParser parser;
    host.wire(parser);
    // Declared outside the assertion because the macro runs its statement in a block of its own,
    // and the document is needed afterwards.
    std::unique_ptr<RGWordProcessingDocument> document;
    ASSERT_NO_THROW(document = parser.Generate(rtfOf(para("x") + deep + para("y"))));
    const QString tree = treeOf(document->Body().rootFrame());
    EXPECT_TRUE(tree.contains("fond")) << tree.toStdString();
    EXPECT_TRUE(tree.contains("haut"));
    // Each table opens one bracket in the tree, so the count is at least the nesting depth and
    // bounding it bounds the depth. The three occurrences do not multiply it: the I_ table has no
    // body label and is therefore ordinary.
    EXPECT_LE(tree.count(QLatin1Char('[')), RtfReader::MaxTableDepth);
}

TEST(TRGWPRichTextParser, BodiesHoldingTablesListsAndSpansRepeatInOnePass)
{
    // A body of two rows: a nested table with a field, a nested conditional
    // area, a list of two items, then a cell spanning two columns.
    const QByteArray area = nestedRow({mark("CA_Vu") + "nom"}) + nestedRow({field("IF_Lignes.Code")});
    const QByteArray inner = nestedRow({"px", field("IF_Lignes.Prix")});
    const QByteArray list = "{\\pn\\pnlvlblt}" + field("IF_Lignes.Qte") + "\\par {\\pn\\pnlvlblt}second";
    // The first body row has three cells and the second only two, so the last cell of the second
    // is widened over the remaining column. This is the spanning cell looked up at the end.
    const QByteArray body = row({mark("I_Lignes") + "Lignes"}) + row({mark("IR_T_")}) + row({mark("IR_B_")})
                            + row({field("IF_Lignes.Article") + cellHolding(inner), cellHolding(area), list})
                            + row({"{\\b gras}", field("IF_Lignes.Total")}) + row({mark("IR_F_")})
                            + row({"fin", "", ""});
    const auto expand = [&](int occurrences) {
        Host host;
        host.occurrences["Lignes"] = occurrences;
        host.conditions["Vu"] = true;
        // Each value is the field's first letter and the occurrence number, so Code gives C1, C2
        // and so on. The five initials differ, which makes a value put in the wrong cell visible.
        for (const char *name : {"Article", "Code", "Prix", "Qte", "Total"})
            host.values[name] = QString::fromLatin1(name).left(1) + "#";
        TRGWPRichTextParser parser;
        host.wire(parser);
        return parser.Generate(rtfOf(para("x") + body + para("y")));
    };
    // Three occurrences give what copying the body per occurrence gave.
    const QByteArray three = expand(3)->WriteRtf();
    // The whole RTF is compared, since the tree leaves out formats, list bullets and cell widths.
    EXPECT_EQ(QString::fromUtf8(three), layouttest::LayoutFixture::golden(QStringLiteral("wp-rich-body.rtf"), three));

    // Many: each occurrence's rows with its own values, in order, the
    // spanning cell kept.
    constexpr int kMany = 400;
    const auto document = expand(kMany);
    QString expected = "x [Lignes";
    for (int i = 1; i <= kMany; ++i)
        expected += QStringLiteral(" / A%1 [px|P%1] | C%1| Q%1 second / gras|T%1").arg(i);
    expected += " / fin||] y";
    EXPECT_EQ(treeOf(document->Body().rootFrame()).simplified(), expected.simplified());
    const QTextTable *table = qobject_cast<QTextTable *>(document->Body().rootFrame()->childFrames().value(0));
    ASSERT_NE(table, nullptr);
    // Two rows per occurrence plus the name row and the footer row, 802 for 400 occurrences.
    // Occurrence n fills rows 2n - 1 and 2n, so row 800 is the second row of the last occurrence,
    // where the cell in column 1 must still span two columns.
    EXPECT_EQ(table->rows(), 2 * kMany + 2);
    EXPECT_EQ(table->cellAt(2 * kMany, 1).columnSpan(), 2);
}

TEST(TRGWPRichTextParser, PlainBodiesOverManyOccurrencesKeepTheirOrder)
{
    // Rows made in several pieces, before a footer: each occurrence's two
    // rows in its place, with its values.
    constexpr int kMany = 700;
    Host host;
    host.occurrences["Lignes"] = kMany;
    host.values["Article"] = "A#";
    host.values["Prix"] = "P#";
    const QByteArray body = row({mark("I_Lignes") + "L"}) + row({mark("IR_T_")}) + row({mark("IR_B_")})
                            + row({field("IF_Lignes.Article"), "x"}) + row({"y", field("IF_Lignes.Prix")})
                            + row({mark("IR_F_")}) + row({"fin", "total"});
    // The number stands in the first column of one row and the second column of the next. Swapped
    // rows, a gap between two pieces or a footer placed too early would therefore all change the
    // string.
    QString expected = "[L";
    for (int i = 1; i <= kMany; ++i)
        expected += QStringLiteral(" / A%1|x / y|P%1").arg(i);
    expected += " / fin|total]";
    EXPECT_EQ(generate(body, host).simplified(), expected);
}

TEST(TRGWPRichTextParser, PlainBodiesKeepEachColumnsWidthAndShade)
{
    // Produced cells take their formats from the body's, column by column,
    // whatever the first column's is.
    Host host;
    host.occurrences["Lignes"] = 3;
    host.values["Article"] = "A#";
    const QByteArray colors = "{\\colortbl;\\red255\\green0\\blue0;}";
    // Written by hand because row() makes all cells equally wide and unshaded. The edges 1000,
    // 4000 and 4500 give widths of 1000, 3000 and 500, and \clcbpat1 applies to the cell whose
    // \cellx follows it, the middle one, with the first colour of the table, red.
    const QByteArray body = row({mark("I_Lignes") + "L"}) + row({mark("IR_T_")}) + row({mark("IR_B_")})
                            + "\\trowd\\cellx1000\\clcbpat1\\cellx4000\\cellx4500 \\pard\\intbl "
                            + field("IF_Lignes.Article") + "\\cell \\pard\\intbl x\\cell \\pard\\intbl y\\cell \\row\n";
    TRGWPRichTextParser parser;
    host.wire(parser);
    const auto document = parser.Generate(rtfOf(colors + body));
    QTextTable *table = nullptr;
    for (QTextFrame *frame : document->Body().rootFrame()->childFrames())
        if ((table = qobject_cast<QTextTable *>(frame)))
            break;
    ASSERT_TRUE(table);
    ASSERT_EQ(table->rows(), 4);
    // Row 0 is the name row, so the produced rows are 1 to 3. The first column is also checked for
    // having no background at all, so a shade spreading from its neighbour would be noticed.
    for (int r = 1; r < 4; ++r) {
        EXPECT_EQ(table->cellAt(r, 0).format().intProperty(rtf::CellWidth), 1000) << r;
        EXPECT_EQ(table->cellAt(r, 1).format().intProperty(rtf::CellWidth), 3000) << r;
        EXPECT_EQ(table->cellAt(r, 2).format().intProperty(rtf::CellWidth), 500) << r;
        EXPECT_EQ(table->cellAt(r, 1).format().background().color(), QColor(Qt::red)) << r;
        EXPECT_FALSE(table->cellAt(r, 0).format().hasProperty(QTextFormat::BackgroundBrush)) << r;
    }
    EXPECT_EQ(treeOf(document->Body().rootFrame()).simplified(), "[L / A1|x|y / A2|x|y / A3|x|y]");
}
