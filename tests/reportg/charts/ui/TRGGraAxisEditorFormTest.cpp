// "Axes" offscreen: each control of each tab writes its axis property, the
// scale rules (automatic limits, a refused logarithmic scale), the label
// formats stored whatever the user's separators, and the range and
// increment dialogs.
#include "reportg/charts/ui/TRGGraAxisEditorForm.h"
#include "ChartPageFixture.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/ui/TApplication.h"
#include "reportg/charts/report/RGAxisIncrementText.h"
#include "reportg/charts/report/TRGLineSeries.h"
#include "reportg/charts/ui/TRGGraAxisIncrementDialog.h"
#include "reportg/charts/ui/TRGGraAxisRangeDialog.h"
#include "kordan/controls/kdButton.h"
#include "support/ScriptedReportUi.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace chartpages;

namespace {

// Works the axis page against a chart with one line series and checks what reaches the axis, what
// the page shows again, and what the dialogs opened from it do. AxisPage adds the data and the
// left title first, then makes the page on the axis picked by a member pointer. Controls write to
// the edited axis at once; a test that sets the axis directly must then change tab or call
// FillScalesPage to see it on the page. Separators and HandledErrors change application-wide state
// for one scope, and their destructors end the change.
struct AxisPage : ChartFixture
{
    // A line over dates of 18 to 19 Dec 2025, left axis fixed from 0 to 100.
    explicit AxisPage(TChartAxis *(TCustomChart::*which)() const = &TCustomChart::LeftAxis)
    {
        series = new TRGLineSeries(&builder.form());
        series->SetName(QStringLiteral("Series1"));
        series->SetParentChart(chart);
        // Marks the X values as dates, which makes the bottom axis a date-time axis in the format
        // and increment tests, while the left axis keeps plain numbers.
        series->XValues()->SetDateTime(true);
        // The numbers matter to later tests: the Y values 10 and 30 are the automatic limits of
        // the left axis, and the half day between the points is the span that leads to the default
        // format hh:nn.
        series->AddXY(46009.0, 10);
        series->AddXY(46009.5, 30);
        // The range and increment dialogs build their titles from this caption.
        chart->LeftAxis()->Title()->SetCaption(QStringLiteral("Montants"));
        page = std::make_unique<TRGGraAxisEditorForm>(nullptr, chart, (chart->*which)());
        page->show();
    }
    // Read from the page at each call, so it follows a change of axis made through RGWhich.
    TChartAxis *axis() const { return page->EditedAxis; }
    // Gives the edited axis fixed limits. The three automatic flags go off first so that the
    // limits count as manual ones, and the refill at the end brings the labels and buttons of the
    // scales tab into line, because the page is not told of changes made directly on the axis.
    void fixLimits(double min, double max)
    {
        axis()->SetAutomatic(false);
        axis()->SetAutomaticMaximum(false);
        axis()->SetAutomaticMinimum(false);
        axis()->SetMinMax(min, max);
        page->FillScalesPage();
    }

