// Where the preview draws a page, as a table, and the page record played
// into a page control at 100 % and 50 %.
#include "platform/print/RecordingPaintDevice.h"
#include "reportg/preview/RGPreviewPagePlacement.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

struct PlacementCase
{
    const char *name;
    int zoom;
    int marginLeft;
    int marginTop;
    TAlignment alignment;
    QRect expected;
};

// The page: 700 x 1000 design pixels printable, unprintable margins 20 and
// 10; content drawn from 60 to 360 device pixels at 192 dpi (30 to 180
// design pixels).
TRGPreviewPagePlacement placementOf(const PlacementCase &c)
{
    TRGPreviewPagePlacement p;
    p.Zoom = c.zoom;
    p.MarginLeft = c.marginLeft;
    p.MarginTop = c.marginTop;
    p.LeftWaste = 20;
    p.TopWaste = 10;
    p.PageWidth = 700;
    p.PageHeight = 1000;
    p.ContentLeft = 60;
    p.ContentRight = 360;
    p.DeviceDpiX = 192;
    p.Alignment = c.alignment;
    return p;
}

class PreviewPageRect : public testing::TestWithParam<PlacementCase>
{
};

TEST_P(PreviewPageRect, FollowsZoomMarginsAndAlignment)
{
    EXPECT_EQ(rgPreviewPageRect(placementOf(GetParam())), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewPageRect,
    testing::Values(
        // Margins -1: shifted by the printer's own margins.
        PlacementCase{"LeftAt100", 100, -1, -1, taLeftJustify, QRect(21, 11, 700, 1000)},
        PlacementCase{"LeftAt50", 50, -1, -1, taLeftJustify, QRect(11, 6, 350, 500)},
        // Set margins: shifted by them, and the page grows by the margin
        // beyond the unprintable part (40 - 20, 30 - 10).
        PlacementCase{"MarginsAt100", 100, 40, 30, taLeftJustify, QRect(41, 31, 720, 1020)},
        PlacementCase{"MarginsAt50", 50, 40, 30, taLeftJustify, QRect(21, 16, 360, 510)},
        // Right: the content's right edge (180) reaches the page's (700).
        PlacementCase{"RightAt100", 100, -1, -1, taRightJustify, QRect(21 + 520, 11, 700, 1000)},
        PlacementCase{"RightAt50", 50, -1, -1, taRightJustify, QRect(1 + 270, 6, 350, 500)},
        PlacementCase{"RightWithMargins", 100, 40, 30, taRightJustify, QRect(41 + 540, 31, 720, 1020)},
        // Centre: halfway, (30 + 700 - 180) / 2.
        PlacementCase{"CentreAt100", 100, -1, -1, taCenter, QRect(21 + 275, 11, 700, 1000)},
        PlacementCase{"CentreAt50", 50, -1, -1, taCenter, QRect(1 + 148, 6, 350, 500)}),
    [](const testing::TestParamInfo<PlacementCase> &info) { return std::string(info.param.name); });

} // namespace

// --- the record played into a page control ------------------------------------

#include "reportg/preview/RGPreviewPainting.h"
#include "support/PreviewFixture.h"

namespace {

// The first and last dark pixel of row y, -1 when none.
std::pair<int, int> darkSpan(const QImage &image, int y)
{
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (qGray(image.pixel(x, y)) < 128) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return {first, last};
}

class PreviewPainting : public testing::TestWithParam<int>
{
};

TEST_P(PreviewPainting, PlaysThePageRecordAtTheZoomWithinTwoPixels)
{
    const int zoom = GetParam();
    previewtest::PagedReport report(1);
    report.print->Start(0);
    ASSERT_EQ(report.print->GeneratePage(), 1);
    TRGPageInfo *page = report.print->GetCurrentPageInfo();
    ASSERT_NE(page, nullptr);

    QImage image(900, 1200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    rgPaintPreviewPage(painter, *report.print, zoom);
    painter.end();

    const QPoint origin = rgPreviewPageRect(rgPreviewPlacement(*report.print, *page, zoom)).topLeft();
    const QRect mark = previewtest::pageMark(1);
    const int left = origin.x() + mark.left() * zoom / 100;
    const int right = origin.x() + (mark.left() + mark.width()) * zoom / 100;
    const int top = origin.y() + mark.top() * zoom / 100;
    const int bottom = origin.y() + (mark.top() + mark.height()) * zoom / 100;
    const auto [first, last] = darkSpan(image, (top + bottom) / 2);
    EXPECT_NEAR(first, left, 2);
    EXPECT_NEAR(last, right, 2);
    EXPECT_EQ(darkSpan(image, top - 3).first, -1);
    EXPECT_EQ(darkSpan(image, bottom + 3).first, -1);
    EXPECT_LT(qGray(image.pixel((left + right) / 2, top + 2)), 128);
}

INSTANTIATE_TEST_SUITE_P(Zooms, PreviewPainting, testing::Values(100, 50));

} // namespace
