// Frames painted band by band: lines of a table row repeat under each
// occurrence and merge into one stroke per column and page.
#include "support/FrameFixture.h"

#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/TRGStructure.h"

#include <gtest/gtest.h>

using namespace frametest;
using layouttest::LayoutFixture;

namespace {

// A body of 600 holding a table: rows of 20 from y 40, three columns
// ruled by vertical lines of the row's height.
struct Table
{
    explicit Table(int rowCount)
    {
        body = f.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("B"), 600);
        rows = f.builder.addIteration(QStringLiteral("I1"), QStringLiteral("LIGNES"), body, 40, 20);
        TRGCustomField *value = f.builder.addIterateField(QStringLiteral("Val"), QStringLiteral("VAL"), rgdtNumeric, rows);
        f.builder.addFieldControl(QStringLiteral("F1"), value, rows, QRect(10, 2, 60, 16));
        for (int x : {100, 200, 300})
            addLine(f.builder, QStringLiteral("L%1").arg(x), QRect(x, 40, 1, 20), true);
        f.host->setRows(QStringLiteral("LIGNES"), LayoutFixture::rows(QStringLiteral("VAL"), rowCount));
    }
    LayoutFixture f;
    TRGStructure *body = nullptr;
    TRGIteration *rows = nullptr;
};

TEST(Frames, ATableGivesOneVerticalLinePerColumnAndPage)
{
    Table t(80);
    const int pages = t.f.generate();
    ASSERT_GE(pages, 2);
    for (int page = 1; page <= pages; ++page) {
        const QList<QLineF> lines = verticalLinesOfPage(*t.f.print, page);
        ASSERT_EQ(lines.size(), 3) << "page " << page << " first " << (lines.isEmpty() ? 0 : lines[0].y1()) << "-"
                                   << (lines.isEmpty() ? 0 : lines[0].y2());
        for (const QLineF &l : lines)
            EXPECT_EQ(l.y1(), lines.first().y1());
    }
    const QList<QLineF> first = verticalLinesOfPage(*t.f.print, 1);
    EXPECT_NEAR(first.first().y1(), t.f.yToDevice(40), 1);
    int rowsOnPage1 = 0;
    for (const layouttest::PlacedField &field : t.f.onPage(1))
        rowsOnPage1 += field.name == QStringLiteral("F1");
    // The strokes reach the last row of the page, and no further than the
    // top of the next row's first field.
    EXPECT_GE(first.first().y2(), t.f.yToDevice(40 + rowsOnPage1 * 20));
    EXPECT_LE(first.first().y2(), t.f.yToDevice(40 + rowsOnPage1 * 20 + 4));
}

} // namespace