    TRGLineSeries *series;
    std::unique_ptr<TRGGraAxisEditorForm> page;
};

// The user's separators for one test.
struct Separators
{
    // Copies the whole settings before changing two of them. The tests declare this before
    // AxisPage, so the page is built, filled and destroyed under the same separators.
    Separators(QChar thousand, QChar decimal) : saved(FormatSettings())
    {
        FormatSettings().ThousandSeparator = thousand;
        FormatSettings().DecimalSeparator = decimal;
    }
    ~Separators() { FormatSettings() = saved; }
    TFormatSettings saved;
};

// The errors that reach the application's handler.
struct HandledErrors
{
    HandledErrors()
    {
        // The handler keeps a pointer to this object, so the object must stay where it is until
        // its destructor removes the handler.
        TApplication::SetOnException([this](QObject *, const Exception &e) { messages << e.Message(); });
    }
    // Sets no handler instead of putting an earlier one back, so two of these cannot be nested:
    // the end of the inner one would also silence the outer one.
    ~HandledErrors() { TApplication::SetOnException(nullptr); }
    QStringList messages;
};

TEST(TRGGraAxisEditorForm, ShowingSelectsTheAxisAndTheScalesTab)
{
    AxisPage t(&TCustomChart::BottomAxis);
    EXPECT_FALSE(t.page->Filling);
    // The position in RGWhich identifies the axis: 3 is the bottom one here, and the switching
    // test uses 1 for the right axis and 4 for the depth axis.
    EXPECT_EQ(t.page->RGWhich->ItemIndex(), 3);
    EXPECT_EQ(t.page->PageControl->currentIndex(), TRGGraAxisEditorForm::TabScales);
    EXPECT_TRUE(t.page->CBAutomatic->isChecked());
    // While the whole scale is automatic, the separate maximum box and its button have nothing to
    // decide and stay disabled.
    EXPECT_FALSE(t.page->CBAutoMax->isEnabled());
    EXPECT_FALSE(t.page->BAxisMax->isEnabled());
}

TEST(TRGGraAxisEditorForm, ControlsWriteTheirProperty)
{
    struct Case
    {
        const char *what;
        int tab;
        std::function<void(TRGGraAxisEditorForm &)> action;
        // Takes the chart as well as the axis because the first row, axes shown, changes a
        // property of the chart; the other rows look at the axis.
        std::function<bool(const TCustomChart &, const TChartAxis &)> written;
    };
    // Toggles are checked against the opposite of their starting state. Out of range input ends at
    // the limit, so 999 becomes 360 and 5000 becomes 1000. Step rows count from the start value:
    // the labels angle goes from 0 to 90 and the separation from 10 to 20. The logarithmic row is
    // accepted because the automatic limits, 10 to 30, are positive.
    const Case cases[] = {
        {"axes shown", 0, [](auto &p) { p.CBShow->click(); }, [](auto &c, auto &) { return !c.AxisVisible(); }},
        {"axis visible", 0, [](auto &p) { p.CBVisible->click(); }, [](auto &, auto &a) { return !a.Visible(); }},
        {"inverted", 0, [](auto &p) { p.CBInverted->click(); }, [](auto &, auto &a) { return a.Inverted(); }},
        {"logarithmic on positive limits", 0, [](auto &p) { p.CBLogarithmic->click(); },
         [](auto &, auto &a) { return a.Logarithmic(); }},
        {"title caption", 1, [](auto &p) { typeInto(p.ETitle, QStringLiteral("Quantités")); },
         [](auto &, auto &a) { return a.Title()->Caption() == QStringLiteral("Quantités"); }},
        {"title angle", 1, [](auto &p) { typeInto(p.SETitleAngle, QStringLiteral("180")); },
         [](auto &, auto &a) { return a.Title()->Angle() == 180; }},
        {"title angle beyond 360 clamped", 1, [](auto &p) { typeInto(p.SETitleAngle, QStringLiteral("999")); },
         [](auto &, auto &a) { return a.Title()->Angle() == 360; }},
        {"title size", 1, [](auto &p) { typeInto(p.SETitleSize, QStringLiteral("40")); },
         [](auto &, auto &a) { return a.TitleSize() == 40; }},
        {"labels visible", 2, [](auto &p) { p.CBLabels->click(); }, [](auto &, auto &a) { return !a.Labels(); }},
        {"labels on axis", 2, [](auto &p) { p.CBOnAxis->click(); }, [](auto &, auto &a) { return !a.LabelsOnAxis(); }},
        {"round first", 2, [](auto &p) { p.CBRoundFirst->click(); },
         [](auto &, auto &a) { return !a.RoundFirstLabel(); }},
        {"multi-line", 2, [](auto &p) { p.CBMultiline->click(); }, [](auto &, auto &a) { return a.LabelsMultiLine(); }},
        {"label style", 2, [](auto &p) { pick(p.RGLabelStyle, 4); },
         [](auto &, auto &a) { return a.LabelStyle() == talText; }},
        {"labels angle by its step of 90", 2, [](auto &p) { p.SELabelsAngle->UpButton()->click(); },
         [](auto &, auto &a) { return a.LabelsAngle() == 90; }},
        {"separation by its step of 10", 2, [](auto &p) { p.SESepar->UpButton()->click(); },
         [](auto &, auto &a) { return a.LabelsSeparation() == 20; }},
        {"labels size", 2, [](auto &p) { typeInto(p.SELabelsSize, QStringLiteral("30")); },
         [](auto &, auto &a) { return a.LabelsSize() == 30; }},
        {"tick length", 3, [](auto &p) { typeInto(p.SEAxisTickLength, QStringLiteral("12")); },
         [](auto &, auto &a) { return a.TickLength() == 12; }},
        {"inner tick length", 3, [](auto &p) { typeInto(p.SEInnerTicksLength, QStringLiteral("5")); },
         [](auto &, auto &a) { return a.TickInnerLength() == 5; }},
        {"minor tick length", 3, [](auto &p) { typeInto(p.SEMinorTickLength, QStringLiteral("7")); },
         [](auto &, auto &a) { return a.MinorTickLength() == 7; }},
        {"minor tick count beyond 1000 clamped", 3, [](auto &p) { typeInto(p.SEMinorCount, QStringLiteral("5000")); },
         [](auto &, auto &a) { return a.MinorTickCount() == 1000; }},
        {"ticks on labels only", 3, [](auto &p) { p.CBTickOnLabels->click(); },
         [](auto &, auto &a) { return !a.TickOnLabelsOnly(); }},
        {"grid centred", 3, [](auto &p) { p.CBGridCentered->click(); },
         [](auto &, auto &a) { return a.GridCentered(); }},
    };
    for (const Case &c : cases) {
        AxisPage t;
        // Opening the tab fills its controls, so this comes before the action. Tab 0 is already
        // current after showing, and for it the call changes nothing.
        t.page->PageControl->setCurrentIndex(c.tab);
        // The flag must be down again before the control is worked, as these actions stand for the
        // user's own input and not for a fill.
        EXPECT_FALSE(t.page->Filling) << c.what;
        c.action(*t.page);
        EXPECT_TRUE(c.written(*t.chart, *t.chart->LeftAxis())) << c.what;
    }
}

TEST(TRGGraAxisEditorForm, FillingATabWritesNoNumber)
{
    AxisPage t;
    // Set on the axis before the tabs are first opened, so the numbers can reach the controls only
    // through the fill.
    t.chart->LeftAxis()->SetLabelsAngle(270);
    t.chart->LeftAxis()->SetTickLength(999);
    t.page->PageControl->setCurrentIndex(TRGGraAxisEditorForm::TabLabels);
    t.page->PageControl->setCurrentIndex(TRGGraAxisEditorForm::TabTicks);
    EXPECT_EQ(t.page->SELabelsAngle->Position(), 270);
    EXPECT_EQ(t.page->SEAxisTickLength->Position(), 999);
    // Putting 270 into the control changes its position, which could be taken for typing. The axis
    // must still hold the number it had before.
    EXPECT_EQ(t.chart->LeftAxis()->LabelsAngle(), 270);
}

TEST(TRGGraAxisEditorForm, SwitchingAxisRefillsTheActiveTab)
{
    AxisPage t;
    // Visibility and caption are made different from those of the left axis, so a control that was
    // not refilled would show the wrong value.
    t.chart->RightAxis()->SetVisible(false);
    t.chart->RightAxis()->Title()->SetCaption(QStringLiteral("Droite"));
    // The title tab is already open when the axis changes, so the new caption has to appear
    // without any change of tab.
    t.page->PageControl->setCurrentIndex(TRGGraAxisEditorForm::TabTitle);
    pick(t.page->RGWhich, 1);
    EXPECT_EQ(t.page->EditedAxis, t.chart->RightAxis());
    EXPECT_FALSE(t.page->CBVisible->isChecked());
    EXPECT_EQ(t.page->ETitle->text(), QStringLiteral("Droite"));
    // Filling the edit with the right axis's caption must not write that text to the axis just
    // left.
    EXPECT_EQ(t.chart->LeftAxis()->Title()->Caption(), QStringLiteral("Montants"));
    pick(t.page->RGWhich, 4);
    t.page->PageControl->setCurrentIndex(TRGGraAxisEditorForm::TabScales);
    EXPECT_FALSE(t.page->CBLogarithmic->isEnabled()) << "no logarithmic depth axis";
}

TEST(TRGGraAxisEditorForm, AutomaticScale)
{
    AxisPage t;
    // Unticking the whole scale releases both limits at once: their flags and boxes go off, and
    // the boxes and buttons become available.
    t.page->CBAutomatic->click();
    const TChartAxis &axis = *t.chart->LeftAxis();
    EXPECT_FALSE(axis.Automatic());
    EXPECT_FALSE(axis.AutomaticMaximum());
    EXPECT_FALSE(axis.AutomaticMinimum());
    EXPECT_FALSE(t.page->CBAutoMax->isChecked());
    EXPECT_FALSE(t.page->CBAutoMin->isChecked());
    EXPECT_TRUE(t.page->CBAutoMax->isEnabled());
    EXPECT_TRUE(t.page->BAxisMax->isEnabled());
    EXPECT_TRUE(t.page->BAxisMin->isEnabled());

    // An automatic maximum takes the data's again.
    t.page->CBAutoMax->click();
    EXPECT_TRUE(axis.AutomaticMaximum());
    // 30 is the larger Y value of the series. Only the maximum went back to automatic, so its
    // button closes again.
    EXPECT_DOUBLE_EQ(axis.Maximum(), 30);
    EXPECT_FALSE(t.page->BAxisMax->isEnabled());
    EXPECT_EQ(t.page->LAxisMax->text(), QStringLiteral("30"));

    // At this point the maximum is automatic and the minimum manual. Ticking the whole scale
    // overrides that mix, and the minimum returns to the smallest Y value, 10.
    t.page->CBAutomatic->click();
    EXPECT_TRUE(axis.Automatic());
    EXPECT_DOUBLE_EQ(axis.Minimum(), 10);
    EXPECT_FALSE(t.page->CBAutoMin->isEnabled());
}

TEST(TRGGraAxisEditorForm, RefusedLogarithmicScaleStaysLinear)
{
    AxisPage t;
    HandledErrors errors;
    // A logarithm needs positive values, so a minimum of -10 makes the axis refuse the change.
    t.fixLimits(-10, 100);
    t.page->CBLogarithmic->click();
    EXPECT_FALSE(t.chart->LeftAxis()->Logarithmic());
    // The click had already ticked the box, so the page has to untick it after the refusal to
    // agree with the axis.
    EXPECT_FALSE(t.page->CBLogarithmic->isChecked());
    EXPECT_EQ(errors.messages.size(), 1);
}

TEST(TRGGraAxisEditorForm, LabelFormats)
{
    struct Case
    {
        const char *what;
        TChartAxis *(TCustomChart::*axis)() const;
        QString valuesFormat;
        QString dateTimeFormat;
        QString label;
        QString shown;
        QString storedValues;
        QString storedDateTime;
    };
    // Stored formats use a comma for thousands and a point for decimals, and the page exchanges
    // them for the user's characters on display. With a space and a comma, #,##0.### is shown as #
    // ##0,###, while the axis keeps the stored form. An empty format is replaced on the axis by
    // the default that is shown.
    const Case cases[] = {
        {"an empty values format shows the default with the user's separators", &TCustomChart::LeftAxis, QString(),
         QString(), QStringLiteral("For&mat des valeurs :"), QStringLiteral("# ##0,###"),
         QStringLiteral("#,##0.###"), QString()},
        {"a stored format shown with the user's separators", &TCustomChart::LeftAxis, QStringLiteral("0.00"), QString(),
         QStringLiteral("For&mat des valeurs :"), QStringLiteral("0,00"), QStringLiteral("0.00"), QString()},
        {"a date-time axis without format shows the span's default and stores it", &TCustomChart::BottomAxis,
         QStringLiteral("#,##0.###"), QString(), QStringLiteral("For&mat DateHeure :"), QStringLiteral("hh:nn"),
         QStringLiteral("#,##0.###"), QStringLiteral("hh:nn")},
        {"a date-time axis shows its own format", &TCustomChart::BottomAxis, QStringLiteral("#,##0.###"),
         QStringLiteral("dd/mm"),
         QStringLiteral("For&mat DateHeure :"), QStringLiteral("dd/mm"), QStringLiteral("#,##0.###"),
         QStringLiteral("dd/mm")},
    };
    for (const Case &c : cases) {
        Separators separators(QLatin1Char(' '), QLatin1Char(','));
        AxisPage t(c.axis);
        TChartAxis *axis = (t.chart->*c.axis)();
        // Both formats go in before the labels tab is opened, since opening it is what reads them
        // and stores a missing default.
        axis->SetAxisValuesFormat(c.valuesFormat);
        axis->SetDateTimeFormat(c.dateTimeFormat);
        t.page->PageControl->setCurrentIndex(TRGGraAxisEditorForm::TabLabels);
        EXPECT_EQ(t.page->LabelAxisFormat->text(), c.label) << c.what;
        EXPECT_EQ(t.page->EValuesFormat->text(), c.shown) << c.what;
        EXPECT_EQ(axis->AxisValuesFormat(), c.storedValues) << c.what;
        EXPECT_EQ(axis->DateTimeFormat(), c.storedDateTime) << c.what;
    }
}

TEST(TRGGraAxisEditorForm, TypedValuesFormatIsStoredWithCommaAndPoint)
{
    // These separators are the stored ones exchanged, which is the hard case. Replacing one
    // character after the other would turn #.##0,00 into #,##0,00 and then into #.##0.00; both
    // have to be exchanged in one pass or through a placeholder.
    Separators separators(QLatin1Char('.'), QLatin1Char(','));
    AxisPage t;
    t.page->PageControl->setCurrentIndex(TRGGraAxisEditorForm::TabLabels);
    EXPECT_EQ(t.page->EValuesFormat->text(), QStringLiteral("#.##0,###"));
    typeInto(t.page->EValuesFormat, QStringLiteral("#.##0,00"));
    EXPECT_EQ(t.chart->LeftAxis()->AxisValuesFormat(), QStringLiteral("#,##0.00"));
}

TEST(TRGGraAxisEditorForm, IncrementTextThroughTheAxisFormat)
{
    struct Case
    {
        TChartAxis *(TCustomChart::*axis)() const;
        bool dateTime;
        double increment;
    };
    // Date-time increments are in days: 1 is a day, 1.0 / 24 an hour, and 2.25 two days and six
    // hours. Zero is included to see that it also gives a text.
    const Case cases[] = {
        {&TCustomChart::LeftAxis, false, 0},
        {&TCustomChart::LeftAxis, false, 2.5},
        {&TCustomChart::BottomAxis, true, 1},
        {&TCustomChart::BottomAxis, true, 1.0 / 24},
        {&TCustomChart::BottomAxis, true, 2.25},
    };
    for (const Case &c : cases) {
        AxisPage t(c.axis);
        TChartAxis *axis = (t.chart->*c.axis)();
        axis->SetIncrement(c.increment);
        t.page->FillScalesPage();
        QString expected;
        // The expected text comes from the formatting function itself, so this checks which values
        // the page shows and not the wording.
        FormatAxisIncrement(c.dateTime, true, expected, axis->AxisValuesFormat(), c.increment);
        EXPECT_EQ(t.page->LAxisIncre->text(), expected) << c.increment;
        // Without this, two empty strings would count as a match.
        EXPECT_FALSE(expected.isEmpty());
    }
}

TEST(TRGGraAxisEditorForm, RangeDialog)
{
    struct Case
    {
        const char *what;
        // A pointer to member lets the table name a button before any page exists.
        QPushButton *TRGGraAxisEditorForm::*button;
        // One text for each time the dialog is offered, so a bad number needs a second entry to
        // carry on; a list that ends with the bad one stands for cancelling.
        QStringList typed;
        double expectedMax;
        double expectedMin;
        int messages;
    };
    const Case cases[] = {
        {"a new maximum", &TRGGraAxisEditorForm::BAxisMax, {QStringLiteral("250")}, 250, 0, 0},
        {"a new minimum with a decimal comma", &TRGGraAxisEditorForm::BAxisMin, {QStringLiteral("-2,5")}, 100, -2.5, 0},
        {"not a number: told, then a good one", &TRGGraAxisEditorForm::BAxisMax,
         {QStringLiteral("abc"), QStringLiteral("120")}, 120, 0, 1},
        {"cancelled after a bad number: nothing changes", &TRGGraAxisEditorForm::BAxisMax, {QStringLiteral("abc")}, 100,
         0, 1},
    };
    for (const Case &c : cases) {
        AxisPage t;
        testsupport::ScriptedReportUi ui;
        t.fixLimits(0, 100);
        t.chart->LeftAxis()->SetAutomaticMaximum(false);
        QString title;
        // The steps run later, inside the modal loop. Each one therefore copies its text, while
        // title is shared by reference and keeps the last title seen.
        std::vector<std::function<void(QWidget *)>> steps;
        for (const QString &text : c.typed)
            steps.push_back([&title, text](QWidget *modal) {
                auto *dialog = qobject_cast<TRGGraAxisRangeDialog *>(modal);
                // A failed assertion leaves only this step, not the whole test, so the checks
                // after the loop still run.
                ASSERT_TRUE(dialog);
                title = dialog->windowTitle();
                typeInto(dialog->EValue, text);
                dialog->kdbOk->click();
            });
        // The click returns only when the modal loop has ended, so the steps must be ready before
        // it. The get call is needed because unique_ptr has no operator for pointers to members.
        whileModal([&] { (t.page.get()->*c.button)->click(); }, steps);
        const TChartAxis &axis = *t.chart->LeftAxis();
        EXPECT_DOUBLE_EQ(axis.Maximum(), c.expectedMax) << c.what;
        EXPECT_DOUBLE_EQ(axis.Minimum(), c.expectedMin) << c.what;
        EXPECT_EQ(ui.messages.size(), c.messages) << c.what;
        EXPECT_TRUE(title.endsWith(QStringLiteral(" Montants"))) << c.what;
    }
}

TEST(TRGGraAxisEditorForm, RangeDialogUntickesAuto)
{
    AxisPage t;
    // Three clicks lead to a manual maximum: the first makes both limits manual, the second takes
    // the data's maximum, 30, and the third makes it manual again.
    t.page->CBAutomatic->click();
    t.page->CBAutoMax->click();
    t.page->CBAutoMax->click();
    // A disabled button ignores click, and then no dialog would come up for the step below.
    ASSERT_TRUE(t.page->BAxisMax->isEnabled());
    whileModal([&] { t.page->BAxisMax->click(); },
               {[](QWidget *modal) {
                   auto *dialog = qobject_cast<TRGGraAxisRangeDialog *>(modal);
                   ASSERT_TRUE(dialog);
                   EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Maximum Montants"));
                   typeInto(dialog->EValue, QStringLiteral("80"));
                   dialog->kdbOk->click();
               }});
    EXPECT_DOUBLE_EQ(t.chart->LeftAxis()->Maximum(), 80);
    EXPECT_FALSE(t.chart->LeftAxis()->AutomaticMaximum());
    EXPECT_FALSE(t.page->CBAutoMax->isChecked());
    EXPECT_EQ(t.page->LAxisMax->text(), QStringLiteral("80"));
}

TEST(TRGGraAxisEditorForm, IncrementDialog)
{
    AxisPage t;
    testsupport::ScriptedReportUi ui;
    QString title;
    // Two steps for one click: -3 is refused with a message and the dialog is offered again, where
    // 5 is accepted.
    whileModal([&] { t.page->BIncre->click(); },
               {[&](QWidget *modal) {
                    auto *dialog = qobject_cast<TRGGraAxisIncrementDialog *>(modal);
                    ASSERT_TRUE(dialog);
                    title = dialog->windowTitle();
                    typeInto(dialog->EIncrement, QStringLiteral("-3"));
                    dialog->kdbOk->click();
                },
                [](QWidget *modal) {
                    auto *dialog = qobject_cast<TRGGraAxisIncrementDialog *>(modal);
                    ASSERT_TRUE(dialog);
                    typeInto(dialog->EIncrement, QStringLiteral("5"));
                    dialog->kdbOk->click();
                }});
    EXPECT_EQ(title, QStringLiteral("Incrément Maximum Montants désiré"));
    EXPECT_EQ(ui.messages.size(), 1) << "a negative step is refused";
    EXPECT_DOUBLE_EQ(t.chart->LeftAxis()->Increment(), 5);
    EXPECT_EQ(t.page->LAxisIncre->text(), QStringLiteral("5"));
}

TEST(TRGGraAxisEditorForm, DateTimeIncrementDialogOffersTheStandardSteps)
{
    AxisPage t(&TCustomChart::BottomAxis);
    // Increments count in days, so 1 must be recognised as the standard step of one day and 7 must
    // come back for one week.
    t.chart->BottomAxis()->SetIncrement(1);
    whileModal([&] { t.page->BIncre->click(); },
               {[](QWidget *modal) {
                   auto *dialog = qobject_cast<TRGGraAxisIncrementDialog *>(modal);
                   ASSERT_TRUE(dialog);
                   EXPECT_TRUE(dialog->CBExact->isChecked());
                   EXPECT_EQ(dialog->CBSteps->currentIndex(), int(dtOneDay));
                   dialog->CBSteps->setCurrentIndex(int(dtOneWeek));
                   dialog->kdbOk->click();
               }});
    EXPECT_DOUBLE_EQ(t.chart->BottomAxis()->Increment(), 7);
    EXPECT_TRUE(t.chart->BottomAxis()->ExactDateTime());
    // The label gives the name of the step, not the number 7.
    EXPECT_EQ(t.page->LAxisIncre->text(), GetIncrementText(dtOneWeek));
}

} // namespace

