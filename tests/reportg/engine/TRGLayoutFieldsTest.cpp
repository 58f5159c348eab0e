// Text fields and graphic controls laid out on the page: growth, splitting
// over pages, what each run mode produces, and controls that can never fit.
#include "support/LayoutFixture.h"

#include "platform/print/PagePrimitive.h"
#include "platform/print/PageRecord.h"
#include "platform/print/PageRecordJson.h"
#include "reportg/engine/TRGComponentInfos.h"
#include "reportg/engine/RGEditAreaGeometry.h"
#include "reportg/engine/TRGPageInfo.h"
#include "reportg/model/expr/TRGAlphaNumericParser.h"
#include "reportg/model/export/TRGExport.h"
#include "reportg/model/export/TRGExportRecordingGenerator.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/controls/TRGCheckBox.h"
#include "reportg/model/controls/TRGImage.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/TRGStructure.h"
#include "reportg/model/fields/TRGTotalField.h"
#include "reportg/model/fields/TRGUniqueField.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using layouttest::LayoutFixture;

// The printable height of the test printer's page, design pixels.
int fieldsTestPageHeight()
{
    // The height is computed from the printer description instead of being written as a number, so
    // the tests that place a control a few lines above the page bottom follow the geometry if it
    // changes.
    return rgComputePageGeometry(VirtualPrinter::a4At600(), -1, -1, std::nullopt).PageHeight;
}

// Numbers start at 1 and the lines are joined by CR LF with no break after the last one, so a
// count of 3 gives "ligne1", "ligne2" and "ligne3" and no empty fourth line. Tests split on the
// same separator to get the expected list back; a count of 0 gives an empty string.
QString fieldsTestLines(int count, const QString &stem = QStringLiteral("ligne"))
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << stem + QString::number(i);
    return lines.join(QStringLiteral("\r\n"));
}

// A word-wrapped fixed text of design height, placed at top of parent.
TRGField *fieldsTestMemo(LayoutFixture &fx, const QString &name, TWinControl *parent, int left, int top, int width,
                         int designHeight, const QString &text)
{
    TRGField *memo = fx.builder.addFieldControl(name, nullptr, parent, QRect(left, top, width, designHeight));
    memo->SetAutoSize(false);
    memo->SetWordWrap(true);
    memo->SetFixedText(text);
    // The bounds are set again last, so the design rectangle is the requested one whatever the
    // setters above did to it.
    memo->SetBounds(left, top, width, designHeight);
    return memo;
}

// Texts drawn on a generated page (from 1), with their printer Y.
QList<QPair<QString, int>> fieldsTestTexts(const LayoutFixture &fx, int page)
{
    QList<QPair<QString, int>> texts;
    // Callers count pages from 1 while Items counts from 0. The page must already have been
    // generated.
    const PageRecord &record = fx.print->GetPageInfos()->Items(page - 1)->GetMetafile();
    // Both text kinds are kept, in the order of the record; strokes and other primitives are
    // skipped. Tests compare whole lists, so this order is part of what they check.
    for (const PagePrimitive &p : record.primitives())
        if (p.Kind == PrimitiveKind::Text || p.Kind == PrimitiveKind::TextInRect)
            texts << qMakePair(p.Text, int(std::lround(p.Point.y())));
    return texts;
}

QStringList fieldsTestTextsOnly(const LayoutFixture &fx, int page)
{
    QStringList result;
    for (const auto &text : fieldsTestTexts(fx, page))
        result << text.first;
    return result;
}

// Gives the first placement of that name on the page, or null when there is none, which is why
// callers assert before reading it. The pointer goes into fx.fields and holds only as long as that
// list is left unchanged.
const layouttest::PlacedField *fieldsTestPlaced(const LayoutFixture &fx, const QString &name, int page)
{
    for (const layouttest::PlacedField &f : fx.fields)
        if (f.name == name && f.page == page)
            return &f;
    return nullptr;
}

