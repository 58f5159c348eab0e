// Generated pages printed to PDF and read back as pixels: turned field
// texts and chart titles run along their angle, legends print their texts
// whole, and 3D bars show the view their options ask for.
#include "support/LayoutFixture.h"
#include "support/PrintedPagePixels.h"

#include "platform/component/ClassRegistry.h"
#include "reportg/charts/model/TChartAxis.h"
#include "reportg/charts/model/TChartAxisTitle.h"
#include "reportg/charts/model/TChartLegend.h"
#include "reportg/charts/model/TChartStrings.h"
#include "reportg/charts/model/TChartTitle.h"
#include "reportg/charts/model/TSeriesMarks.h"
#include "reportg/charts/model/TView3DOptions.h"
#include "reportg/charts/report/RGReportSeriesClasses.h"
#include "reportg/charts/report/TRGChart.h"
#include "reportg/charts/report/TRGChartControl.h"
#include "reportg/charts/report/TRGSeriesValue.h"
#include "reportg/charts/report/TRGVertBarSeries.h"
#include "reportg/model/controls/RGModelClasses.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/TRGStructure.h"

#include <gtest/gtest.h>

#include <functional>

using layouttest::LayoutFixture;

namespace {

// The resolution pages are read back at. The pixel limits in the tests below (2, 8 and 40) are
// sizes at 150 dpi and have to be scaled if this value changes.
constexpr int pixelsTestDpi = 150;

// A page of one body holding what build puts on it, printed and read back.
enginetest::PrintedPage pixelsTestPage(const std::function<void(LayoutFixture &, TRGStructure *)> &build)
{
    // The fixture lives only for this call, so controls created by build are gone when the page is
    // returned. A caller that needs a property afterwards has to copy it out inside build.
    LayoutFixture f;
    TRGStructure *body = f.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("Corps"), 600);
    build(f, body);
    // The report is generated only after build has placed its controls. With no page generated an
    // empty result is returned, which callers catch by testing isNull before they measure
    // anything.
    if (f.generate() < 1)
        return {};
    return enginetest::printedPage(*f.print, f.printer.printer(), 1, pixelsTestDpi);
}

// A report chart of sales by category: one bar series whose heights are
// MONTANT and whose labels are NOM of the iteration VENTES.
TRGChart *pixelsTestChart(LayoutFixture &f, TRGStructure *body, const QRect &bounds, const QStringList &names)
{
    // These registrations run again for each chart made, several times in one process, so they
    // have to accept classes that are already registered.
    RegisterReportModelClasses();
    RegisterReportSeriesClasses();
    RegisterClasses({TRGChart::StaticClass(), TRGChartControl::StaticClass()});
    auto *chart = new TRGChart(&f.builder.form());
    chart->SetName(QStringLiteral("Graphe"));
    chart->SetParent(body);
    chart->SetBounds(bounds.left(), bounds.top(), bounds.width(), bounds.height());
    auto *series = new TRGVertBarSeries(&f.builder.form());
    series->SetName(QStringLiteral("Serie"));
    // The series is attached to the inner chart control, not to the report's TRGChart, which only
    // places and sizes the chart on the body.
    series->SetParentChart(chart->RGChartControl());
    series->SetColorEachPoint(true);
    // Ties one list of the series to a field of the iteration; the type must suit the list,
    // numeric for the heights and alphanumeric for the labels.
    const auto from = [](TRGSeriesValue *source, const QString &field, TRGDataType type) {
        source->SetValueType(rgvtIteratField);
        source->SetIIName(QStringLiteral("VENTES"));
        source->SetIFName(field);
        source->SetIFDataType(type);
    };
    from(series->RGYValues(), QStringLiteral("MONTANT"), rgdtNumeric);
    from(series->RGLabelValues(), QStringLiteral("NOM"), rgdtAlphanumeric);
    QList<rgfixtures::TableRow> rows;
    // The heights are uneven without being random: for i = 0, 1, 2, 3 the factor (i * 5) % 7 is 0,
    // 5, 3, 1, giving 1000, 4500, 3100, 1700. Seven categories get seven different heights; the
    // eighth is back at 1000.
    for (int i = 0; i < names.size(); ++i)
        rows << rgfixtures::TableRow{{QStringLiteral("NOM"), names[i]},
                                     {QStringLiteral("MONTANT"), QString::number(1000 + 700 * ((i * 5) % 7))}};
    f.host->setRows(QStringLiteral("VENTES"), rows);
    return chart;
}

} // namespace

