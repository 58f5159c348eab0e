// Detail fields expanded into the lines the host gives, behind a wording
// label the layout makes and takes away again.
#include "support/FrameFixture.h"
#include "support/LayoutFixture.h"

#include "fixtures/reportg/StoredField.h"
#include "reportg/model/controls/TRGFieldDetail.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/TRGStructure.h"
#include "reportg/model/export/TRGExport.h"
#include "reportg/model/export/TRGExportRecordingGenerator.h"
#include "reportg/model/expr/TRGAlphaNumericParser.h"
#include "reportg/model/fields/TRGCalculField.h"
#include "reportg/model/fields/TRGDetailField.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using layouttest::LayoutFixture;

// A body with, on the line at y 20, an optional label "Comptes" and the
// detail field "Detail" (amount MONTANT), and a field "Dessous" at y 60.
// The host has `lines` lines worded "Compte n" of amount 10 x n; before any
// line the amount is the total, 999.
struct DetailLine
{
    // Builds the report and hooks the host but generates nothing, so a test can still change
    // controls or set onLine. The handlers keep the address of this object, which therefore has to
    // stay where it is while the host may call them.
    explicit DetailLine(int lines, bool withLabel = true) : lines(lines)
    {
        body = f.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("B"), 400);
        if (withLabel) {
            label = f.builder.addFieldControl(QStringLiteral("Libelle"), nullptr, body, QRect(10, 20, 80, 15));
            label->SetFixedText(QStringLiteral("Comptes"));
            // Auto size goes off before the bounds are set again, so that the text cannot decide
            // the width. The wording test counts on the label's right edge being at 90.
            label->SetAutoSize(false);
            label->SetBounds(10, 20, 80, 15);
        }
        amount = rgfixtures::storedField<TRGDetailField>(&f.builder.form(), QStringLiteral("Montant"),
                                                         QStringLiteral("MONTANT"), rgdtNumeric);
        detail = new TRGFieldDetail(&f.builder.form());
        detail->SetName(QStringLiteral("Detail"));
        detail->SetParent(body);
        detail->SetCustomField(amount);
        detail->SetAutoSize(false);
        detail->SetBounds(200, 20, 80, 15);
        below = f.builder.addFieldControl(QStringLiteral("Dessous"), nullptr, body, QRect(10, 60, 80, 15));
        below->SetFixedText(QStringLiteral("dessous"));
        // Holds until the first line is asked for, which is why the total line reads 999.
        f.host->setUnique(QStringLiteral("MONTANT"), QStringLiteral("999"));
        // Lines are asked by number from 1 until one is refused: with three lines, ask 4 gets
        // false and leaves wording and amount as they were. Every ask is logged, the refused one
        // included.
        f.host->OnNeedDetail = [this](TRGInterfaceGenerating *, IRGPrint *, std::uint32_t n, QString &wording,
                                      bool &result) {
            log << QStringLiteral("ask %1").arg(n);
            result = int(n) <= this->lines;
            if (result) {
                wording = QStringLiteral("Compte %1").arg(n);
                f.host->setUnique(QStringLiteral("MONTANT"), QString::number(10 * n));
            }
            // Runs once the answer is filled in, also for a refused ask, so a test can disturb the
            // controls between the ask and the printing.
            if (onLine)
                onLine(n);
        };
        // Wraps the handler the fixture installed: the old one is copied into the capture before
        // the new one replaces it, and is called first so that f.fields goes on being filled.
        f.host->OnNotifyFieldGenerated = [this, placed = f.host->OnNotifyFieldGenerated](
                                             TRGInterfaceGenerating *sender, IRGPrint *print, TComponent *component,
                                             int left, int top) {
            placed(sender, print, component, left, top);
            auto *field = dynamic_cast<TRGField *>(component);
            if (!field)
                return;
            // The value is read while the field is being printed, so one detail field gives a
            // different text on each line. Fields without a custom field, such as the label and
            // the wording, give their fixed text.
            const QString text = field->CustomField() ? QString::number(double(field->CustomField()->GetAsNumeric()))
                                                      : field->FixedText();
            shown << text;
            widths << field->Width();
            log << QStringLiteral("print %1").arg(text);
        };
    }
    TRGGenerateParams expanded() const
    {
        TRGGenerateParams params;
        params.ExpandDetails = true;
        return params;
    }
    // The printer top of the first field generated under that name.
    int top(const QString &name, int nth = 0) const
    {
        // The countdown moves only on a matching name, as && stops before it otherwise. With nth 1
        // the first match lowers it to 0 and the second one is returned; with too few matches the
        // result is -1.
        for (const layouttest::PlacedField &field : f.fields)
            if (field.name == name && nth-- == 0)
                return field.top;
        return -1;
    }
    int left(const QString &name) const
    {
        for (const layouttest::PlacedField &field : f.fields)
            if (field.name == name)
                return field.left;
        return -1;
    }
    // The name is the one the layout gives its wording label. The tests look for it after a run to
    // see that the form is left without it.
    bool labelStillThere() { return f.builder.form().FindComponent(QStringLiteral("XQJ480316")) != nullptr; }

    LayoutFixture f;
    int lines;
    TRGStructure *body = nullptr;
    TRGField *label = nullptr;
    TRGCustomField *amount = nullptr;
    TRGFieldDetail *detail = nullptr;
    TRGField *below = nullptr;
    // Grows together with widths, one entry per printed field, so an index found in one is good
    // for the other.
    QStringList shown;
    QList<int> widths;
    // Asks and prints share one list, which lets a test compare their order.
    QStringList log;
    std::function<void(std::uint32_t)> onLine;
};

