// Charts drawn in depth: golden page records of each type and of the
// depth, zoom, offsets, walls and darkened sides; bad settings drawing
// without fault.
#include "ChartRenderTestCharts.h"
#include "reportg/charts/model/TAreaSeries.h"
#include "reportg/charts/model/TBarSeries.h"
#include "reportg/charts/model/TFastLineSeries.h"
#include "reportg/charts/model/THorizBarSeries.h"
#include "reportg/charts/model/TLineSeries.h"
#include "reportg/charts/model/TPieSeries.h"
#include "reportg/charts/model/TPointSeries.h"

#include <QString>

#include <functional>

namespace {

using charttest::expectGolden;
using charttest::kSize;
using charttest::SampleChart;

// Two bar series one behind the other, marks on the first.
void twoBars(SampleChart &f)
{
    // The negative third value gives one bar on the other side of zero, so the records cover both
    // directions.
    f.add<TBarSeries>("Barres", {3, 5, -2, 8, 6}, {"jan", "fév", "mar", "avr", "mai"})->Marks()->SetVisible(true);
    f.add<TBarSeries>("Barres 2", {4, 1, 2, 5, 3});
}

// Applies the setting to the bar series of the chart; series of another kind fail the cast and are
// passed over.
void setBarsMultiBar(SampleChart &f, TMultiBar multiBar)
{
    for (TChartSeries *series : f.chart->SeriesList())
        if (auto *bar = dynamic_cast<TCustomBarSeries *>(series))
            bar->SetMultiBar(multiBar);
}

// Each row is drawn once in depth and compared with its golden file. A file that cannot be opened
// ends only that row, because the ASSERT inside expectGolden returns from the helper and not from
// this loop.
TEST(ChartRenderer3DGolden, EachTypeAndEachSetting)
{
    const struct {
        // Also the base name of the golden file, so renaming a row means renaming its file.
        const char *name;
        std::function<void(SampleChart &)> build;
    } cases[] = {
        {"3d-pie",
         [](SampleChart &f) {
             auto *pie = f.add<TPieSeries>("Parts", {40, 25, 20, 10, 5}, {"A", "B", "C", "D", "E"});
             pie->Marks()->SetVisible(true);
             // The biggest slice is the first one, with 40, so that one is moved out.
             pie->SetExplodeBiggest(10);
         }},
        {"3d-line",
         [](SampleChart &f) {
             // Only the first line shows its pointers, which puts a line with and one without them
             // into the same record.
             f.add<TLineSeries>("Ligne", {3, 5, 2, 8, 6})->Pointer()->SetVisible(true);
             f.add<TLineSeries>("Ligne 2", {1, 2, 4, 3, 5});
         }},
        {"3d-point",
         [](SampleChart &f) {
             // Three series with different pointer shapes, all asked for depth; the first keeps
             // the shape it was made with.
             f.add<TPointSeries>("Carrés", {3, 5, 2, 8, 6})->Pointer()->SetDraw3D(true);
             auto *triangles = f.add<TPointSeries>("Triangles", {4, 1, 6, 2, 5});
             triangles->Pointer()->SetStyle(psTriangle);
             triangles->Pointer()->SetDraw3D(true);
             // A circle stays flat even when asked for depth.
             auto *circles = f.add<TPointSeries>("Cercles", {2, 3, 3, 4, 1});
             circles->Pointer()->SetStyle(psCircle);
             circles->Pointer()->SetDraw3D(true);
             circles->Marks()->SetVisible(true);
         }},
        {"3d-area",
         [](SampleChart &f) {
             f.add<TAreaSeries>("Surface", {3, 5, 2, 8, 6});
             f.add<TAreaSeries>("Surface 2", {1, 2, 1, 3, 2});
         }},
        {"3d-bar", twoBars},
        {"3d-bar-each-in-its-place", [](SampleChart &f) { twoBars(f), setBarsMultiBar(f, mbNone); }},
        {"3d-horizbar",
         [](SampleChart &f) { f.add<THorizBarSeries>("Barres", {3, 5, 2, 8}, {"Nord", "Sud", "Est", "Ouest"}); }},
        {"3d-fastline",
         [](SampleChart &f) {
             // Both series have seven points, so the line and the bars cover the same X positions.
             f.add<TFastLineSeries>("Rapide", {1, 4, 9, 16, 25, 36, 49});
             f.add<TBarSeries>("Barres", {10, 20, 30, 20, 10, 5, 2});
         }},
        {"3d-percent-1", [](SampleChart &f) { twoBars(f), f.chart->SetChart3DPercent(1); }},
        {"3d-percent-100", [](SampleChart &f) { twoBars(f), f.chart->SetChart3DPercent(100); }},
        {"3d-zoom-50", [](SampleChart &f) { twoBars(f), f.chart->View3DOptions()->SetZoom(50); }},
        {"3d-zoom-200", [](SampleChart &f) { twoBars(f), f.chart->View3DOptions()->SetZoom(200); }},
        {"3d-offsets",
         [](SampleChart &f) {
             twoBars(f);
             // The offsets have opposite signs, so a mix-up of the two directions or of a sign
             // would change the record.
             f.chart->View3DOptions()->SetHorizOffset(40);
             f.chart->View3DOptions()->SetVertOffset(-25);
         }},
        {"3d-walls-coloured-transparent",
         [](SampleChart &f) {
             twoBars(f);
             f.chart->LeftWall()->SetColor(0x80FFFF);
             f.chart->BottomWall()->SetColor(clWhite);
             // With the back wall transparent, its red pen is what remains to tell it from the
             // coloured walls.
             f.chart->BackWall()->SetTransparent(true);
             f.chart->BackWall()->Pen()->SetColor(clRed);
         }},
        {"3d-walls-sized",
         [](SampleChart &f) {
             twoBars(f);
             // All three walls get the same thickness and colour; the left one then differs by its
             // hatched brush alone.
             for (TChartWall *wall : {f.chart->LeftWall(), f.chart->BottomWall(), f.chart->BackWall()}) {
                 wall->SetColor(clSilver);
                 wall->SetSize(8);
             }
             f.chart->LeftWall()->Brush()->SetStyle(bsFDiagonal);
         }},
        {"3d-walls-hidden", [](SampleChart &f) { twoBars(f), f.chart->SetView3DWalls(false); }},
        {"3d-dark-off",
         [](SampleChart &f) {
             twoBars(f);
             // The result of the cast is used unchecked. That holds because twoBars adds nothing
             // but bar series; a series of another type added to this row would make it a null
             // pointer.
             for (TChartSeries *series : f.chart->SeriesList())
                 dynamic_cast<TCustomBarSeries *>(series)->SetDark3D(false);
             // The setting exists on walls as well as on bars, so the bottom wall gets a thickness
             // and its own switch in the same record.
             f.chart->BottomWall()->SetSize(6);
             f.chart->BottomWall()->SetColor(clSilver);
             f.chart->BottomWall()->SetDark3D(false);
         }},
        {"3d-depth-axis",
         [](SampleChart &f) {
             // Three series of two kinds, one behind the other, give the depth axis something to
             // tell apart.
             f.add<TLineSeries>("Nord", {3, 5, 2, 8});
             f.add<TLineSeries>("Sud", {2, 3, 4, 3});
             f.add<TAreaSeries>("Est", {1, 2, 1, 2});
             f.chart->DepthAxis()->SetVisible(true);
             f.chart->SetChart3DPercent(40);
         }},
    };
    for (const auto &c : cases) {
        SampleChart f;
        // SampleChart starts flat, so depth is switched on here, before build, which may then
        // change any setting it likes.
        f.chart->SetView3D(true);
        c.build(f);
        expectGolden(*f.chart, QString::fromLatin1(c.name));
    }
}

// There is no golden file for these rows. Each must record without throwing, hold no NaN or
// infinity, contain something and survive being played back.
TEST(ChartRenderer3DBadInput, DrawsWithoutFaultWhateverTheSettings)
{
    const struct {
        const char *what;
        std::function<void(SampleChart &)> build;
        QSize size;
    } cases[] = {
        {"walls thicker than the chart",
         [](SampleChart &f) {
             twoBars(f);
             // 100000 is hundreds of times the 320 x 220 of the target, so no room is left for the
             // plot once the walls are subtracted.
             for (TChartWall *wall : {f.chart->LeftWall(), f.chart->BottomWall(), f.chart->BackWall()})
                 wall->SetSize(100000);
         },
         kSize},
        {"offsets that push the plot out of the panel",
         [](SampleChart &f) {
             twoBars(f);
             // 1500 is several times the width of the target, and the vertical offset goes as far
             // the other way.
             f.chart->View3DOptions()->SetHorizOffset(1500);
             f.chart->View3DOptions()->SetVertOffset(-1500);
         },
         kSize},
        {"zoom and offsets beyond their ranges",
         [](SampleChart &f) {
             twoBars(f);
             f.chart->View3DOptions()->SetZoom(-20);
             f.chart->View3DOptions()->SetHorizOffset(-1000000);
         },
         kSize},
        {"1,000 series in depth",
         [](SampleChart &f) {
             // The remainders vary the values from series to series without random numbers. Marks
             // are shown on every hundredth series, ten in all, which keeps the record from being
             // swamped by texts.
             for (int s = 0; s < 1000; ++s) {
                 auto *series = f.add<TLineSeries>(QStringLiteral("S%1").arg(s), {double(s % 7), 2, double(s % 3)});
                 series->Marks()->SetVisible(s % 100 == 0);
             }
             f.chart->DepthAxis()->SetVisible(true);
             f.chart->SetChart3DPercent(100);
         },
         kSize},
        {"a 1 x 1 target",
         [](SampleChart &f) {
             twoBars(f);
             f.chart->DepthAxis()->SetVisible(true);
         },
         QSize(1, 1)},
        {"a 1 x 1 pie", [](SampleChart &f) { f.add<TPieSeries>("P", {1, 2})->Marks()->SetVisible(true); }, QSize(1, 1)},
        {"a turned view of a 1 x 1 target with the eye as near as it goes",
         [](SampleChart &f) {
             twoBars(f);
             // Switching the orthogonal view off selects the turned one, where the eye's distance
             // matters. A target of one pixel is combined with it because divisions by small sizes
             // and distances meet there.
             f.chart->View3DOptions()->SetOrthogonal(false);
             f.chart->View3DOptions()->SetPerspective(100000);
             f.chart->SetChart3DPercent(100);
         },
         QSize(1, 1)},
        {"a turned view of walls thicker than the chart",
         [](SampleChart &f) {
             twoBars(f);
             f.chart->View3DOptions()->SetOrthogonal(false);
             for (TChartWall *wall : {f.chart->LeftWall(), f.chart->BottomWall(), f.chart->BackWall()})
                 wall->SetSize(100000);
         },
         kSize},
        {"a pie too small for its thickness",
         [](SampleChart &f) {
             // A vertical radius of 1 with the full depth of 100 percent makes the slice far
             // thicker than it is tall.
             f.add<TPieSeries>("P", {1, 2, 3})->SetCustomYRadius(1);
             f.chart->SetChart3DPercent(100);
         },
         kSize},
    };
    for (const auto &c : cases) {
        SampleChart f;
        f.chart->SetView3D(true);
        c.build(f);
        const std::shared_ptr<PageRecord> record = ChartRenderer::Record(*f.chart, c.size);
        // The search runs over the whole dump, texts included, so a title or label in these rows
        // must not contain either word: "Finance" would fail. Lower case catches the other
        // spellings of the two values.
        const QString dump = QString::fromUtf8(PageRecordJson::dump(*record)).toLower();
        EXPECT_FALSE(dump.contains(QLatin1String("nan")) || dump.contains(QLatin1String("inf"))) << c.what;
        // An empty record would pass the search for NaN without proving anything.
        EXPECT_FALSE(record->isEmpty()) << c.what;
        QImage image(c.size, QImage::Format_RGB32);
        QPainter painter(&image);
        // Playing the record runs the painting calls for real; the pixels are not looked at.
        PagePlayer::play(*record, painter, 1, 1);
    }
}

// Pairs of angles are compared with each other, not with golden files: the angle given and the one
// it should be drawn as must yield the same bytes.
TEST(ChartRenderer3DView, AnglesBeyondTheDrawnRangeAreDrawnAtItsNearestEnd)
{
    // The range runs from ChartView3D::FirstAngle (a quarter turn) to 360
    // (straight on); 0 is 360, and an angle outside goes to the end nearest
    // on the circle.
    const struct {
        // 100 is 100 degrees from the straight end and 170 from the quarter turn, so it goes to
        // 360; 200 is 70 from 270 and goes there. -30 is 330 on the circle and within the range,
        // so it stays, while 390 is 30 and falls back to 360.
        int given;
        int drawnAs;
    } cases[] = {{0, 360}, {720, 360}, {100, 360}, {200, 270}, {269, 270}, {-30, 330}, {390, 360}};
    // Builds a new chart for each call, so two dumps can differ only through the two angles.
    const auto dump = [](int rotation, int elevation) {
        SampleChart f;
        f.chart->SetView3D(true);
        twoBars(f);
        f.chart->View3DOptions()->SetOrthogonal(false);
        f.chart->View3DOptions()->SetRotation(rotation);
        f.chart->View3DOptions()->SetElevation(elevation);
        return PageRecordJson::dump(*ChartRenderer::Record(*f.chart, kSize));
    };
    for (const auto &c : cases) {
        // The other angle is held at 345, inside the range, so that only the one under test is
        // moved to an end.
        EXPECT_EQ(dump(c.given, 345), dump(c.drawnAs, 345)) << "rotation " << c.given;
        EXPECT_EQ(dump(345, c.given), dump(345, c.drawnAs)) << "elevation " << c.given;
    }
    // Without these two checks the comparisons above would also pass if the angles had no effect
    // at all.
    EXPECT_NE(dump(300, 345), dump(345, 345)) << "within the range each angle has its picture";
    EXPECT_NE(dump(345, 300), dump(345, 345));
}

} // namespace
