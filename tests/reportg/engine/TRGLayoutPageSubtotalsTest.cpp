// A page-bottom subtotal (a total reset at each new page, printed in the
// page footer) against the amounts printed above it, when a row is cut by
// the page end: a value is counted on the page where it is printed.
#include "support/LayoutFixture.h"

#include "platform/print/PageRecord.h"
#include "reportg/engine/RGPageGeometry.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/TRGStructure.h"
#include "reportg/model/fields/TRGTotalField.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using layouttest::LayoutFixture;

constexpr int RowHeight = 20;
constexpr int AmountTop = 2;
constexpr int AmountHeight = 15;
constexpr int SubtotalLeft = 400;

// The numbers drawn and visible on a page: the amounts of the rows and the
// subtotal of the footer, told apart by their left.
struct PageNumbers
{
    long double amounts = 0;
    int amountCount = 0;
    QStringList subtotals;
};

long double numberOf(QString text)
{
    text.remove(QChar(0x202F)).remove(QChar(0x00A0)).remove(QLatin1Char(' '));
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text.toDouble();
}

PageNumbers numbersOn(const PageRecord &record, int subtotalX)
{
    PageNumbers numbers;
    std::optional<QRectF> clip;
    for (const PagePrimitive &p : record.primitives()) {
        if (p.Kind == PrimitiveKind::Clip) {
            clip = p.Polygons.isEmpty() ? p.Rect : p.Polygons.constFirst().boundingRect();
            continue;
        }
        if (p.Kind == PrimitiveKind::NoClip) {
            clip.reset();
            continue;
        }
        if (p.Kind != PrimitiveKind::Text && p.Kind != PrimitiveKind::TextInRect)
            continue;
        // Text under an empty clip, or whose baseline lies above the clip,
        // does not show.
        if (clip && (clip->height() <= 0 || p.Point.y() <= clip->top()))
            continue;
        if (p.Point.x() >= subtotalX) {
            numbers.subtotals << p.Text;
        } else {
            numbers.amounts += numberOf(p.Text);
            ++numbers.amountCount;
        }
    }
    return numbers;
}

struct CutCase
{
    const char *name;
    int roomForLastRow; // design pixels left for the row the page end cuts
    bool keepTogether;
};

class PageSubtotals : public testing::TestWithParam<CutCase>
{
};

TEST_P(PageSubtotals, EachEqualsTheAmountsPrintedAboveIt)
{
    const CutCase &c = GetParam();
    LayoutFixture fx;
    const int pageHeight = rgComputePageGeometry(VirtualPrinter::a4At600(), -1, -1, std::nullopt).PageHeight;
    // The footer takes what leaves the body whole rows and the room asked
    // for the last one.
    const int footerHeight = 40 + (pageHeight - 40 - c.roomForLastRow) % RowHeight;
    TRGStructure *body = fx.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("Corps"), 200);
    TRGStructure *footer = fx.builder.addStructure(TRGReport::LowPageIndex, QStringLiteral("BasPage"), footerHeight);
    TRGIteration *lines = fx.builder.addIteration(QStringLiteral("Lignes"), QStringLiteral("LIGNES"), body, 0, RowHeight);
    lines->SetKeepTogether(c.keepTogether);
    TRGCustomField *amount = fx.builder.addIterateField(QStringLiteral("Montant"), QStringLiteral("MONTANT"),
                                                        rgdtNumeric, lines);
    fx.builder.addFieldControl(QStringLiteral("FMontant"), amount, lines, QRect(10, AmountTop, 120, AmountHeight));
    auto *subtotal = new TRGTotalField(&fx.builder.form());
    subtotal->SetName(QStringLiteral("SousTotal"));
    subtotal->SetCustomField(amount);
    subtotal->SetUpdate(rguCustomField);
    subtotal->SetReset(rgrNewPage);
    fx.builder.addFieldControl(QStringLiteral("FSousTotal"), subtotal, footer, QRect(SubtotalLeft, 5, 150, 15));

    constexpr int RowCount = 150;
    QList<rgfixtures::TableRow> rows;
    for (int i = 1; i <= RowCount; ++i)
        rows << rgfixtures::TableRow{{QStringLiteral("MONTANT"), QString::number(i)}};
    fx.host->setRows(QStringLiteral("LIGNES"), rows);

    const int pages = fx.generate(TRGGenerateParams(), 40);
    ASSERT_TRUE(fx.ended);
    ASSERT_GE(pages, 3);
    // Half way between the amounts' left and the subtotal's.
    const int subtotalX = fx.print->XToDevice(SubtotalLeft / 2);
    int printedRows = 0;
    long double printedSum = 0;
    for (int page = 1; page <= pages; ++page) {
        const PageNumbers numbers =
            numbersOn(fx.print->GetPageInfos()->Items(page - 1)->GetMetafile(), subtotalX);
        printedRows += numbers.amountCount;
        printedSum += numbers.amounts;
        ASSERT_EQ(numbers.subtotals.size(), 1) << "page " << page;
        EXPECT_EQ(numberOf(numbers.subtotals.constFirst()), numbers.amounts)
            << "page " << page << ": " << numbers.amountCount << " rows";
    }
    EXPECT_EQ(printedRows, RowCount) << "every row printed once";
    EXPECT_EQ(printedSum, RowCount * (RowCount + 1) / 2);
}

INSTANTIATE_TEST_SUITE_P(
    RowsCutAtThePageEnd, PageSubtotals,
    testing::Values(CutCase{"NothingOfTheAmountFits", AmountTop, false},
                    CutCase{"PartOfTheAmountLineFits", AmountTop + AmountHeight / 2, false},
                    CutCase{"TheAmountFitsButNotTheRow", AmountTop + AmountHeight + 1, false},
                    CutCase{"KeptTogetherRows", AmountTop + AmountHeight / 2, true}),
    [](const testing::TestParamInfo<CutCase> &info) { return std::string(info.param.name); });

} // namespace