TEST(TRGLayoutDetails, TheTotalComesFirstThenOneLinePerLineOfTheHost)
{
    // Each line prints its wording and then its amount. On the total line the wording is a single
    // blank when a label already stands there, and TOTAL when none does.
    const struct
    {
        int lines;
        bool withLabel;
        QStringList shown;
    } cases[] = {
        {3, true, {"Comptes", " ", "999", "Compte 1", "10", "Compte 2", "20", "Compte 3", "30", "dessous"}},
        {1, true, {"Comptes", " ", "999", "Compte 1", "10", "dessous"}},
        // No line: the total alone.
        {0, true, {"Comptes", " ", "999", "dessous"}},
        // Without a label on the line the total says so.
        {2, false, {"TOTAL", "999", "Compte 1", "10", "Compte 2", "20", "dessous"}},
    };
    for (const auto &c : cases) {
        DetailLine d(c.lines, c.withLabel);
        ASSERT_EQ(d.f.generate(d.expanded()), 1);
        EXPECT_TRUE(d.f.ended);
        EXPECT_EQ(d.shown, c.shown) << c.lines << " lines, label " << c.withLabel;
        EXPECT_FALSE(d.labelStillThere()) << "the wording label is taken away at the end";
        // The line number is back at 0 once the lines are through, so nothing printed later counts
        // as part of a detail line.
        EXPECT_EQ(d.f.print->DetailLineNumber(), 0u);
    }
}

// The formula is worked out anew for the amount of each line: 999 gives 1998, 10 gives 20 and 20
// gives 40. Calcul stands to the right of the detail field and so prints after it.
TEST(TRGLayoutDetails, ACalculatedFieldOnTheLineComesAgainOnEveryLine)
{
    DetailLine d(2);
    auto *doubled = new TRGCalculField(&d.f.builder.form());
    doubled->SetName(QStringLiteral("Double"));
    doubled->Formula()->SetExpression(QStringLiteral("Montant * 2"));
    d.f.builder.addFieldControl(QStringLiteral("Calcul"), doubled, d.body, QRect(300, 20, 80, 15));
    ASSERT_EQ(d.f.generate(d.expanded()), 1);
    EXPECT_EQ(d.shown, (QStringList{"Comptes", " ", "999", "1998", "Compte 1", "10", "20", "Compte 2", "20", "40",
                                    "dessous"}));
}

