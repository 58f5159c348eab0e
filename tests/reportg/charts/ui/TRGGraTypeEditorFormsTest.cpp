// The series-type forms and the period dialog, offscreen: one table per
// form of (control, action -> what the series then holds); filling writes
// nothing; the guarded handlers write nothing while Filling is set.
#include "reportg/charts/model/TAreaSeries.h"
#include "reportg/charts/model/TBarSeries.h"
#include "reportg/charts/model/TCustomChart.h"
#include "reportg/charts/model/TFastLineSeries.h"
#include "reportg/charts/model/TLineSeries.h"
#include "reportg/charts/model/TPieSeries.h"
#include "reportg/charts/model/TPointSeries.h"
#include "reportg/charts/ui/RGSeriesEditorForms.h"
#include "reportg/charts/ui/TRGColorSwatch.h"
#include "reportg/charts/ui/TRGGraAreaSeriesEditorForm.h"
#include "reportg/charts/ui/TRGGraBarSeriesEditorForm.h"
#include "reportg/charts/ui/TRGGraCustomSeriesEditorForm.h"
#include "reportg/charts/ui/TRGGraFastLineSeriesEditorForm.h"
#include "reportg/charts/ui/TRGGraPeriodEditorForm.h"
#include "reportg/charts/ui/TRGGraPieSeriesEditorForm.h"
#include "reportg/charts/ui/TRGGraSeriesPointerEditorForm.h"
#include "reportg/charts/ui/TRGRadioGroup.h"
#include "kordan/controls/kdButton.h"
#include "kordan/forms/kdFormClassRegistry.h"
#include "platform/controls/THeadlessForm.h"
#include "support/ModalSteps.h"
#include "support/ShownExceptions.h"
#include "support/ScriptedReportUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A chart on a form; the series of each case is added to it.
struct TypeChart
{
    // The form is both owner and parent of the chart, and nothing here deletes the chart.
    TypeChart()
    {
        chart = new TCustomChart(&form);
        chart->SetName(QStringLiteral("Chart1"));
        chart->SetParent(&form);
    }
    // Creates a series of the requested type with the form as owner. OnChange is hooked last, so
    // naming the series and attaching it to the chart are not counted, while whatever a test sets
    // afterwards is. The name is fixed, and each TypeChart here gets a single series.
    template <class S>
    S *addSeries()
    {
        auto *series = new S(&form);
        series->SetName(QStringLiteral("Series1"));
        series->SetParentChart(chart);
        series->OnChange = [this](TChartSeries *) { ++changes; };
        return series;
    }

    THeadlessForm form{nullptr};
    TCustomChart *chart;
    int changes = 0;
};

// Warnings the application's handler shows.
template <class Form, class Series>
struct Row
{
    // Used in the failure messages alone; the control itself is reached through action.
    const char *control;
    std::function<void(Form &)> action;
    // Reads the value back from the series, not from the form, and as text, so that one table can
    // mix booleans, numbers, enum values and labels.
    std::function<QString(const Series &)> read;
    QString expected;
    // The handler is guarded: with Filling set it writes nothing.
    bool guarded = false;
};

QString yes(bool value)
{
    return value ? QStringLiteral("oui") : QStringLiteral("non");
}
// QString::number writes a decimal point whatever the locale, so a field typed as "12,5" is
// expected back as "12.5". Enum values and colours pass through here on both sides of the
// comparison.
QString number(double value)
{
    return QString::number(value);
}