TEST(PrintedPagePixels, ATurnedFieldRunsAlongItsAngle)
{
    const struct
    {
        int angle;
        bool upright;
    } cases[] = {{0, false}, {90, true}, {270, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.angle);
        // The angle the field really kept is read inside the builder, while the field still
        // exists. The starting -1 matches none of the cases, so a builder that never ran is
        // noticed.
        int stored = -1;
        const QImage page = pixelsTestPage([&](LayoutFixture &f, TRGStructure *body) {
            TRGField *field = f.builder.addFieldControl(QStringLiteral("Titre"), nullptr, body, QRect(40, 40, 300, 30));
            field->SetFixedText(QStringLiteral("Montant des ventes"));
            field->SetAngle(c.angle);
            stored = field->Angle();
        }).Pixels;
        ASSERT_EQ(stored, c.angle) << "a scalable font takes the angle";
        ASSERT_FALSE(page.isNull());
        // The field is alone on the page, so the box around all ink is the text's own. The text is
        // many times longer than it is high, and the factor of 3 therefore tells level from
        // upright without exact font sizes.
        const QRect ink = enginetest::inkBox(page);
        ASSERT_FALSE(ink.isNull());
        if (c.upright)
            EXPECT_GT(ink.height(), 3 * ink.width()) << "the text stands on the page";
        else
            EXPECT_GT(ink.width(), 3 * ink.height()) << "the text lies level";
    }
}

TEST(PrintedPagePixels, AChartsLeftAxisTitleRunsUpItsAxis)
{
    const QImage page = pixelsTestPage([](LayoutFixture &f, TRGStructure *body) {
        TRGChart *chart = pixelsTestChart(f, body, QRect(20, 20, 400, 300),
                                           {QStringLiteral("Pain"), QStringLiteral("Vin"), QStringLiteral("Lait")});
        TChartAxis *axis = chart->RGChartControl()->LeftAxis();
        axis->Title()->SetCaption(QStringLiteral("Montant (€)"));
        // Without its labels the title is the leftmost thing drawn.
        axis->SetLabels(false);
    }).Pixels;
    ASSERT_FALSE(page.isNull());
    // The leftmost run of columns holding ink: the title's when it stands
    // up, one letter's when it lies level.
    const QRect all = enginetest::inkBox(page);
    ASSERT_FALSE(all.isNull());
    int right = all.left();
    // Widens the run one pixel column at a time until the next column is blank or the drawing
    // ends, so the gap between title and axis closes it.
    while (right + 1 <= all.right() && !enginetest::inkBox(page, QRect(right + 1, 0, 1, page.height())).isNull())
        ++right;
    // The same columns are measured again over the page's full height, which trims the box to the
    // title's own rows.
    const QRect title = enginetest::inkBox(page, QRect(QPoint(all.left(), 0), QPoint(right, page.height() - 1)));
    EXPECT_GT(title.height(), 3 * title.width()) << "turned a quarter, along the axis";
    // 40 pixels at 150 dpi are just under 7 mm. The limit catches a run that went past the title
    // into the chart, which could still be tall enough to pass the check above.
    EXPECT_LT(title.width(), 40) << "one line of text wide";
}

TEST(PrintedPagePixels, ALegendPrintsItsLongestTextWhole)
{
    const QStringList names = {QStringLiteral("Pain"), QStringLiteral("Boulangerie-pâtisserie"),
                               QStringLiteral("Électroménager"), QStringLiteral("Vins")};
    // The legend is laid out anew for each side, so the room left for its texts differs and each
    // place has to be checked by itself.
    for (const TLegendAlignment alignment : {laRight, laLeft, laBottom}) {
        SCOPED_TRACE(int(alignment));
        TRGChart *shown = nullptr;
        const enginetest::PrintedPage page = pixelsTestPage([&](LayoutFixture &f, TRGStructure *body) {
            shown = pixelsTestChart(f, body, QRect(20, 20, 300, 220), names);
            shown->RGChartControl()->Legend()->SetAlignment(alignment);
        });
        ASSERT_FALSE(page.isNull());
        for (const QString &word : {QStringLiteral("Boulangerie-pâtisserie"), QStringLiteral("Électroménager")}) {
            SCOPED_TRACE(qPrintable(word));
            // Where the whole word would stand, and the ink printed there.
            const QRect whole = page.wordBox(word);
            ASSERT_FALSE(whole.isNull());
            // The word's box comes from the page's text, which can be complete even where the
            // drawing is cut off; only the pixels show that. The search area is widened by 2
            // pixels so that ink at the box's edge is not missed.
            const QRect ink = enginetest::inkBox(page.Pixels, whole.adjusted(-2, -2, 2, 2));
            ASSERT_FALSE(ink.isNull());
            EXPECT_GE(ink.right(), whole.right() - 2) << "the word's last letter is printed";
            EXPECT_LE(ink.left(), whole.left() + 2);
        }
    }
}