// Occurrence 0 of a name is the total line and 1 to 3 are the host's lines. For a line height of
// 15 the first line comes 22 lower, the half being cut to 7, and the next ones 15 apart. Dessous,
// designed 40 under the label, then lands 40 + 22 + 30 = 92 under it.
TEST(TRGLayoutDetails, LinesComeOneLineHeightApartAndPushTheLinesBelow)
{
    DetailLine d(3);
    ASSERT_EQ(d.f.generate(d.expanded()), 1);
    const int lineHeight = d.label->LineHeight();
    ASSERT_EQ(d.detail->LineHeight(), lineHeight) << "one font throughout";
    const QString wording = QStringLiteral("XQJ480316");
    // The total stands where the detail field was designed.
    EXPECT_EQ(d.top(wording, 0), d.top(QStringLiteral("Libelle")));
    EXPECT_EQ(d.top(QStringLiteral("Detail"), 0), d.top(QStringLiteral("Libelle")));
    // The first line one and a half line heights lower, then one apart.
    const int first = lineHeight + lineHeight / 2;
    EXPECT_NEAR(d.top(wording, 1) - d.top(wording, 0), d.f.yToDevice(first), 1);
    EXPECT_NEAR(d.top(wording, 2) - d.top(wording, 1), d.f.yToDevice(lineHeight), 1);
    EXPECT_NEAR(d.top(QStringLiteral("Detail"), 3) - d.top(wording, 3), 0, 1);
    // The wording is indented under the label.
    EXPECT_NEAR(d.left(wording) - d.left(QStringLiteral("Libelle")), d.f.xToDevice(20), 1);
    // The field below moves down by all the room the lines took.
    EXPECT_NEAR(d.top(QStringLiteral("Dessous")) - d.top(QStringLiteral("Libelle")),
                d.f.yToDevice(40 + first + 2 * lineHeight), 1);
}

TEST(TRGLayoutDetails, LinesBeyondTheMaximumFoldIntoOtherAccountsAskedBeforeItIsPrinted)
{
    DetailLine d(10);
    d.detail->SetDetailLines(4);
    // ExpandDetails is left out on purpose here: a maximum on the field is enough to expand it.
    ASSERT_EQ(d.f.generate(), 1);
    // No total with a maximum.
    EXPECT_EQ(d.shown, (QStringList{"Comptes", "Compte 1", "10", "Compte 2", "20", "Compte 3", "30", "Autres comptes",
                                    "100", "dessous"}));
    const int lastAsk = int(d.log.indexOf(QStringLiteral("ask 11")));
    // indexOf gives -1 for a missing entry, which would pass the comparison below, so the ask has
    // to be found first.
    ASSERT_GE(lastAsk, 0);
    EXPECT_LT(lastAsk, d.log.indexOf(QStringLiteral("print Autres comptes")));
    EXPECT_FALSE(d.labelStillThere());
}

// With neither ExpandDetails nor a maximum the host is not asked for a single line, and the amount
// prints as an ordinary field with its 999.
TEST(TRGLayoutDetails, WithoutExpansionAFieldOfNoMaximumPrintsPlain)
{
    DetailLine d(3);
    ASSERT_EQ(d.f.generate(), 1);
    EXPECT_EQ(d.shown, (QStringList{"Comptes", "999", "dessous"}));
    EXPECT_TRUE(d.log.filter(QStringLiteral("ask")).isEmpty());
}