// Shows a fresh form on a fresh series for each row, checks that showing
// wrote nothing, runs the action and compares; a guarded row is run again
// with Filling set and must leave the series as it was.
template <class Form, class Series>
void runRows(const std::vector<Row<Form, Series>> &rows, const std::function<void(Series &)> &prepare = {})
{
    for (const auto &row : rows) {
        // The plain pass comes first, then the one with Filling set. Chart, series and form are
        // rebuilt for each pass, so the second does not start from what the first wrote.
        for (bool filling : {false, true}) {
            // A row not marked guarded gets the plain pass alone; nothing is then checked about
            // its handler under Filling.
            if (filling && !row.guarded)
                continue;
            TypeChart chart;
            auto *series = chart.addSeries<Series>();
            if (prepare)
                prepare(*series);
            // Drops the changes made by prepare, so the check after show() sees those of the
            // filling alone.
            chart.changes = 0;
            // Taken after prepare and before the form exists: this is the value a guarded row must
            // still have at the end of its second pass.
            const QString before = row.read(*series);
            Form form;
            // Both links to the series are set before show(), because showing is what fills the
            // controls from it.
            form.EditorSeries = series;
            form.SetTag(series);
            form.show();
            EXPECT_EQ(chart.changes, 0) << row.control << ": filling writes nothing";
            // Set after show(), so the controls are already filled and the action alone runs under
            // the flag. SEPointHorizSize, for example, must give 9 in the first pass and keep its
            // earlier size in the second.
            form.Filling = filling;
            row.action(form);
            EXPECT_EQ(row.read(*series), filling ? before : row.expected)
                << row.control << (filling ? " while filling" : "");
        }
    }
}

} // namespace

TEST(TRGGraSeriesPointerEditorForm, EachControlWritesThePointer)
{
    testsupport::ScriptedReportUi ui;
    using F = TRGGraSeriesPointerEditorForm;
    using S = TPointSeries;
    // One answer serves the whole table: any row whose action opens the colour dialog gets red.
    ui.colorAnswer = clRed;
    // Style items are picked by the enum's number, so the combo must list them in enum order. The
    // last row unticks the default-colour box and still reads clTeeColor: unticking does not pick
    // a colour by itself, even with red waiting as the dialog's answer.
    runRows<F, S>({
        {"CBDrawPoint", [](F &f) { f.CBDrawPoint->setChecked(false); },
         [](const S &s) { return yes(s.Pointer()->Visible()); }, "non"},
        {"CB3dPoint", [](F &f) { f.CB3dPoint->setChecked(false); },
         [](const S &s) { return yes(s.Pointer()->Draw3D()); }, "non"},
        {"SEPointHorizSize", [](F &f) { f.SEPointHorizSize->setValue(9); },
         [](const S &s) { return number(s.Pointer()->HorizSize()); }, "9", true},
        {"SEPointVertSize", [](F &f) { f.SEPointVertSize->setValue(7); },
         [](const S &s) { return number(s.Pointer()->VertSize()); }, "7", true},
        {"CBPointStyle", [](F &f) { f.CBPointStyle->setCurrentIndex(int(psStar)); },
         [](const S &s) { return number(s.Pointer()->Style()); }, number(psStar)},
        {"CBInflate", [](F &f) { f.CBInflate->setChecked(false); },
         [](const S &s) { return yes(s.Pointer()->InflateMargins()); }, "non"},
        {"BPointFillColor", [](F &f) { f.BPointFillColor->click(); },
         [](const S &s) { return number(s.Pointer()->Brush()->Color()); }, number(clRed)},
        {"CBDefBrushColor", [](F &f) { f.CBDefBrushColor->setChecked(false); },
         [](const S &s) { return number(s.Pointer()->Brush()->Color()); }, number(clTeeColor)},
    });
}