TEST(PrintedPagePixels, ThreeDBarsShowTheViewTheirOptionsAsk)
{
    struct View
    {
        const char *name;
        bool orthogonal;
        int rotation;
        int elevation;
        int perspective;
    };
    // Each of the other views differs from "turned a little" in one option only: orthogonal,
    // rotation, elevation or perspective. An option that had no effect would give two equal
    // pictures.
    const View views[] = {
        {"orthogonal", true, 345, 345, 15},
        {"turned a little", false, 345, 345, 15},
        {"turned more", false, 300, 345, 15},
        {"seen from higher", false, 345, 300, 15},
        {"without perspective", false, 345, 345, 0},
    };
    const QRect bounds(20, 20, 400, 300);
    QList<QImage> pictures;
    for (const View &v : views) {
        SCOPED_TRACE(v.name);
        const QImage page = pixelsTestPage([&](LayoutFixture &f, TRGStructure *body) {
                                TRGChart *chart = pixelsTestChart(f, body, bounds,
                                                                   {QStringLiteral("Pain"), QStringLiteral("Vin"),
                                                                    QStringLiteral("Lait"), QStringLiteral("Miel")});
                                TRGChartControl *control = chart->RGChartControl();
                                control->SetView3D(true);
                                control->View3DOptions()->SetOrthogonal(v.orthogonal);
                                control->View3DOptions()->SetRotation(v.rotation);
                                control->View3DOptions()->SetElevation(v.elevation);
                                control->View3DOptions()->SetPerspective(v.perspective);
                            }).Pixels;
        ASSERT_FALSE(page.isNull());
        pictures << page;
    }
    // Where the orthogonal view draws: the chart's own rectangle.
    const QRect chartInk = enginetest::inkBox(pictures[0]);
    // Pictures and views share their index. That holds because a page that failed to print ended
    // the test above, before a picture could be left out.
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(views[i].name);
        const QRect ink = enginetest::inkBox(pictures[i]);
        ASSERT_FALSE(ink.isNull());
        EXPECT_TRUE(chartInk.adjusted(-8, -8, 8, 8).contains(ink)) << "the view is fitted to the chart";
        // Each view is compared with those before it, so the five views give ten pairs and none is
        // compared twice.
        for (qsizetype j = 0; j < i; ++j)
            EXPECT_FALSE(enginetest::differenceBox(pictures[i], pictures[j]).isNull())
                << "the same picture as " << views[j].name;
    }
}

TEST(PrintedPagePixels, ThreeDBarsOfManyCategoriesAreNotCramped)
{
    const QStringList names = {QStringLiteral("Pain"),     QStringLiteral("Boulangerie-pâtisserie"),
                               QStringLiteral("Électroménager"), QStringLiteral("Vins"),
                               QStringLiteral("Fromages"), QStringLiteral("Épicerie"),
                               QStringLiteral("Jardin"),   QStringLiteral("Librairie")};
    const enginetest::PrintedPage page = pixelsTestPage([&](LayoutFixture &f, TRGStructure *body) {
        TRGChart *chart = pixelsTestChart(f, body, QRect(20, 20, 450, 300), names);
        TRGChartControl *control = chart->RGChartControl();
        control->SetView3D(true);
        control->Title()->Text()->SetLines({QStringLiteral("Ventes par rayon")});
        control->LeftAxis()->Title()->SetCaption(QStringLiteral("Montant (€)"));
        // Values on the marks: the names are the legend's and the axis'.
        control->Series(0)->Marks()->SetVisible(true);
        control->Series(0)->Marks()->SetStyle(smsValue);
    });
    ASSERT_FALSE(page.isNull());
    const QList<enginetest::PrintedPage::Word> words = page.words();
    // Exactly two is the point: one would mean that an axis label was left out for lack of room,
    // three that a name was printed somewhere else as well, for instance on the marks.
    for (const QString &name : names)
        EXPECT_EQ(std::count_if(words.begin(), words.end(), [&](const auto &w) { return w.Text == name; }), 2)
            << qPrintable(name) << ": in the legend and under its bar";
    // Nothing printed over anything else: titles, labels, marks, legend.
    for (qsizetype i = 0; i < words.size(); ++i)
        for (qsizetype j = i + 1; j < words.size(); ++j) {
            // Both boxes lose a pixel on each side first, so words that merely touch do not count
            // as printed over each other.
            const QRect a = words[i].Box.adjusted(1, 1, -1, -1);
            EXPECT_FALSE(a.intersects(words[j].Box.adjusted(1, 1, -1, -1)))
                << qPrintable(words[i].Text) << " over " << qPrintable(words[j].Text);
        }
}