// A plain memo 3 lines high that needs 10 lines, with room for 6 and a
// half at the bottom of the first page, and a field just under it.
struct SplittingMemo
{
    explicit SplittingMemo(LayoutFixture &fx)
    {
        TRGStructure *body = fx.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("Corps"),
                                                     fieldsTestPageHeight());
        // The height of 15 and the top of 0 are provisional: the line height can be read only once
        // the field exists, and the final bounds depend on it.
        memo = fieldsTestMemo(fx, QStringLiteral("Memo"), body, 10, 0, 150, 15, fieldsTestLines(10));
        lineHeight = memo->LineHeight();
        top = fieldsTestPageHeight() - 6 * lineHeight - lineHeight / 2;
        memo->SetBounds(10, top, 150, 3 * lineHeight);
        // Placed 4 pixels under the design bottom of the memo, not under its real text, so its
        // final position shows how far the memo's growth pushed it.
        below = fx.builder.addFieldControl(QStringLiteral("Dessous"), nullptr, body,
                                           QRect(10, top + 3 * lineHeight + 4, 100, lineHeight));
        below->SetFixedText(QStringLiteral("bas"));
    }
    TRGField *memo = nullptr;
    TRGField *below = nullptr;
    int lineHeight = 0;
    int top = 0;
};

TEST(TRGLayoutFields, AFieldTooLongForThePageGoesOnAtTheTopOfTheNext)
{
    LayoutFixture fx;
    SplittingMemo m(fx);
    ASSERT_GT(m.lineHeight, 0);
    ASSERT_EQ(fx.generate(), 2);
    ASSERT_TRUE(fx.ended);

    EXPECT_EQ(fieldsTestTextsOnly(fx, 1), fieldsTestLines(6).split(QStringLiteral("\r\n")));
    QStringList rest;
    for (int i = 7; i <= 10; ++i)
        rest << QStringLiteral("ligne%1").arg(i);
    const QList<QPair<QString, int>> second = fieldsTestTexts(fx, 2);
    // The five texts are the four remaining memo lines and the field under them; the check also
    // guards the at(0) and at(1) reads below.
    ASSERT_GE(second.size(), 5);
    QStringList secondTexts;
    for (const auto &t : second)
        secondTexts << t.first;
    EXPECT_EQ(secondTexts.mid(0, 4), rest);
    EXPECT_EQ(secondTexts.value(4), QStringLiteral("bas")) << "the field under the memo waits for its end";

    // Line 7 opens page 2 where line 1 opened the memo on page 1.
    const QList<QPair<QString, int>> first = fieldsTestTexts(fx, 1);
    // Subtracting the top of the memo leaves the distance from that top to its first text. The
    // same distance is then expected from the top of page 2, so a continued memo keeps its inner
    // offset, and the next check does the same for the line spacing.
    const int firstOffset = first.at(0).second - fx.yToDevice(m.top);
    EXPECT_EQ(second.at(0).second - fx.yToDevice(0), firstOffset);
    EXPECT_EQ(second.at(1).second - second.at(0).second, first.at(1).second - first.at(0).second);

    // The memo is reported once, done, on page 2; the field under it moves
    // down by the memo's growth there (4 lines beyond its 3-line design).
    EXPECT_EQ(fx.placements(), QStringList({"Memo@2", "Dessous@2"}));
    const layouttest::PlacedField *below = fieldsTestPlaced(fx, QStringLiteral("Dessous"), 2);
    ASSERT_NE(below, nullptr);
    // With a line height of 16 this is 3 * 16 + 4 + 4 * 16 = 116 design pixels below the top
    // waste. Placement tops include that waste, whereas the text positions compared above are
    // counted without it.
    EXPECT_EQ(below->top, fx.yToDevice(fx.print->Geometry().TopWaste + 3 * m.lineHeight + 4 + 4 * m.lineHeight));
    EXPECT_EQ(m.memo->Height(), 3 * m.lineHeight) << "the design rectangle is restored";
    EXPECT_EQ(m.memo->PrintedHeight(), 0);
}