TEST(TRGGraSeriesPointerEditorForm, ThreeDIsAvailableIn3DForSquaresAndTrianglesOfAVisiblePointer)
{
    struct Case
    {
        bool view3D;
        TSeriesPointerStyle style;
        // Applied through CBDrawPoint once the form is shown, not to the pointer beforehand. The
        // last row is thus available on show, by chart and style, and greyed after the box is
        // unticked.
        bool visible;
        // By the chart and the style alone.
        bool available;
    } cases[] = {
        {false, psRectangle, true, false}, {false, psTriangle, true, false},    {true, psRectangle, true, true},
        {true, psTriangle, true, true},    {true, psDownTriangle, true, true},  {true, psCircle, true, false},
        {true, psDiamond, true, false},    {true, psRectangle, false, true},
    };
    for (const Case &c : cases) {
        TypeChart chart;
        // View and style are set before show(), since the first expectation is about the state the
        // filling leaves.
        chart.chart->SetView3D(c.view3D);
        auto *series = chart.addSeries<TPointSeries>();
        series->Pointer()->SetStyle(c.style);
        TRGGraSeriesPointerEditorForm form;
        form.SetTag(series);
        form.show();
        EXPECT_EQ(form.CB3dPoint->isEnabled(), c.available) << c.view3D << c.style << " on show";
        // Hiding the pointer greys it out; the style rule applies again on change.
        form.CBDrawPoint->setChecked(c.visible);
        // With visible true the box is already ticked, so setChecked emits no signal and the state
        // found on show simply stands.
        EXPECT_EQ(form.CB3dPoint->isEnabled(), c.available && c.visible) << c.view3D << c.style << c.visible;
        // A circle has no 3D form here, so the box must end up disabled in all the cases,
        // including those where it was enabled a moment ago.
        form.CBPointStyle->setCurrentIndex(int(psCircle));
        EXPECT_FALSE(form.CB3dPoint->isEnabled());
    }
}

TEST(TRGGraSeriesPointerEditorForm, FillOnTheDefaultColourStartsFromTheSeriesColourAndCancelStoresIt)
{
    testsupport::ScriptedReportUi ui;
    TypeChart chart;
    auto *series = chart.addSeries<TPointSeries>();
    series->SetSeriesColor(clBlue);
    TRGGraSeriesPointerEditorForm form;
    // A pointer as Tag: the series comes from the editor embedding the form.
    form.SetTag(series->Pointer());
    // The tag is a pointer here, yet the colour dialog has to start from the series colour, which
    // is blue; EditorSeries is what leads to it.
    form.EditorSeries = series;
    form.show();
    EXPECT_TRUE(form.CBDefBrushColor->isChecked());
    // No colorAnswer is set, so this dialog is cancelled. Blue is still stored in the brush in
    // place of the default colour, and the default box is unticked to match.
    form.BPointFillColor->click();
    EXPECT_EQ(ui.colorsOffered, QList<TColor>{clBlue});
    EXPECT_EQ(series->Pointer()->Brush()->Color(), clBlue);
    EXPECT_FALSE(form.CBDefBrushColor->isChecked());
    form.BPoinPenCol->click();
    EXPECT_EQ(ui.pensShown, QList<TPen *>{series->Pointer()->Pen()});
}

TEST(TRGGraAreaSeriesEditorForm, EachControlWritesTheSeries)
{
    testsupport::ScriptedReportUi ui;
    using F = TRGGraAreaSeriesEditorForm;
    using S = TAreaSeries;
    ui.colorAnswer = clRed;
    // Button 2 of the group stands for maStacked100, and the button and the swatch are two ways to
    // the same colour. CBInvStairs is disabled on a fresh series, but setChecked works on a
    // disabled box, so its row need not tick CBStairs first.
    runRows<F, S>({
        {"RGMultiArea", [](F &f) { f.RGMultiArea->Button(2)->click(); },
         [](const S &s) { return number(s.MultiArea()); }, number(maStacked100)},
        {"CBColorEach", [](F &f) { f.CBColorEach->setChecked(true); },
         [](const S &s) { return yes(s.ColorEachPoint()); }, "oui"},
        {"BAreaColor", [](F &f) { f.BAreaColor->click(); }, [](const S &s) { return number(s.SeriesColor()); },
         number(clRed)},
        {"SHAreaColor", [](F &f) { f.SHAreaColor->Click(); }, [](const S &s) { return number(s.SeriesColor()); },
         number(clRed)},
        {"CBAreaBrush", [](F &f) { f.CBAreaBrush->setCurrentIndex(int(bsVertical)); },
         [](const S &s) { return number(s.AreaBrush()); }, number(bsVertical)},
        {"CBStairs", [](F &f) { f.CBStairs->setChecked(true); }, [](const S &s) { return yes(s.Stairs()); }, "oui"},
        {"CBInvStairs", [](F &f) { f.CBInvStairs->setChecked(true); },
         [](const S &s) { return yes(s.InvertedStairs()); }, "oui"},
    });
}

