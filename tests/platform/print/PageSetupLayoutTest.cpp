// Paper numbers and page setups as Qt page layouts: a number the system
// does not define keeps the paper there was.
#include "platform/print/PageSetupLayout.h"
#include "platform/print/PaperNumbers.h"

#include <gtest/gtest.h>

namespace {

TEST(PageSetupLayoutTest, PaperNumbersGiveTheirSheetsAndUnknownOnesKeepTheFallback)
{
    const struct
    {
        int paper;
        int width; // tenths of a millimetre, for paper 0
        int length;
        bool landscape;
        QSizeF expectedMm; // portrait size of the sheet
    } cases[] = {
        {9, 0, 0, false, {210, 297}},
        {11, 0, 0, true, {148, 210}},
        {1, 0, 0, false, {215.9, 279.4}},
        {999, 0, 0, false, {215.9, 279.4}}, // unknown: the fallback (Letter here)
        {-3, 0, 0, false, {215.9, 279.4}},
        {0, 1000, 1500, false, {100, 150}}, // the sheet's own size
        {0, 0, 0, false, {215.9, 279.4}},   // no size at all
    };
    for (const auto &c : cases) {
        PageSetup setup;
        setup.PaperSize = c.paper;
        setup.PaperWidth = c.width;
        setup.PaperLength = c.length;
        setup.Orientation = c.landscape ? 2 : 1;
        const QPageLayout layout = PageSetupLayout::layout(setup, QPageSize(QPageSize::Letter), QMarginsF());
        const QSizeF mm = layout.pageSize().size(QPageSize::Millimeter);
        EXPECT_NEAR(mm.width(), c.expectedMm.width(), 0.6) << c.paper;
        EXPECT_NEAR(mm.height(), c.expectedMm.height(), 0.6) << c.paper;
        EXPECT_EQ(layout.orientation() == QPageLayout::Landscape, c.landscape) << c.paper;
    }
    for (const int number : PaperNumbers::known())
        EXPECT_TRUE(PaperNumbers::pageSize(number).isValid()) << number;
    EXPECT_EQ(PaperNumbers::paperNumber(QPageSize(QPageSize::A4)), 9);
    EXPECT_EQ(PaperNumbers::paperNumber(QPageSize(QPageSize::A0)), 0);
}

} // namespace