TEST(TRGLayoutFields, TheGoldenDumpOfASplittingMemo)
{
    LayoutFixture fx;
    SplittingMemo m(fx);
    ASSERT_EQ(fx.generate(), 2);
    QByteArray dump;
    // Each page's dump ends with a newline, so the file holds the two page records one after the
    // other; adding or removing that newline changes the comparison.
    for (int page = 0; page < 2; ++page)
        dump += PageRecordJson::dump(fx.print->GetPageInfos()->Items(page)->GetMetafile()) + "\n";
    const QString path = QStringLiteral(QUENOR_CORPUS_DIR "/reportg/splitting-memo.json");
    // Only the presence of the variable counts, not its value. The file is then rewritten before
    // it is read back, so such a run compares the dump with itself and says nothing about the
    // layout. The inner scope matters: it closes the output file, and so flushes it, before the
    // same path is opened for reading.
    if (qEnvironmentVariableIsSet("QUENOR_WRITE_GOLDEN")) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(dump);
    }
    QFile golden(path);
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << qPrintable(path);
    EXPECT_EQ(QString::fromUtf8(dump), QString::fromUtf8(golden.readAll()));
}

TEST(TRGLayoutFields, TwoGrowingFieldsOnOneLinePushByTheLargerGrowth)
{
    LayoutFixture fx;
    TRGStructure *body = fx.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("Corps"), 600);
    // The height of 1 is a placeholder until the line height is known. Both memos end up one line
    // high by design, so each grows by its number of lines less one.
    TRGField *left = fieldsTestMemo(fx, QStringLiteral("Gauche"), body, 10, 100, 150, 1, fieldsTestLines(3));
    const int lineHeight = left->LineHeight();
    left->SetBounds(10, 100, 150, lineHeight);
    fieldsTestMemo(fx, QStringLiteral("Droite"), body, 200, 100, 150, lineHeight, fieldsTestLines(5));
    // Two pixels under the shared design bottom of both memos. With a line height of 16 it starts
    // at 118 and is expected at 118 + 64 = 182, plus the top waste; adding both growths would give
    // 214.
    TRGField *next = fx.builder.addFieldControl(QStringLiteral("Suivant"), nullptr, body,
                                                QRect(10, 100 + lineHeight + 2, 100, lineHeight));
    next->SetFixedText(QStringLiteral("suite"));
    ASSERT_EQ(fx.generate(), 1);

    const layouttest::PlacedField *placed = fieldsTestPlaced(fx, QStringLiteral("Suivant"), 1);
    ASSERT_NE(placed, nullptr);
    // Droite grew by 4 lines, Gauche by 2: the next line moves by 4.
    EXPECT_EQ(placed->top, fx.yToDevice(fx.print->Geometry().TopWaste + 100 + lineHeight + 2 + 4 * lineHeight));
}