namespace {

TEST(TRGGraAxisEditorForm, PenAndFontButtons)
{
    AxisPage t;
    testsupport::ScriptedReportUi ui;
    t.page->PageControl->setCurrentIndex(TRGGraAxisEditorForm::TabTicks);
    const TChartAxis &axis = *t.chart->LeftAxis();
    // Pairs each button with the pen it must open, taken from the axis itself.
    const std::pair<QPushButton *, TPen *> pens[] = {
        {t.page->BAxisPen, axis.Axis()},           {t.page->BTicksPen, axis.Ticks()},
        {t.page->BTicksInnerPen, axis.TicksInner()}, {t.page->BMinorTicksPen, axis.MinorTicks()},
        {t.page->BGridPen, axis.Grid()},
    };
    for (const auto &[button, pen] : pens) {
        // Emptied for each button, so the list holds just the pen opened by the click that
        // follows.
        ui.pensShown.clear();
        button->click();
        // Compares pointers: the pen shown must be the axis's own object, as editing a copy would
        // not reach the axis.
        EXPECT_EQ(ui.pensShown, QList<TPen *>{pen}) << button->objectName().toStdString();
    }
    // Stands for the font dialog: it changes the font it is given and returns true to accept. Both
    // buttons get the same answer, so each font must end at size 17.
    ui.fontAnswer = [](TFont &font) {
        font.SetSize(17);
        return true;
    };
    t.page->BTitleFont->click();
    t.page->BLabelsFont->click();
    EXPECT_EQ(axis.Title()->Font()->Size(), 17);
    EXPECT_EQ(axis.LabelsFont()->Size(), 17);
}

} // namespace