TEST(TRGLayoutDetails, LinesGoOnOnTheNextPageEachPrintedOnce)
{
    const int count = 150;
    DetailLine d(count);
    const int pages = d.f.generate(d.expanded());
    EXPECT_GE(pages, 2);
    EXPECT_TRUE(d.f.ended);
    QStringList amounts;
    // The blank after Compte keeps the label Comptes out of the list, which collects the wordings
    // and not the amounts.
    for (int i = 0; i < d.shown.size(); ++i)
        if (d.shown[i].startsWith(QStringLiteral("Compte ")))
            amounts << d.shown[i];
    // Stops the test on a wrong count, since the loop below indexes up to count - 1. The loop then
    // catches a line lost, doubled or out of order at the page change.
    ASSERT_EQ(amounts.size(), count);
    for (int n = 1; n <= count; ++n)
        EXPECT_EQ(amounts[n - 1], QStringLiteral("Compte %1").arg(n));
    EXPECT_EQ(d.shown.count(QStringLiteral("dessous")), 1);
    EXPECT_EQ(d.f.fields.last().name, QStringLiteral("Dessous"));
    // The field below waits until the last line is out, so it closes the last page.
    EXPECT_EQ(d.f.fields.last().page, pages);
    EXPECT_FALSE(d.labelStillThere());
}

// The widths are differences in design units: 150 - 20 = 130 and 150 - 90 = 60 up to the stroke,
// 200 - 20 = 180 and 200 - 90 = 110 up to the detail field.
TEST(TRGLayoutDetails, TheWordingReachesTheNearestStrokeOnTheLine)
{
    const struct
    {
        bool withLabel;
        int strokeX; // 0: no stroke on the line
        int width;
    } cases[] = {
        // From the wording's left (20) without a label, from the label's
        // right edge (90) with one.
        {false, 150, 130},
        {true, 150, 60},
        // Without a stroke, up to the detail field (200).
        {false, 0, 180},
        // A stroke left of where the wording starts does not count.
        {true, 50, 110},
    };
    for (const auto &c : cases) {
        DetailLine d(1, c.withLabel);
        // From y 10 to 50 the stroke crosses the whole line, which lies between 20 and 35.
        if (c.strokeX > 0)
            frametest::addLine(d.f.builder, QStringLiteral("Trait"), QRect(c.strokeX, 10, 1, 40), true);
        ASSERT_EQ(d.f.generate(d.expanded()), 1);
        const int at = int(d.shown.indexOf(QStringLiteral("Compte 1")));
        ASSERT_GE(at, 0);
        EXPECT_EQ(d.widths.at(at), c.width) << "label " << c.withLabel << ", stroke at " << c.strokeX;
    }
}

// The stroke is designed from 15 to 40 only, while three lines need far more room, so it has to be
// lengthened or continued. It may come as several segments provided they join up.
TEST(TRGLayoutDetails, AFrameCrossingTheLineRunsUnbrokenDownTheLines)
{
    DetailLine d(3);
    frametest::addLine(d.f.builder, QStringLiteral("Trait"), QRect(150, 15, 1, 25), true);
    ASSERT_EQ(d.f.generate(d.expanded()), 1);
    const int x = d.f.xToDevice(150);
    QList<QLineF> segments;
    // Keeps the strokes within 8 pixels of the designed x and turns each so that y1 is its top,
    // which the sort and the gap check below both need.
    for (const QLineF &l : frametest::verticalLinesOfPage(*d.f.print, 1))
        if (std::abs(l.x1() - x) <= 8)
            segments << QLineF(l.x1(), std::min(l.y1(), l.y2()), l.x2(), std::max(l.y1(), l.y2()));
    ASSERT_FALSE(segments.isEmpty());
    std::sort(segments.begin(), segments.end(), [](const QLineF &a, const QLineF &b) { return a.y1() < b.y1(); });
    double reached = segments.first().y2();
    for (const QLineF &segment : segments) {
        EXPECT_LE(segment.y1(), reached + 2) << "a gap above " << segment.y1();
        // The maximum is kept because a segment may end above an earlier, longer one; taking its
        // own end would then report a gap that is not there.
        reached = std::max(reached, segment.y2());
    }
    // Down past the last line.
    EXPECT_GE(reached, d.top(QStringLiteral("XQJ480316"), 3));
}