TEST(TRGGraAreaSeriesEditorForm, ColourEachPointHidesTheSwatchAndEveryShowAsksForThePointTab)
{
    testsupport::ScriptedReportUi ui;
    TypeChart chart;
    auto *series = chart.addSeries<TAreaSeries>();
    TRGGraAreaSeriesEditorForm form;
    QList<TSeriesPointer *> tabs;
    // Has to be assigned before show(), which is when the form asks for the tab. The pointers are
    // collected so that the test can check there was one request, for the series' own pointer.
    form.OnAddPointerTab = [&](int index, const QString &caption, TSeriesPointer *pointer) {
        EXPECT_EQ(index, 1);
        EXPECT_EQ(caption, QStringLiteral("Point"));
        tabs << pointer;
    };
    form.SetTag(series);
    form.show();
    EXPECT_EQ(tabs, QList<TSeriesPointer *>{series->Pointer()});
    // isVisibleTo asks whether the swatch itself is hidden within the form, whatever the state of
    // the form's own window.
    EXPECT_TRUE(form.SHAreaColor->isVisibleTo(&form));
    EXPECT_FALSE(form.CBInvStairs->isEnabled());
    form.CBColorEach->setChecked(true);
    EXPECT_FALSE(form.SHAreaColor->isVisibleTo(&form));
    EXPECT_FALSE(form.BAreaColor->isEnabled());
    form.BAreaLinesPen->click();
    form.BAreaLinePen->click();
    // The two button names differ by one letter; the order of the list proves that each opens its
    // own pen, the area lines first and then the outline.
    EXPECT_EQ(ui.pensShown, (QList<TPen *>{series->AreaLinesPen(), series->LinePen()}));
}

TEST(TRGGraFastLineSeriesEditorForm, TheLinePenAlwaysTakesTheSeriesColour)
{
    testsupport::ScriptedReportUi ui;
    TypeChart chart;
    auto *series = chart.addSeries<TFastLineSeries>();
    series->SetSeriesColor(clBlue);
    // Setting the colour above counted as a change; the reset leaves the filling alone to be
    // judged.
    chart.changes = 0;
    TRGGraFastLineSeriesEditorForm form;
    form.SetTag(series);
    form.show();
    EXPECT_EQ(chart.changes, 0);
    EXPECT_EQ(form.SHColor->Color(), clBlue);
    // The pen dialog opens on a pen in the series colour; what it chooses
    // becomes the series colour.
    TColor offered = clNone;
    // Notes the colour the pen arrives with before overwriting it, and returns true to accept.
    // Blue offered shows the pen was given the series colour before the dialog opened.
    ui.penAnswer = [&](TPen &pen) {
        offered = pen.Color();
        pen.SetColor(clGreen);
        return true;
    };
    form.BLinePen->click();
    EXPECT_EQ(offered, clBlue);
    EXPECT_EQ(series->SeriesColor(), clGreen);
    EXPECT_EQ(form.SHColor->Color(), clGreen);
    ui.colorAnswer = clRed;
    form.SHColor->Click();
    EXPECT_EQ(series->SeriesColor(), clRed);
    // clNone stands for a cancelled colour dialog, so the red chosen just before must survive.
    ui.colorAnswer = clNone;
    form.SHColor->Click();
    EXPECT_EQ(series->SeriesColor(), clRed) << "cancelled: the colour stays";
}

