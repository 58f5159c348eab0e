// The page geometry as a table of printers and reports, the alignment
// offsets, and a printer that reports no resolution.
#include "reportg/engine/RGPageGeometry.h"

#include "platform/print/PrinterInfo.h"
#include "platform/print/VirtualPrinter.h"
#include "reportg/model/printer/RGPrinter.h"

#include <gtest/gtest.h>

namespace {

PrinterInfo geometryPrinter(int dpiX, int dpiY, QSize physical, QPoint offset, QSize printable)
{
    PrinterInfo info;
    info.DpiX = dpiX;
    info.DpiY = dpiY;
    info.PhysicalSize = physical;
    info.PrintableOffset = offset;
    info.PrintableSize = printable;
    return info;
}

struct GeometryCase
{
    const char *name;
    PrinterInfo printer;
    int marginLeft;
    int marginTop;
    std::optional<TRGLabelSheet> labels;
    // Expected, design pixels.
    int leftWaste, topWaste, totalWidth, totalHeight, pageWidth, pageHeight;
    double scaleX, scaleY;
};

class PageGeometryTable : public testing::TestWithParam<GeometryCase>
{
};

TEST_P(PageGeometryTable, GivesTheDesignPixelsOfThePage)
{
    const GeometryCase &c = GetParam();
    const TRGPageGeometry g = rgComputePageGeometry(c.printer, c.marginLeft, c.marginTop, c.labels);
    EXPECT_EQ(g.LeftWaste, c.leftWaste);
    EXPECT_EQ(g.TopWaste, c.topWaste);
    EXPECT_EQ(g.TotalPageWidth, c.totalWidth);
    EXPECT_EQ(g.TotalPageHeight, c.totalHeight);
    EXPECT_EQ(g.PageWidth, c.pageWidth);
    EXPECT_EQ(g.PageHeight, c.pageHeight);
    EXPECT_DOUBLE_EQ(g.ScaleX, c.scaleX);
    EXPECT_DOUBLE_EQ(g.ScaleY, c.scaleY);
}

// A4 at 600 dpi: 4961 x 7016 pixels, 100-pixel margins (16 design pixels).
const PrinterInfo a4At600 = VirtualPrinter::a4At600();
const TRGLabelSheet threeByEight{200, 100, 3, 8, 10, 10};

INSTANTIATE_TEST_SUITE_P(
    Printers, PageGeometryTable,
    testing::Values(
        GeometryCase{"A4at600", a4At600, -1, -1, std::nullopt, 16, 16, 794, 1123, 762, 1091, 6.25, 6.25},
        // The vertical scale and wastes follow the vertical resolution.
        GeometryCase{"A4at600x300", VirtualPrinter::a4At600x300(), -1, -1, std::nullopt, 16, 16, 794, 1123, 762,
                     1091, 6.25, 3.125},
        // Offsets of 300 x 150 pixels: 48 x 24 design pixels.
        GeometryCase{"Offsets", geometryPrinter(600, 600, {4961, 7016}, {300, 150}, {4361, 6716}), -1, -1,
                     std::nullopt, 48, 24, 794, 1123, 698, 1075, 6.25, 6.25},
        // Margin 0 with a waste of 16 widens the printable page by 16.
        GeometryCase{"MarginsZero", a4At600, 0, 0, std::nullopt, 16, 16, 794, 1123, 778, 1107, 6.25, 6.25},
        GeometryCase{"MarginsThirty", a4At600, 30, 40, std::nullopt, 16, 16, 794, 1123, 748, 1067, 6.25, 6.25},
        // 3 x 8 labels of 200 x 100 with gaps of 10: the sheet is the labels,
        // the gaps and the printer's waste.
        GeometryCase{"LabelSheet", a4At600, -1, -1, threeByEight, 16, 16, 636, 886, 636, 886, 6.25, 6.25},
        GeometryCase{"LabelSheetMargins", a4At600, 5, 8, threeByEight, 16, 16, 625, 878, 636, 886, 6.25, 6.25},
        // The printable width passes through centimetres rounded to two
        // decimals: 641 where the printer's own 4002 pixels give 640.
        GeometryCase{"CentimetreRounding", geometryPrinter(600, 600, {4961, 7016}, {100, 100}, {4002, 6816}), -1,
                     -1, std::nullopt, 16, 16, 794, 1123, 641, 1091, 6.25, 6.25}),
    [](const testing::TestParamInfo<GeometryCase> &info) { return std::string(info.param.name); });

TEST(PageGeometry, DeviceConversionsRoundHalfToEven)
{
    const TRGPageGeometry g = rgComputePageGeometry(VirtualPrinter::a4At600x300(), -1, -1, std::nullopt);
    EXPECT_EQ(g.XToDevice(762), 4762); // 4762.5
    EXPECT_EQ(g.YToDevice(100), 312); // 312.5
    EXPECT_EQ(g.YToDevice(1), 3);
}

struct AlignmentCase
{
    TAlignment alignment;
    int expected;
};

class AlignmentOffsetTable : public testing::TestWithParam<AlignmentCase>
{
};

// At 600 x 300 dpi both offsets follow the horizontal scale: page 762 is
// 4762 printer pixels across, content from 500 to 4000.
TEST_P(AlignmentOffsetTable, UsesTheHorizontalScale)
{
    const TRGPageGeometry g = rgComputePageGeometry(VirtualPrinter::a4At600x300(), -1, -1, std::nullopt);
    EXPECT_EQ(rgAlignmentOffset(g, GetParam().alignment, 762, 500, 4000), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Alignments, AlignmentOffsetTable,
                         testing::Values(AlignmentCase{taLeftJustify, 0}, AlignmentCase{taRightJustify, 762},
                                         AlignmentCase{taCenter, 631}));

TEST(PageGeometry, APrinterWithoutResolutionIsRefused)
{
    PrinterInfo broken = a4At600;
    broken.DpiX = 0;
    try {
        rgComputePageGeometry(broken, -1, -1, std::nullopt);
        FAIL() << "no exception";
    } catch (const ERGPrinter &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Imprimante sélectionnée incorrecte"));
    }
    broken = a4At600;
    broken.DpiY = 0;
    EXPECT_THROW(rgComputePageGeometry(broken, 0, 0, threeByEight), ERGPrinter);
}

} // namespace