TEST(TRGLayoutFields, RichTextIsCutAtTheExactRoomLeft)
{
    LayoutFixture fx;
    const int pageHeight = fieldsTestPageHeight();
    TRGStructure *body = fx.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("Corps"), pageHeight);
    // In RTF, fs counts half-points, so fs20 is 10 point text. Each par closes a paragraph, and
    // each paragraph carries its own number so that a lost, repeated or misplaced one can be
    // named.
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ");
    for (int i = 1; i <= 60; ++i)
        rtf += QStringLiteral("paragraphe%1\\par ").arg(i);
    rtf += QLatin1Char('}');
    // 7 pixels past a whole number of plain lines: only an exact cut uses them.
    const int top = pageHeight - 200 - 7;
    TRGField *rich = fieldsTestMemo(fx, QStringLiteral("Riche"), body, 10, top, 300, 20, rtf);
    // Nothing in the setup declares the text as rich; it must be recognized from its content. If
    // it were laid out as plain lines, the exact cut checked below would not be put to the test.
    ASSERT_TRUE(rich->IsRichText());
    fx.builder.report().SetShownInPreview(true);

    // The print is driven by hand here because the field has to be inspected between two pages:
    // the "continues" state and the height printed so far are those of a field cut at the end of
    // page 1.
    fx.print = std::make_unique<TRGPrint>(&fx.builder.report(), TRGGenerateParams());
    fx.print->Start(0);
    ASSERT_EQ(fx.print->GeneratePage(), 1);
    EXPECT_EQ(rich->GenerationState(), rgsContinues);
    // The room is 200 + 7 = 207 pixels, and all of it must be used, not just the part that holds
    // whole plain lines.
    EXPECT_EQ(rich->PrintedHeight(), pageHeight - top) << "the part on page 1 fills the room to the pixel";

    // The limit of 30 pages and the stop on a zero result keep a layout that never finishes from
    // looping forever; the assertion after the loop then reports it.
    while (!fx.print->IsGenerationDone() && fx.print->PageCount < 30)
        if (fx.print->GeneratePage() == 0)
            break;
    ASSERT_TRUE(fx.print->IsGenerationDone());
    // Every paragraph comes out once, in order, over the pages.
    QStringList drawn;
    // Each text is split at white space because a drawn text may hold several words or trailing
    // blanks. Paragraph names contain no blank, so each piece is one paragraph, and comparing the
    // full lists catches losses, repeats and changes of order alike.
    for (int page = 1; page <= fx.print->PageCount; ++page)
        for (const QString &text : fieldsTestTextsOnly(fx, page))
            drawn << text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QStringList expected;
    for (int i = 1; i <= 60; ++i)
        expected << QStringLiteral("paragraphe%1").arg(i);
    EXPECT_EQ(drawn, expected);
}

TEST(TRGLayoutFields, AnAllPagesFieldPrintsOnEveryPageOfALongOccurrence)
{
    LayoutFixture fx;
    const int pageHeight = fieldsTestPageHeight();
    TRGStructure *body = fx.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("Corps"), 400);
    TRGIteration *lines = fx.builder.addIteration(QStringLiteral("Lignes"), QStringLiteral("LIGNES"), body, 0, 60);
    TRGField *name = fx.builder.addFieldControl(QStringLiteral("Nom"), nullptr, lines, QRect(0, 0, 80, 15));
    name->SetFixedText(QStringLiteral("nom"));
    name->SetWhereGenerate(rgwgAllPages);
    TRGField *memo = fieldsTestMemo(fx, QStringLiteral("Memo"), lines, 100, 0, 200, 15, QString());
    const int lineHeight = memo->LineHeight();
    ASSERT_GT(lineHeight, 0);
    // Enough lines for three pages.
    memo->SetFixedText(fieldsTestLines(2 * pageHeight / lineHeight + 5));
    memo->SetBounds(100, 0, 200, 15);
    // A single row, so the three pages all belong to the same occurrence and the repeated name
    // cannot come from a new one.
    fx.host->setRows(QStringLiteral("LIGNES"), LayoutFixture::rows(QStringLiteral("X"), 1));

    ASSERT_EQ(fx.generate(), 3);
    // The all-pages field is reported on each page it prints on, while the memo is reported only
    // where it ends, on page 3.
    EXPECT_EQ(fx.placements(), QStringList({"Nom@1", "Nom@2", "Nom@3", "Memo@3"}));
    // Counting the drawn texts as well catches a name that was reported but not drawn, or drawn
    // twice.
    for (int page = 1; page <= 3; ++page)
        EXPECT_EQ(fieldsTestTextsOnly(fx, page).count(QStringLiteral("nom")), 1) << "page " << page;
}