TEST(TRGGraCustomSeriesEditorForm, EachControlWritesTheLineSeries)
{
    testsupport::ScriptedReportUi ui;
    using F = TRGGraCustomSeriesEditorForm;
    using S = TLineSeries;
    ui.colorAnswer = clRed;
    // The CBDark3D row flips whatever the box shows and expects "non", so it relies on a new line
    // series having Dark3D on. The brush row relies on the combo following the enum's order.
    runRows<F, S>({
        {"CBColorEach", [](F &f) { f.CBColorEach->setChecked(true); },
         [](const S &s) { return yes(s.ColorEachPoint()); }, "oui"},
        {"BLineColor", [](F &f) { f.BLineColor->click(); }, [](const S &s) { return number(s.SeriesColor()); },
         number(clRed)},
        {"ShColor", [](F &f) { f.ShColor->Click(); }, [](const S &s) { return number(s.SeriesColor()); },
         number(clRed)},
        {"CBLineBrush", [](F &f) { f.CBLineBrush->setCurrentIndex(int(bsCross)); },
         [](const S &s) { return number(s.LineBrush()); }, number(bsCross)},
        {"CBStairs", [](F &f) { f.CBStairs->setChecked(true); }, [](const S &s) { return yes(s.Stairs()); }, "oui"},
        {"CBInvStairs", [](F &f) { f.CBInvStairs->setChecked(true); },
         [](const S &s) { return yes(s.InvertedStairs()); }, "oui"},
        {"CBDark3D", [](F &f) { f.CBDark3D->setChecked(!f.CBDark3D->isChecked()); },
         [](const S &s) { return yes(s.Dark3D()); }, "non"},
    });
}

TEST(TRGGraCustomSeriesEditorForm, ASeriesOutsideTheLineFamilyFillsOnlyColoursAndLosesTheCaption)
{
    testsupport::ScriptedReportUi ui;
    TypeChart chart;
    // A fast line has a colour but no stairs or border for this form to edit, so the form must
    // cope with a series it can fill only in part.
    auto *series = chart.addSeries<TFastLineSeries>();
    series->SetColorEachPoint(true);
    TRGGraCustomSeriesEditorForm form;
    form.SetTag(series);
    form.show();
    EXPECT_TRUE(form.CBColorEach->isChecked());
    EXPECT_TRUE(form.GBLine->title().isEmpty());
    // The tick has no expectation of its own: it must simply get through on a series without
    // stairs. The border button must then open no pen dialog.
    form.CBStairs->setChecked(true);
    form.BLineBorder->click();
    EXPECT_TRUE(ui.pensShown.isEmpty());
}

TEST(TRGGraBarSeriesEditorForm, EachControlWritesTheBars)
{
    testsupport::ScriptedReportUi ui;
    using F = TRGGraBarSeriesEditorForm;
    using S = TBarSeries;
    ui.colorAnswer = clRed;
    // Most rows are guarded, so they run twice. The origin is typed with a decimal comma and read
    // back as 12.5, and an emptied field counts as 0 rather than as a bad number. The offset row
    // shows that negative percentages are accepted.
    runRows<F, S>({
        {"CBBarStyle", [](F &f) { f.CBBarStyle->setCurrentIndex(int(bsCilinder)); },
         [](const S &s) { return number(s.BarStyle()); }, number(bsCilinder), true},
        {"SEBarwidth", [](F &f) { f.SEBarwidth->setValue(45); },
         [](const S &s) { return number(s.BarWidthPercent()); }, "45", true},
        {"SEBarOffset", [](F &f) { f.SEBarOffset->setValue(-20); },
         [](const S &s) { return number(s.OffsetPercent()); }, "-20", true},
        {"CBYOrigin", [](F &f) { f.CBYOrigin->setChecked(false); }, [](const S &s) { return yes(s.UseYOrigin()); },
         "non", true},
        {"EYOrigin", [](F &f) { f.EYOrigin->setText(QStringLiteral("12,5")); },
         [](const S &s) { return number(s.YOrigin()); }, "12.5", true},
        {"EYOrigin empty", [](F &f) { f.EYOrigin->setText(QString()); },
         [](const S &s) { return number(s.YOrigin()); }, "0"},
        {"RGMultiBar", [](F &f) { f.RGMultiBar->Button(2)->click(); }, [](const S &s) { return number(s.MultiBar()); },
         number(mbStacked), true},
        {"CBColorEach", [](F &f) { f.CBColorEach->setChecked(true); },
         [](const S &s) { return yes(s.ColorEachPoint()); }, "oui", true},
        {"BBarColor", [](F &f) { f.BBarColor->click(); }, [](const S &s) { return number(s.SeriesColor()); },
         number(clRed)},
        {"CBDarkBar", [](F &f) { f.CBDarkBar->setChecked(false); }, [](const S &s) { return yes(s.Dark3D()); },
         "non", true},
        {"CBBarSideMargins", [](F &f) { f.CBBarSideMargins->setChecked(false); },
         [](const S &s) { return yes(s.SideMargins()); }, "non", true},
        {"CBMarksAutoPosition", [](F &f) { f.CBMarksAutoPosition->setChecked(false); },
         [](const S &s) { return yes(s.AutoMarkPosition()); }, "non"},
    });
}