TEST(TRGLayoutDetails, EachOccurrenceAsksItsLinesFromTheFirst)
{
    LayoutFixture f;
    TRGStructure *body = f.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("B"), 400);
    TRGIteration *rows = f.builder.addIteration(QStringLiteral("Lignes"), QStringLiteral("LIGNES"), body, 10, 40);
    auto *amount = rgfixtures::storedField<TRGDetailField>(&f.builder.form(), QStringLiteral("Montant"),
                                                           QStringLiteral("MONTANT"), rgdtNumeric);
    auto *detail = new TRGFieldDetail(&f.builder.form());
    detail->SetName(QStringLiteral("Detail"));
    detail->SetParent(rows);
    detail->SetCustomField(amount);
    detail->SetBounds(200, 5, 80, 15);
    f.host->setRows(QStringLiteral("LIGNES"), LayoutFixture::rows(QStringLiteral("X"), 2));
    QStringList asked;
    f.host->OnNeedDetail = [&asked](TRGInterfaceGenerating *, IRGPrint *, std::uint32_t n, QString &wording,
                                    bool &result) {
        asked << QString::number(n);
        result = n <= 2;
        wording = QStringLiteral("Compte %1").arg(n);
    };
    TRGGenerateParams params;
    params.ExpandDetails = true;
    ASSERT_EQ(f.generate(params), 1);
    EXPECT_EQ(asked, (QStringList{"1", "2", "3", "1", "2", "3"}));
    EXPECT_EQ(f.placements().count(QStringLiteral("XQJ480316@1")), 6) << "a total and two lines each";
    EXPECT_EQ(f.builder.form().FindComponent(QStringLiteral("XQJ480316")), nullptr);
}

// The label starts 40 above the page bottom with eight lines of text, too many for that room, so
// it goes on to page 2. The total and the lines have to come after its end, which keeps every
// detail field off page 1.
TEST(TRGLayoutDetails, UnderALabelGoingOnToTheNextPageTheLinesWaitForIt)
{
    // The label of the line is a memo cut by the end of the first page.
    DetailLine d(2);
    const int room = d.f.pageRoom();
    d.body->SetBounds(0, 0, d.body->Width(), room);
    const int top = room - 40;
    QStringList words;
    for (int i = 1; i <= 8; ++i)
        words << QStringLiteral("ligne%1").arg(i);
    d.label->SetWordWrap(true);
    d.label->SetFixedText(words.join(QStringLiteral("\r\n")));
    d.label->SetBounds(10, top, 80, 15);
    d.detail->SetBounds(200, top, 80, 15);
    d.below->SetBounds(10, top + 20, 80, 15);
    ASSERT_EQ(d.f.generate(d.expanded()), 2);
    QStringList firstPage;
    for (const layouttest::PlacedField &field : d.f.onPage(1))
        firstPage << field.name;
    EXPECT_FALSE(firstPage.contains(QStringLiteral("XQJ480316"))) << firstPage.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(firstPage.contains(QStringLiteral("Detail")));
    EXPECT_EQ(d.shown, (QStringList{words.join(QStringLiteral("\r\n")), " ", "999", "Compte 1", "10", "Compte 2",
                                    "20", "dessous"}));
    // The first line comes under the whole label.
    int labelTop = -1;
    // The first wording on page 2 belongs to the total line, so labelTop is the top of that line;
    // occurrence 1, compared with it below, is the first line of the host.
    for (const layouttest::PlacedField &field : d.f.onPage(2))
        if (field.name == QStringLiteral("XQJ480316")) {
            labelTop = field.top;
            break;
        }
    EXPECT_GT(d.top(QStringLiteral("XQJ480316"), 1), labelTop);
}