TEST(TRGLayoutFields, AnExportTakesATallFieldOnceAndWhole)
{
    LayoutFixture fx;
    SplittingMemo m(fx);
    QTemporaryDir folder;
    // The file name is an expression, so the path is wrapped in its own quotes to make it a string
    // constant. The folder is removed when the test ends.
    fx.builder.report().Export()->FileName()->SetExpression(QStringLiteral("\"%1/sortie.txt\"").arg(folder.path()));
    fx.print = std::make_unique<TRGPrint>(&fx.builder.report(), TRGGenerateParams());
    fx.print->Start(2);
    while (!fx.print->IsGenerationDone() && fx.print->PageCount < 10)
        if (fx.print->GeneratePage() == 0)
            break;
    // The calls are read after the run, from the generator the report's export holds at that
    // point; the cast gives null if it is of another type.
    auto *recording = dynamic_cast<TRGExportRecordingGenerator *>(fx.builder.report().Export()->Generator());
    ASSERT_NE(recording, nullptr);
    const QStringList appended = recording->calls().filter(QStringLiteral("AppendToFile"));
    // Mode 0 splits this same layout over two pages. Here each field gives a single call with its
    // design height: with a line height of 16, 48 for the memo despite its 10 lines, then 16 for
    // the field below.
    EXPECT_EQ(appended, QStringList({QStringLiteral("AppendToFile Memo %1").arg(3 * m.lineHeight),
                                     QStringLiteral("AppendToFile Dessous %1").arg(m.lineHeight)}));
    EXPECT_EQ(m.memo->GenerationState(), rgsGenerated);
}

TEST(TRGLayoutFields, InInputModeAnEditableFieldGetsAnEditorInsteadOfADrawing)
{
    LayoutFixture fx;
    TRGStructure *body = fx.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("Corps"), 300);
    // Both controls show this one field, and that sharing is what the test is about: two controls
    // on different fields would not compete for the same editor.
    TRGCustomField *amount = fx.builder.addUniqueField(QStringLiteral("Montant"), QStringLiteral("MONTANT"), rgdtAlphanumeric);
    TRGField *edited = fx.builder.addFieldControl(QStringLiteral("Saisie"), amount, body, QRect(40, 50, 120, 20));
    edited->SetEdit(true);
    edited->SetAutoSize(false);
    edited->SetBounds(40, 50, 120, 20);
    TRGField *copy = fx.builder.addFieldControl(QStringLiteral("Copie"), amount, body, QRect(40, 100, 120, 20));
    copy->SetEdit(true);
    copy->SetAutoSize(false);
    copy->SetBounds(40, 100, 120, 20);
    fx.host->setUnique(QStringLiteral("MONTANT"), QStringLiteral("12"));
    fx.builder.report().SetShownInPreview(true);

    // The third argument, 1, is what sets this print apart from the one driven by hand in the rich
    // text test; Start still receives 0.
    fx.print = std::make_unique<TRGPrint>(&fx.builder.report(), TRGGenerateParams(), 1);
    fx.print->Start(0);
    ASSERT_EQ(fx.print->GeneratePage(), 1);
    TRGComponentInfos &areas = fx.print->GetPageInfos()->Items(0)->ComponentInfos();
    // One editor per application name: the second field is drawn.
    ASSERT_EQ(areas.Count(), 1);
    const TRGComponentInfo *area = areas.Items(0);
    // The expected rectangle comes from the shared geometry function, fed with the design bounds,
    // margins and wastes. The four design numbers must stay equal to the bounds given to the first
    // control above.
    RGEditAreaInput input;
    input.X = 40;
    input.Line = 50;
    input.DesignWidth = 120;
    input.DesignHeight = 20;
    input.MarginLeft = fx.builder.report().MarginLeft();
    input.MarginTop = fx.builder.report().MarginTop();
    input.LeftWaste = fx.print->Geometry().LeftWaste;
    input.TopWaste = fx.print->Geometry().TopWaste;
    EXPECT_EQ(QRect(area->Left, area->Top, area->Width, area->Height), rgFieldEditArea(input));
    // The value is drawn once, by the second control; a second "12" would mean the edited field
    // had been drawn under its editor.
    EXPECT_EQ(fieldsTestTextsOnly(fx, 1), QStringList({"12"}));
}