TEST(TRGGraBarSeriesEditorForm, ABarColourUnticksColourEachAndBadNumbersAreShown)
{
    testsupport::ScriptedReportUi ui;
    // Collects the messages of exceptions shown to the user, so a refused entry can be checked by
    // its text.
    testsupport::ShownExceptions errors;
    TypeChart chart;
    auto *series = chart.addSeries<TBarSeries>();
    // Starts with one colour per point, the state in which the swatch is hidden; choosing a bar
    // colour has to undo it in the series, the box and the swatch.
    series->SetColorEachPoint(true);
    TRGGraBarSeriesEditorForm form;
    form.SetTag(series);
    form.show();
    EXPECT_FALSE(form.SHBarColor->isVisibleTo(&form));
    ui.colorAnswer = clRed;
    form.BBarColor->click();
    EXPECT_FALSE(series->ColorEachPoint());
    EXPECT_FALSE(form.CBColorEach->isChecked());
    EXPECT_TRUE(form.SHBarColor->isVisibleTo(&form));
    EXPECT_EQ(series->SeriesColor(), clRed);

    // A valid 3 goes in first, so that keeping the old origin can be told apart from falling back
    // to 0 when "abc" is refused.
    form.EYOrigin->setText(QStringLiteral("3"));
    form.EYOrigin->setText(QStringLiteral("abc"));
    EXPECT_EQ(series->YOrigin(), 3.0);
    // Exactly one message for the two entries: "3" raised none. The ASSERT stops the test here if
    // the list is empty, before at(0) is used.
    ASSERT_EQ(errors.messages.size(), 1);
    EXPECT_TRUE(errors.messages.at(0).contains(QStringLiteral("abc"))) << errors.messages.at(0).toStdString();

    form.BBarPen->click();
    form.BBarBrush->click();
    EXPECT_EQ(ui.pensShown, QList<TPen *>{series->BarPen()});
    EXPECT_EQ(ui.brushesShown, QList<TBrush *>{series->BarBrush()});
    form.CBYOrigin->setChecked(false);
    EXPECT_FALSE(form.EYOrigin->isEnabled());
}