// Run mode 2 with a recording export of that type; its calls.
QStringList detailsExport(DetailLine &d, TRGExportFileType type)
{
    // The folder goes when the function returns, so the calls are taken from the recording
    // generator and not from files.
    QTemporaryDir folder;
    TRGExport *exportSettings = d.f.builder.report().Export();
    exportSettings->SetFileType(type);
    // File names are expressions, hence the quotes inside the string. Both names are set so that
    // the same helper serves the XML and the text export.
    exportSettings->FileName()->SetExpression(QStringLiteral("\"%1/sortie\"").arg(folder.path()));
    exportSettings->XMLFileName()->SetExpression(QStringLiteral("\"%1/sortie\"").arg(folder.path()));
    d.f.builder.report().SetShownInPreview(true);
    TRGGenerateParams params;
    params.ExpandDetails = true;
    d.f.print = std::make_unique<TRGPrint>(&d.f.builder.report(), params);
    d.f.print->Start(2);
    // Stops at ten pages or at a page number of 0, so a generation that never reports its end
    // cannot hang the test.
    while (!d.f.print->IsGenerationDone() && d.f.print->PageCount < 10)
        if (d.f.print->GeneratePage() == 0)
            break;
    auto *recording = dynamic_cast<TRGExportRecordingGenerator *>(exportSettings->Generator());
    // Only two kinds of call are kept, in their order, so the entry just before an append tells
    // whether a container was closed there. Without a recording generator the marker text makes
    // the caller's comparison fail readably.
    return recording ? recording->calls().filter(QRegularExpression(QStringLiteral("^(AppendToFile|CloseContainer)")))
                     : QStringList{QStringLiteral("no recording")};
}

// Two lines give two wordings and two amounts. A total line would have added a third pair ahead of
// them. The fields carry their height of 15 in the calls and the wording its line height.
TEST(TRGLayoutDetails, AnXMLExportLeavesTheTotalOnTopOutAndClosesEachLine)
{
    DetailLine xml(2);
    const QStringList calls = detailsExport(xml, rgeftXML);
    const QString h = QString::number(15);
    const QString w = QString::number(xml.detail->LineHeight());
    EXPECT_EQ(calls.filter(QStringLiteral("AppendToFile")),
              (QStringList{"AppendToFile Libelle " + h, "AppendToFile XQJ480316 " + w, "AppendToFile Detail " + h,
                           "AppendToFile XQJ480316 " + w, "AppendToFile Detail " + h,
                           "AppendToFile Dessous " + QString::number(xml.below->Height())}))
        << calls.join(QLatin1Char('\n')).toStdString();
    // The first line's context is closed before the second.
    const int second = int(calls.lastIndexOf(QStringLiteral("AppendToFile XQJ480316 ") + w));
    EXPECT_EQ(calls.at(second - 1), QStringLiteral("CloseContainer 0"));

    // A text export keeps the total line.
    DetailLine text(2);
    const QStringList textCalls = detailsExport(text, rgeftText).filter(QStringLiteral("AppendToFile"));
    // The total and the two lines make three.
    EXPECT_EQ(textCalls.count(QStringLiteral("AppendToFile Detail ") + h), 3);
}

// The detail field is deleted while its second line is being asked for, after a first one went
// through. The run has to end in the report's own error instead of going on with the deleted
// control.
TEST(TRGLayoutDetails, AControlFreedByTheHostEndsTheDetailWithTheLayoutError)
{
    DetailLine d(5);
    d.onLine = [&d](std::uint32_t n) {
        if (n == 2) {
            delete d.detail;
            d.detail = nullptr;
        }
    };
    EXPECT_THROW(d.f.generate(d.expanded()), ERGReportError);
}

// The control still exists here but has lost its parent, unlike in the test before, and the
// trouble shows when the fields are put in order for the next page. 150 lines already take more
// than one page, so 400 surely reach that point.
TEST(TRGLayoutDetails, AControlTakenFromItsContainerBeforeTheLineGoesOnIsRefused)
{
    // The lines overflow the page, with the detail field gone from the body.
    DetailLine d(400);
    d.onLine = [&d](std::uint32_t n) {
        if (n == 1)
            d.detail->SetParent(nullptr);
    };
    try {
        d.f.generate(d.expanded());
        // FAIL records the failure and returns from the test; it does not throw, so the handler
        // below sees only errors of the generation.
        FAIL() << "the generation went through";
    } catch (const ERGReportError &e) {
        // The message is compared in full because other failures of the layout may raise the same
        // class.
        EXPECT_EQ(e.Message(), QStringLiteral("L'actualisation de l'ordre des champs détails s'est mal terminée."));
    }
}

} // namespace