// --- controls that can never fit ------------------------------------------------------

TEST(TRGLayoutFields, AnImageTallerThanTheBodyIsPlacedClippedAndTheGenerationEnds)
{
    LayoutFixture fx;
    const int pageHeight = fieldsTestPageHeight();
    TRGStructure *body = fx.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("Corps"), pageHeight + 400);
    TRGField *before = fx.builder.addFieldControl(QStringLiteral("Avant"), nullptr, body, QRect(10, 0, 100, 15));
    before->SetFixedText(QStringLiteral("avant"));
    auto *image = new TRGImage(&fx.builder.form());
    image->SetName(QStringLiteral("Image"));
    image->SetParent(body);
    image->SetAutoSize(false);
    // From 20 to pageHeight + 120, so it exceeds a page wherever it starts; the field after it
    // begins 10 pixels below its design bottom.
    image->SetBounds(10, 20, 200, pageHeight + 100);
    TRGField *after = fx.builder.addFieldControl(QStringLiteral("Apres"), nullptr, body,
                                                 QRect(10, pageHeight + 130, 100, 15));
    after->SetFixedText(QStringLiteral("apres"));

    // A control sent on to each next page would use up the limit of 10 and leave ended false. The
    // exact page count is left open, up to 3, and the last field may fall on any of them as long
    // as it comes out once.
    const int pages = fx.generate(TRGGenerateParams(), 10);
    EXPECT_TRUE(fx.ended) << "a control that never fits is placed once, not sent to every next page";
    EXPECT_LE(pages, 3);
    EXPECT_EQ(image->GenerationState(), rgsGenerated);
    EXPECT_TRUE(fx.placements().contains(QStringLiteral("Avant@1")));
    EXPECT_EQ(fx.placements().filter(QStringLiteral("Apres")).size(), 1);
}

TEST(TRGLayoutFields, AFieldInAnAreaShorterThanALineComesOutALineAPage)
{
    LayoutFixture fx;
    const int pageHeight = fieldsTestPageHeight();
    TRGStructure *body = fx.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("Corps"), 200);
    TRGField *memo = fieldsTestMemo(fx, QStringLiteral("Memo"), body, 10, 0, 150, 15, fieldsTestLines(3));
    const int lineHeight = memo->LineHeight();
    memo->SetBounds(10, 0, 150, lineHeight);
    // The page footer leaves the body half a line.
    TRGStructure *footer = fx.builder.addStructure(TRGReport::LowPageIndex, QStringLiteral("BasPage"),
                                                   pageHeight - lineHeight / 2);
    (void)footer;

    const int pages = fx.generate(TRGGenerateParams(), 10);
    EXPECT_TRUE(fx.ended);
    // Three lines at one a page need three pages; the bound leaves one to spare. Waiting for a
    // page with enough room would never end, since each page has the same footer.
    EXPECT_LE(pages, 4);
    QStringList drawn;
    for (int page = 1; page <= pages; ++page)
        drawn << fieldsTestTextsOnly(fx, page);
    EXPECT_EQ(drawn, fieldsTestLines(3).split(QStringLiteral("\r\n")));
    EXPECT_EQ(memo->GenerationState(), rgsGenerated);
}

} // namespace