TEST(TRGGraPieSeriesEditorForm, EachControlWritesThePie)
{
    testsupport::ScriptedReportUi ui;
    using F = TRGGraPieSeriesEditorForm;
    using S = TPieSeries;
    ui.colorAnswer = clRed;
    // CB3D is the one row that reads from the chart: the pie has no 3D switch of its own, and the
    // row relies on a new chart starting in 3D. The prepare function at the end gives all rows the
    // same three slices.
    runRows<F, S>({
        {"CBCircled", [](F &f) { f.CBCircled->setChecked(true); }, [](const S &s) { return yes(s.Circled()); },
         "oui"},
        {"CB3D", [](F &f) { f.CB3D->setChecked(!f.CB3D->isChecked()); },
         [](const S &s) { return yes(s.ParentChart()->View3D()); }, "non"},
        {"SERotation", [](F &f) { f.SERotation->setValue(90); },
         [](const S &s) { return number(s.RotationAngle()); }, "90", true},
        {"CBDark3d", [](F &f) { f.CBDark3d->setChecked(false); }, [](const S &s) { return yes(s.Dark3D()); },
         "non", true},
        {"CBPatterns", [](F &f) { f.CBPatterns->setChecked(true); }, [](const S &s) { return yes(s.UsePatterns()); },
         "oui"},
        {"BBackPieColor",
         [](F &f) {
             // The back colour button is disabled until patterns are used, and click() does
             // nothing on a disabled button, so the box must be ticked first.
             f.CBPatterns->setChecked(true);
             f.BBackPieColor->click();
         },
         [](const S &s) { return number(s.CircleBackColor()); }, number(clRed)},
        {"SEXRadius", [](F &f) { f.SEXRadius->setValue(40); },
         [](const S &s) { return number(s.CustomXRadius()); }, "40", true},
        {"SEYRadius", [](F &f) { f.SEYRadius->setValue(55); },
         [](const S &s) { return number(s.CustomYRadius()); }, "55", true},
        {"CBOther", [](F &f) { f.CBOther->setCurrentIndex(int(poBelowValue)); },
         [](const S &s) { return number(s.OtherSlice()->Style()); }, number(poBelowValue)},
        {"EOtherValue", [](F &f) { f.EOtherValue->setText(QStringLiteral("2,5")); },
         [](const S &s) { return number(s.OtherSlice()->Value()); }, "2.5"},
        {"EOtherLabel", [](F &f) { f.EOtherLabel->setText(QStringLiteral("Divers")); },
         [](const S &s) { return s.OtherSlice()->Text(); }, "Divers"},
        {"SEExpBig", [](F &f) { f.SEExpBig->setValue(15); },
         [](const S &s) { return number(s.ExplodeBiggest()); }, "15", true},
        {"CBOrder", [](F &f) { f.CBOrder->setCurrentIndex(int(loDescending)); },
         [](const S &s) {
             // Joins label and value of each point in series order. Slices added as a=10, b=30,
             // c=20 must come out as "b=30 c=20 a=10", which shows that the labels moved along
             // with their values.
             QStringList values;
             for (int i = 0; i < s.Count(); ++i)
                 values << s.XLabel(i) + QLatin1Char('=') + number(s.YValue(i));
             return values.join(QLatin1Char(' '));
         },
         "b=30 c=20 a=10"},
    },
                   [](TPieSeries &s) {
                       // Runs before the change count is reset, so these three additions are not
                       // taken for writes by the filling.
                       s.Add(10, QStringLiteral("a"));
                       s.Add(30, QStringLiteral("b"));
                       s.Add(20, QStringLiteral("c"));
                   });
}

TEST(TRGGraPieSeriesEditorForm, AutoIsTickedExactlyWhenTheRadiusIsZero)
{
    testsupport::ScriptedReportUi ui;
    TypeChart chart;
    auto *series = chart.addSeries<TPieSeries>();
    // The horizontal radius alone is set; the vertical one stays at 0, so the two Auto boxes must
    // open in opposite states.
    series->SetCustomXRadius(40);
    TRGGraPieSeriesEditorForm form;
    form.SetTag(series);
    form.show();
    EXPECT_FALSE(form.CBAutoXR->isChecked());
    EXPECT_TRUE(form.CBAutoYR->isChecked());
    EXPECT_EQ(form.SEXRadius->value(), 40);
    // The link works both ways: a radius of 0 ticks Auto, a radius such as 25 unticks it, and
    // ticking Auto writes 0 back to the series.
    form.SEXRadius->setValue(0);
    EXPECT_TRUE(form.CBAutoXR->isChecked());
    form.SEYRadius->setValue(25);
    EXPECT_FALSE(form.CBAutoYR->isChecked());
    form.CBAutoYR->setChecked(true);
    EXPECT_EQ(series->CustomYRadius(), 0);
    EXPECT_FALSE(form.BBackPieColor->isEnabled());

    // Without chart, no 3D to switch.
    series->SetParentChart(nullptr);
    // A second form on the same series, opened after the series has left its chart, because the 3D
    // box is set when a form is filled.
    TRGGraPieSeriesEditorForm alone;
    alone.SetTag(series);
    alone.show();
    EXPECT_FALSE(alone.CB3D->isEnabled());
}

TEST(TRGGraPeriodEditorForm, ShowsThePeriodAndAllForZero)
{
    struct Case
    {
        // Shown on failure, and also used below to tell which case expects an error message.
        const char *note;
        double period;
        std::function<void(TRGGraPeriodEditorForm &)> action;
        // Picks the button that ends the dialog: BOk when true, BCancel when false.
        bool ok;
        QString text;
        bool all;
        // Period after the dialog has closed. For "2,5" typed over 7 it is still 7, although the
        // dialog closes with mrOk.
        double result;
    } cases[] = {
        {"0 shows all", 0, [](TRGGraPeriodEditorForm &) {}, true, "0", true, 0},
        {"12 typed unticks all", 0, [](TRGGraPeriodEditorForm &d) { d.ENum->setText(QStringLiteral("12")); }, true,
         "12", false, 12},
        {"ticking all gives 0", 5,
         [](TRGGraPeriodEditorForm &d) { d.CBAll->setChecked(true); }, true, "0", true, 0},
        {"a decimal keeps the period", 7,
         [](TRGGraPeriodEditorForm &d) { d.ENum->setText(QStringLiteral("2,5")); }, true, "2,5", false, 7},
        {"a fraction shows in its shortest form", 2.5, [](TRGGraPeriodEditorForm &) {}, false, "2,5", false, 2.5},
    };
    for (const Case &c : cases) {
        testsupport::ShownExceptions errors;
        TRGGraPeriodEditorForm dialog;
        // Set before ShowModal, which turns it into the text and the box: 0 ticks "all", 2.5
        // appears as "2,5".
        dialog.Period = c.period;
        QString text;
        bool all = false;
        // ShowModal blocks until the dialog closes, so the action, the readings and the closing
        // click are handed over as a step to run while it is open.
        const TModalResult result = testsupport::runWithModalSteps(
            &dialog,
            {[&] {
                 c.action(dialog);
                 // Read before the button is clicked, so text and all describe the dialog as the
                 // user sees it, not what closing leaves behind.
                 text = dialog.ENum->text();
                 all = dialog.CBAll->isChecked();
                 (c.ok ? dialog.BOk : dialog.BCancel)->click();
             }},
            [&] { return dialog.ShowModal(); });
        EXPECT_EQ(result, c.ok ? mrOk : mrCancel) << c.note;
        EXPECT_EQ(text, c.text) << c.note;
        EXPECT_EQ(all, c.all) << c.note;
        EXPECT_EQ(dialog.Period, c.result) << c.note;
        // The expected count depends on the wording of the note: the one starting with "a decimal"
        // expects a message and the others none. Changing that note means changing this test too.
        EXPECT_EQ(errors.messages.size(), QString(c.note).startsWith(QLatin1String("a decimal")) ? 1 : 0) << c.note;
    }
}

TEST(TRGGraPeriodEditorForm, EnterCancels)
{
    TRGGraPeriodEditorForm dialog;
    // The same button answers both Enter and Escape, so accepting a period takes a deliberate use
    // of BOk.
    EXPECT_TRUE(dialog.BCancel->Default());
    EXPECT_TRUE(dialog.BCancel->Cancel());
    EXPECT_FALSE(dialog.BOk->Default());
}

TEST(RGSeriesEditorForms, TheSixFormsAreRegisteredUnderTheNamesTheSeriesGive)
{
    // Must come before the lookups, which find a form by its class name in the registry.
    RegisterSeriesTypeEditorForms();
    for (const char *name : {"TRGGraSeriesPointerEditorForm", "TRGGraAreaSeriesEditorForm",
                             "TRGGraFastLineSeriesEditorForm", "TRGGraCustomSeriesEditorForm",
                             "TRGGraBarSeriesEditorForm", "TRGGraPieSeriesEditorForm"}) {
        const TKDFormClass *formClass = kdFindFormClass(QString::fromLatin1(name));
        // ASSERT rather than EXPECT, since formClass is dereferenced just below.
        ASSERT_NE(formClass, nullptr) << name;
        // Created without an owner, so the unique_ptr is what deletes it.
        std::unique_ptr<TForm> form(formClass->create(nullptr, Variant(), TKDInteropDestinationSwapper::Current));
        // The cast gives null for a form of another family, so a name registered with the wrong
        // class fails here even though the form could be created.
        EXPECT_TRUE(qobject_cast<TRGGraTypeEditorForm *>(form.get())) << name;
    }
}