namespace {

// Totals fed by a printed field: three lines of quantities 1, 2 and 3, and
// their total printed under the iteration.
TEST(TRGLayoutFields, AFieldDoneFeedsItsTotalsAndATotalResetByItsFieldStartsAgain)
{
    LayoutFixture fx;
    TRGStructure *body = fx.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("Corps"), 300);
    TRGIteration *lines = fx.builder.addIteration(QStringLiteral("Lignes"), QStringLiteral("LIGNES"), body, 0, 20);
    TRGCustomField *quantity =
        fx.builder.addIterateField(QStringLiteral("Qte"), QStringLiteral("QTE"), rgdtNumeric, lines);
    fx.builder.addFieldControl(QStringLiteral("FQte"), quantity, lines, QRect(10, 2, 60, 15));
    auto *total = new TRGTotalField(&fx.builder.form());
    total->SetName(QStringLiteral("Total"));
    total->SetCustomField(quantity);
    // The total is fed when the quantity is printed and reset when the total itself is printed. It
    // goes 1, 3, 6 over the three rows, prints 6,00 and only then starts again, so the last check
    // reads it after its own control is done.
    total->SetUpdate(rguCustomField);
    total->SetReset(rgrField);
    // At 40, under the iteration that ends at 20 by design, so it is laid out after the last row
    // and sees the full sum.
    fx.builder.addFieldControl(QStringLiteral("FTotal"), total, body, QRect(10, 40, 60, 15));
    QList<rgfixtures::TableRow> rows;
    for (int i = 1; i <= 3; ++i)
        rows << rgfixtures::TableRow{{QStringLiteral("QTE"), QString::number(i)}};
    fx.host->setRows(QStringLiteral("LIGNES"), rows);
    fx.builder.report().SetShownInPreview(true);

    ASSERT_EQ(fx.generate(), 1);
    EXPECT_EQ(fx.placements(), QStringList({"FQte@1", "FQte@1", "FQte@1", "FTotal@1"}));
    EXPECT_EQ(fieldsTestTextsOnly(fx, 1), QStringList({"1,00", "2,00", "3,00", "6,00"}));
    EXPECT_NE(total->GetAsNumeric(), 6.0L) << "printed, the total starts again";
}

} // namespace

namespace {

// In an export, check boxes, list boxes and bar codes are exported; images
// are not, and a draft leaves images out altogether.
TEST(TRGLayoutFields, AnExportTakesTheExportableControlsOnly)
{
    LayoutFixture fx;
    TRGStructure *body = fx.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("Corps"), 300);
    auto *box = new TRGCheckBox(&fx.builder.form());
    box->SetName(QStringLiteral("Case"));
    box->SetParent(body);
    box->SetAutoSize(false);
    box->SetBounds(10, 10, 16, 16);
    auto *image = new TRGImage(&fx.builder.form());
    image->SetName(QStringLiteral("Image"));
    image->SetParent(body);
    image->SetAutoSize(false);
    image->SetBounds(10, 40, 50, 50);
    QTemporaryDir folder;
    fx.builder.report().Export()->FileName()->SetExpression(QStringLiteral("\"%1/sortie.txt\"").arg(folder.path()));

    // Both passes use the same report with a new print, and both expect exactly one call, so calls
    // recorded by the first run must not remain in the second.
    for (const bool draft : {false, true}) {
        TRGGenerateParams params;
        params.Draft = draft;
        fx.builder.report().Export()->SetFileType(rgeftText);
        fx.print = std::make_unique<TRGPrint>(&fx.builder.report(), params);
        fx.print->Start(2);
        while (!fx.print->IsGenerationDone() && fx.print->PageCount < 5)
            if (fx.print->GeneratePage() == 0)
                break;
        auto *recording = dynamic_cast<TRGExportRecordingGenerator *>(fx.builder.report().Export()->Generator());
        ASSERT_NE(recording, nullptr);
        // The 16 is the design height of the check box.
        EXPECT_EQ(recording->calls().filter(QStringLiteral("AppendToFile")), QStringList({"AppendToFile Case 16"}))
            << "draft " << draft;
        // Left out of the exported file, the image must still end as generated, in draft or not.
        EXPECT_EQ(image->GenerationState(), rgsGenerated);
    }
}

} // namespace
