// The series editor, offscreen: the pages written at once, the source
// written once the "Source" tab is left, the functions page, the report
// source page with the value editor driven in its modal loop, and series
// freed or without editor form.
#include "reportg/charts/ui/RGSeriesEditorForms.h"
#include "reportg/charts/ui/TRGGraPeriodEditorForm.h"
#include "reportg/charts/ui/TRGGraSerieEditorForm.h"
#include "reportg/charts/ui/TRGGraSeriesvalueEditorForm.h"
#include "reportg/charts/ui/TRGGraTypeEditorForm.h"
#include "reportg/charts/ui/TRGRadioGroup.h"
#include "fixtures/reportg/ReportBuilder.h"
#include "kordan/controls/kdButton.h"
#include "kordan/forms/kdFormClassRegistry.h"
#include "reportg/charts/model/TCustomChart.h"
#include "reportg/charts/model/TTeeFunction.h"
#include "reportg/charts/model/TLineSeries.h"
#include "reportg/charts/report/RGGraTools.h"
#include "reportg/charts/report/RGReportSeriesClasses.h"
#include "reportg/charts/report/RGReportSeriesTypes.h"
#include "reportg/charts/report/TRGChart.h"
#include "reportg/charts/report/TRGChartControl.h"
#include "reportg/charts/report/TRGLineSeries.h"
#include "reportg/charts/report/TRGPieSeries.h"
#include "reportg/charts/report/TRGSeriesValue.h"
#include "reportg/model/controls/RGModelClasses.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/core/TRGStructure.h"
#include "support/ModalSteps.h"
#include "support/ShownExceptions.h"
#include "support/ScriptedReportUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Compared as a whole with what the scripted interface recorded, so any change in the editor's
// wording, accents included, has to be repeated here.
const QString iterativeWithoutBase = QStringLiteral(
    "Vous avez coché l'option série itérative, vous devez afin de pouvoir choisir le champ source de donnée "
    "sélectionner une itération de base.");

// A report whose chart sits in iteration LIGNES, with a line series.
struct ChartReport
{
    // The registrations come before any model object or editor is made. They run again for each
    // ChartReport, once per case in the table tests, so they have to bear being repeated in one
    // process.
    ChartReport()
    {
        RegisterReportModelClasses();
        RegisterReportSeriesClasses();
        rgRegisterReportSeriesTypes();
        RegisterSeriesTypeEditorForms();
        auto *body = builder.addStructure(2, QStringLiteral("Corps"), 600);
        lines = builder.addIteration(QStringLiteral("LIGNES"), QStringLiteral("LIGNES"), body, 0, 300);
        control = new TRGChart(&builder.form());
        control->SetName(QStringLiteral("RGChart1"));
        // The parent gives the chart its containing iteration. A chart set directly in the body
        // would have no LIGNES around it.
        control->SetParent(lines);
        chart = control->RGChartControl();
        series = add<TRGLineSeries>("Series1");
    }
    // Makes a further series of class S in the same chart. The editor then offers it beside
    // Series1, in the series combo and as a possible source on the functions page.
    template <class S>
    S *add(const char *name)
    {
        auto *made = new S(&builder.form());
        made->SetName(QString::fromLatin1(name));
        made->SetParentChart(chart);
        return made;
    }

    // The raw pointers below point to objects created on this builder's form, so they are good
    // only while the fixture lives. Tests declare the ChartReport before the ShownEditor: C++
    // destroys locals in reverse order, and the editor goes while its series still exists.
    rgfixtures::ReportBuilder builder;
    TRGIteration *lines;
    TRGChart *control;
    TCustomChart *chart;
    TRGLineSeries *series;
};

// The editor showing series, on screen (offscreen), at the "Source" tab.
struct ShownEditor
{
    // The series is given before the window is shown, so anything it must hold at opening has to
    // be set on the model before a ShownEditor is built.
    explicit ShownEditor(TChartSeries *series)
    {
        editor.ShowSeries(series);
        editor.show();
    }
    // Uses the style's enum value as the combo index, so the entries of CBDataSourcestyle must
    // stay in the order of TTeeDataSourceStyle. "No data" and sample values act on the series at
    // this call; a function or a report source waits for leaveSource().
    void chooseStyle(TTeeDataSourceStyle style)
    {
        editor.PageSeries->setCurrentWidget(editor.TabDataSource);
        editor.CBDataSourcestyle->setCurrentIndex(int(style));
    }
    // Going to another tab is what commits the source page. When the chart refuses the sources the
    // page change is undone, so callers that care check currentWidget() afterwards.
    void leaveSource() { editor.PageSeries->setCurrentWidget(editor.TabGeneral); }

    TRGGraSerieEditorForm editor;
};

// Gives nullptr when no modal window is active or when it is of another class, so each step tests
// the result before using it. It has to be called from within the modal loop.
TRGGraSeriesvalueEditorForm *shownValueEditor()
{
    return qobject_cast<TRGGraSeriesvalueEditorForm *>(QApplication::activeModalWidget());
}

} // namespace

// Each case is checked twice: on the static detection, which needs no editor, and on the combo of
// an editor opened on the same series. The two must agree, since the combo index is the style's
// enum value.
TEST(TRGGraSerieEditorForm, DetectsTheDataSourceStyle)
{
    struct Case
    {
        const char *note;
        // Receives a report of its own and changes the model before anything is detected, so no
        // case sees the sources or points of another.
        std::function<void(ChartReport &)> prepare;
        TTeeDataSourceStyle style;
    } cases[] = {
        {"a series as source", [](ChartReport &r) { r.series->AddDataSource(r.add<TRGLineSeries>("Source")); },
         dsStyle_Function},
        {"a function alone", [](ChartReport &r) { r.series->SetFunctionType(new TAddTeeFunction(&r.builder.form())); },
         dsStyle_Function},
        {"the report's sources", [](ChartReport &r) { SetSeriesSourceType(r.series, dsStyle_RGSource); },
         dsStyle_RGSource},
        {"points", [](ChartReport &r) { r.series->Add(3); }, dsStyle_Random},
        {"nothing", [](ChartReport &) {}, dsStyle_NoData},
        {"a source wins over the report style",
         [](ChartReport &r) {
             // Both marks are present here: the stored style says report source, but a linked
             // series is found first, so the result is dsStyle_Function. Testing the stored style
             // first would break this case.
             SetSeriesSourceType(r.series, dsStyle_RGSource);
             r.series->AddDataSource(r.add<TRGLineSeries>("Source"));
         },
         dsStyle_Function},
    };
    for (const Case &c : cases) {
        ChartReport report;
        c.prepare(report);
        EXPECT_EQ(TRGGraSerieEditorForm::DetectDataSourceStyle(report.series), c.style) << c.note;
        ShownEditor shown(report.series);
        EXPECT_EQ(shown.editor.CBDataSourcestyle->currentIndex(), int(c.style)) << c.note;
    }
}

// Every row works one control and then reads the series straight away, without leaving a tab or
// closing the editor. A control that only wrote on closing would fail its row.
TEST(TRGGraSerieEditorForm, GeneralAndMarksWriteTheSeriesAtOnce)
{
    testsupport::ScriptedReportUi ui;
    using E = TRGGraSerieEditorForm;
    using S = TChartSeries;
    struct Case
    {
        // Names the row in failure messages. It is also compared in the loop below, where
        // "CBTransparent" gets a different starting state, so renaming that row changes what it
        // tests.
        const char *control;
        std::function<void(E &)> action;
        std::function<QString(const S &)> read;
        QString expected;
    } cases[] = {
        {"CBShowInLegend", [](E &e) { e.CBShowInLegend->setChecked(false); },
         [](const S &s) { return QString::number(s.ShowInLegend()); }, "0"},
        {"CBCursor", [](E &e) { e.CBCursor->setCurrentIndex(e.CBCursor->findText(QStringLiteral("TeeHand"))); },
         [](const S &s) { return QString::number(s.Cursor()); }, "2020"},
        {"CBCursor", [](E &e) { e.CBCursor->setCurrentIndex(e.CBCursor->findText(QStringLiteral("HourGlass"))); },
         [](const S &s) { return QString::number(s.Cursor()); }, "-11"},
        {"EValueFormat", [](E &e) { e.EValueFormat->setText(QStringLiteral("0,00")); },
         [](const S &s) { return s.ValueFormat(); }, "0.00"},
        {"EPercentFormat", [](E &e) { e.EPercentFormat->setText(QString::fromUtf8("#\u00a0##0,0 %")); },
         [](const S &s) { return s.PercentFormat(); }, "#,##0.0 %"},
        {"RGHorizAxis", [](E &e) { e.RGHorizAxis->Button(0)->click(); },
         [](const S &s) { return QString::number(s.HorizAxis()); }, QString::number(aTopAxis)},
        {"RGVertAxis", [](E &e) { e.RGVertAxis->Button(2)->click(); },
         [](const S &s) { return QString::number(s.VertAxis()); }, QString::number(aBothVertAxis)},
        {"CBXDateTime", [](E &e) { e.CBXDateTime->setChecked(true); },
         [](const S &s) { return QString::number(s.XValues()->DateTime()); }, "1"},
        {"CBYDateTime", [](E &e) { e.CBYDateTime->setChecked(true); },
         [](const S &s) { return QString::number(s.YValues()->DateTime()); }, "1"},
        {"cbCurrency", [](E &e) { e.cbCurrency->setCurrentIndex(int(rgfcEuro)); },
         [](const S &s) { return QString::number(GetSeriesCurrency(&s)); }, QString::number(rgfcEuro)},
        {"RGMarkStyle", [](E &e) { e.RGMarkStyle->Button(int(smsXValue))->click(); },
         [](const S &s) { return QString::number(s.Marks()->Style()); }, QString::number(smsXValue)},
        {"CBMarksVisible", [](E &e) { e.CBMarksVisible->setChecked(true); },
         [](const S &s) { return QString::number(s.Marks()->Visible()); }, "1"},
        {"SEArrowLength", [](E &e) { e.SEArrowLength->setText(QStringLiteral("15")); },
         [](const S &s) { return QString::number(s.Marks()->ArrowLength()); }, "15"},
        {"SEArrowLength empty", [](E &e) { e.SEArrowLength->setText(QString()); },
         [](const S &s) { return QString::number(s.Marks()->ArrowLength()); }, "8"},
        {"CBTransparent", [](E &e) { e.CBTransparent->setChecked(true); },
         [](const S &s) { return QString::number(s.Marks()->Transparent()); }, "1"},
        {"CBClipMarks", [](E &e) { e.CBClipMarks->setChecked(true); },
         [](const S &s) { return QString::number(s.Marks()->Clip()); }, "1"},
        {"BMarkBackColor", [](E &e) { e.BMarkBackColor->click(); },
         [](const S &s) { return QStringLiteral("%1 %2").arg(s.Marks()->BackColor()).arg(s.Marks()->Transparent()); },
         QStringLiteral("%1 0").arg(clRed)},
    };
    // Answers the colour dialog for the BMarkBackColor row. That row expects "%1 0" with clRed:
    // choosing a colour also turns transparency off.
    ui.colorAnswer = clRed;
    for (const Case &c : cases) {
        ChartReport report;
        // Starting transparent lets the back colour row show the flag going from 1 to 0. The
        // CBTransparent row needs the opposite start: on a box already ticked, setChecked(true)
        // emits no toggled signal, and the row would pass without the editor writing anything.
        report.series->Marks()->SetTransparent(true);
        if (QString(c.control) == QLatin1String("CBTransparent"))
            report.series->Marks()->SetTransparent(false);
        int changes = 0;
        // Hooked after the marks are prepared and before the editor is built, so the count covers
        // exactly the filling of the controls. A control signal that wrote back while being filled
        // would show up here as a change.
        report.series->OnChange = [&](TChartSeries *) { ++changes; };
        ShownEditor shown(report.series);
        EXPECT_EQ(changes, 0) << c.control << ": filling writes nothing";
        c.action(shown.editor);
        EXPECT_EQ(c.read(*report.series), c.expected) << c.control;
    }
}

TEST(TRGGraSerieEditorForm, TheMarksDialogsAndABadArrowLength)
{
    testsupport::ScriptedReportUi ui;
    // Collects the errors the editor shows, so that the bad arrow length below can be checked by
    // its message.
    testsupport::ShownExceptions errors;
    ChartReport report;
    ShownEditor shown(report.series);
    // The text is no number: the error names it, and the marks keep their length of 8.
    shown.editor.SEArrowLength->setText(QStringLiteral("abc"));
    EXPECT_EQ(report.series->Marks()->ArrowLength(), 8);
    ASSERT_EQ(errors.messages.size(), 1);
    EXPECT_TRUE(errors.messages.at(0).contains(QStringLiteral("abc")));

    shown.editor.BArrowColor->click();
    shown.editor.BMarkFrame->click();
    // The pens must be the series' own objects, compared by address and in click order: the arrow
    // first, then the frame. A dialog working on a copy would fail.
    EXPECT_EQ(ui.pensShown, (QList<TPen *>{report.series->Marks()->Arrow(), report.series->Marks()->Frame()}));
    // Changes the font in place and returns true for OK, so the new name has to reach the marks'
    // font through the object handed to the dialog.
    ui.fontAnswer = [](TFont &font) {
        font.SetName(QStringLiteral("Courier"));
        return true;
    };
    shown.editor.BMarkFont->click();
    EXPECT_EQ(report.series->Marks()->Font()->Name(), QStringLiteral("Courier"));
    // A cancelled colour leaves the marks as they are.
    report.series->Marks()->SetTransparent(true);
    // No colorAnswer is set in this test, which makes the scripted dialog a cancelled one. With an
    // answer the same click would turn transparency off.
    shown.editor.BMarkBackColor->click();
    EXPECT_TRUE(report.series->Marks()->Transparent());
}

// The embedded form depends on the class of the series and carries the series in its Tag. Showing
// a second series in the same editor must replace both the form and the tabs that came with it.
TEST(TRGGraSerieEditorForm, TheSeriesTypeFormIsEmbeddedWithThePointTab)
{
    ChartReport report;
    ShownEditor shown(report.series);
    TRGGraTypeEditorForm *form = shown.editor.FormatForm();
    ASSERT_NE(form, nullptr);
    // The form is found by its registered class name, so this holds only after
    // RegisterSeriesTypeEditorForms(), which the fixture has called.
    EXPECT_EQ(form->metaObject()->className(), QByteArray("TRGGraCustomSeriesEditorForm"));
    EXPECT_EQ(form->Tag(), static_cast<TPersistent *>(report.series));
    EXPECT_EQ(shown.editor.PageSeries->tabText(1), QStringLiteral("Point"));
    EXPECT_FALSE(shown.editor.LabelSeriesClass->text().isEmpty());
    EXPECT_EQ(shown.editor.LabelSeriesClass->text(), QStringLiteral("Ligne: Series1"));

    // Another series: the former forms and tabs go.
    auto *pie = report.add<TRGPieSeries>("Pie1");
    shown.editor.ShowSeries(pie);
    // The combo lists the series of the whole chart, Series1 and Pie1, not just the one shown.
    EXPECT_EQ(shown.editor.CBSeries->count(), 2);
    ASSERT_NE(shown.editor.FormatForm(), nullptr);
    EXPECT_EQ(shown.editor.FormatForm()->Tag(), static_cast<TPersistent *>(pie));
    EXPECT_NE(shown.editor.PageSeries->tabText(1), QStringLiteral("Point"));
}

TEST(TRGGraSerieEditorForm, ASeriesWithoutRegisteredFormEmbedsNothingAndAFreedSeriesLeavesThePage)
{
    ChartReport report;
    auto *plain = report.add<TLineSeries>("Plain");
    // The registry is shared by the whole process, so the class is taken out for the first editor
    // only and registered again right after the inner block. Without that the second editor would
    // have no type form, as "Plain" has none here.
    kdUnregisterFormClass(QStringLiteral("TRGGraCustomSeriesEditorForm"));
    {
        ShownEditor shown(plain);
        EXPECT_EQ(shown.editor.FormatForm(), nullptr);
        EXPECT_TRUE(shown.editor.PageSeries->isVisible());
    }
    RegisterSeriesTypeEditorForms();

    ShownEditor shown(report.series);
    // Leaves a choice on the source page that is not yet written, so the deletion below happens
    // while the editor still has something to commit.
    shown.chooseStyle(dsStyle_Function);
    // From here report.series dangles and must not be used again. The editor has to drop its own
    // pointer on hearing of the deletion, hide the pages and take the name out of the combo.
    delete report.series;
    EXPECT_EQ(shown.editor.EditedSeries(), nullptr);
    EXPECT_FALSE(shown.editor.PageSeries->isVisible());
    EXPECT_EQ(shown.editor.CBSeries->findText(QStringLiteral("Series1")), -1);
    // Leaving the tab would normally write the source. With no edited series there is nothing to
    // write to, and the call must simply pass.
    shown.leaveSource();
    // Runs whatever the editor queued before or during the deletion, so a late handler that still
    // used the freed series would do so inside this test.
    QApplication::processEvents();
}

TEST(TRGGraSerieEditorForm, AReportSourceIsWrittenWhenTheTabIsLeft)
{
    testsupport::ScriptedReportUi ui;
    ChartReport report;
    ShownEditor shown(report.series);
    shown.chooseStyle(dsStyle_RGSource);
    // A line series has one button per axis: index 0 for X and 1 for Y, the same indexes
    // GetSeriesValue() takes.
    ASSERT_EQ(shown.editor.ValueButtons.size(), 2);
    // The click blocks until the value editor closes, so the answer has to be prepared beforehand:
    // the step runs inside the modal loop, and the last function opens it.
    testsupport::runWithModalSteps(&shown.editor,
                                   {[] {
                                       TRGGraSeriesvalueEditorForm *editor = shownValueEditor();
                                       ASSERT_NE(editor, nullptr);
                                       editor->rbListField->click();
                                       editor->kdbOkClick();
                                   }},
                                   [&] {
                                       shown.editor.ValueButtons.at(0)->click();
                                       return 0;
                                   });
    // OK in the value editor only changes what the series editor holds. The series keeps rgvtNone,
    // with the change reported as pending, until the tab is left; value type and source style are
    // then written together.
    EXPECT_EQ(GetSeriesValue(report.series, 0)->ValueType(), rgvtNone) << "nothing written before leaving";
    EXPECT_TRUE(shown.editor.HasPendingChanges());
    shown.leaveSource();
    EXPECT_EQ(GetSeriesValue(report.series, 0)->ValueType(), rgvtListField);
    EXPECT_EQ(GetSeriesSourceType(report.series), dsStyle_RGSource);
    EXPECT_FALSE(shown.editor.HasPendingChanges());
}

TEST(TRGGraSerieEditorForm, UntickingIterativeClearsTheSeriesSettingsAtOnce)
{
    testsupport::ScriptedReportUi ui;
    ChartReport report;
    // Set on the model before the editor opens, so the page has something to show and to clear. Of
    // the three strings given for each, the labels show the last: "LIGNES" for the iteration and
    // "LIBELLE" for the title.
    SetSeriesIterativeSettings(report.series, true, QStringLiteral("LIG"), QStringLiteral("Lignes"),
                               QStringLiteral("LIGNES"), rgdtAlphanumeric, QStringLiteral("Libellé"),
                               QStringLiteral("LIGNES"), QStringLiteral("LIBELLE"));
    SetSeriesSourceType(report.series, dsStyle_RGSource);
    ShownEditor shown(report.series);
    shown.editor.PageSeries->setCurrentWidget(shown.editor.TabDataSource);
    EXPECT_TRUE(shown.editor.cbIterativeSerie->isChecked());
    EXPECT_EQ(shown.editor.lIterativeSerie->text(), QStringLiteral("LIGNES"));
    EXPECT_EQ(shown.editor.lTitleIterativeSerie->text(), QStringLiteral("LIBELLE"));
    // Unlike the value sources, this is written without leaving the tab: the flag, the base
    // iteration and the title field are all read back cleared while the page is still open.
    shown.editor.cbIterativeSerie->click();
    EXPECT_FALSE(IsIterativeSeries(report.series));
    TRGInterfaceIteration base;
    GetSeriesBaseIteration(report.series, base);
    EXPECT_TRUE(base.IterationName.isEmpty());
    TRGInterfaceField title;
    GetSeriesTitleField(report.series, title);
    EXPECT_TRUE(title.Name.isEmpty());
    EXPECT_EQ(shown.editor.lIterativeSerie->text(), QStringLiteral("(Aucune)"));
    EXPECT_EQ(shown.editor.lTitleIterativeSerie->text(), QStringLiteral("(Aucun)"));
    EXPECT_FALSE(shown.editor.bIterativeSerie->isEnabled());
}

TEST(TRGGraSerieEditorForm, IterativeWithoutBaseWarnsAndOpensNothing)
{
    testsupport::ScriptedReportUi ui;
    ChartReport report;
    ShownEditor shown(report.series);
    shown.chooseStyle(dsStyle_RGSource);
    // Ticks the option but chooses no base iteration, the one state in which the source buttons
    // must refuse. The button that chooses the base has to be enabled, or the user could not get
    // out of it.
    shown.editor.cbIterativeSerie->click();
    EXPECT_TRUE(shown.editor.bIterativeSerie->isEnabled());
    bool opened = false;
    // The step runs only if a dialog starts a modal loop, so the flag tells whether either button
    // opened one. Each of the two clicks gives its own warning, hence the same message twice.
    testsupport::runWithModalSteps(&shown.editor, {[&] { opened = true; }}, [&] {
        shown.editor.BSelect->click();
        shown.editor.ValueButtons.at(1)->click();
        return 0;
    });
    EXPECT_FALSE(opened);
    EXPECT_EQ(ui.messages, (QStringList{iterativeWithoutBase, iterativeWithoutBase}));
}

TEST(TRGGraSerieEditorForm, APieHasOneRowAndNoIterativeOptions)
{
    testsupport::ScriptedReportUi ui;
    ChartReport report;
    auto *pie = report.add<TRGPieSeries>("Pie1");
    ShownEditor shown(pie);
    shown.chooseStyle(dsStyle_RGSource);
    // A pie offers a single value row where a line offers two, so code going through ValueButtons
    // must not assume that index 1 exists.
    EXPECT_EQ(shown.editor.ValueButtons.size(), 1);
    EXPECT_FALSE(shown.editor.cbIterativeSerie->isEnabled());
    EXPECT_FALSE(shown.editor.bIterativeSerie->isEnabled());
    EXPECT_EQ(shown.editor.lIterativeSerie->text(), QStringLiteral("(Aucune)"));
    EXPECT_EQ(shown.editor.lTitleIterativeSerie->text(), QStringLiteral("(Aucun)"));
}

TEST(TRGGraSerieEditorForm, TheOtherAxisIterationIsTheNestedStart)
{
    testsupport::ScriptedReportUi ui;
    ChartReport report;
    // Index 0 is X. It is given an iteration field in LIGNES before the editor opens, and that
    // iteration is what the editor of Y should offer as its nested start.
    TRGSeriesValue *x = GetSeriesValue(report.series, 0);
    x->SetValueType(rgvtIteratField);
    x->SetIIName(QStringLiteral("LIGNES"));
    x->SetIFName(QStringLiteral("QTE"));
    SetSeriesSourceType(report.series, dsStyle_RGSource);
    ShownEditor shown(report.series);
    shown.editor.PageSeries->setCurrentWidget(shown.editor.TabDataSource);
    struct Seen
    {
        QString nestedStart;
        bool nesting = false;
        bool labelMode = false;
    };
    // Opens the value editor by the given button, copies what it was handed and cancels. The copy
    // is made while the dialog is open, because the clicked handler has finished with it by the
    // time the click returns.
    const auto open = [&](QPushButton *button) {
        Seen seen;
        testsupport::runWithModalSteps(&shown.editor,
                                       {[&] {
                                           TRGGraSeriesvalueEditorForm *editor = shownValueEditor();
                                           ASSERT_NE(editor, nullptr);
                                           seen = {editor->NestedStart.IterationName, editor->NestingAllowed,
                                                   editor->LabelMode};
                                           // Cancelling keeps the three openings independent and
                                           // lets the end of the test check that looking at the
                                           // sources leaves nothing pending.
                                           editor->SetModalResult(mrCancel);
                                       }},
                                       [&] {
                                           button->click();
                                           return 0;
                                       });
        return seen;
    };
    const Seen y = open(shown.editor.ValueButtons.at(1));
    EXPECT_EQ(y.nestedStart, QStringLiteral("LIGNES"));
    EXPECT_TRUE(y.nesting);
    EXPECT_FALSE(y.labelMode);
    // The rule works both ways: X may nest only in an iteration used by Y. Y has no iteration
    // field, so nesting is not offered, although X has one itself.
    const Seen ofX = open(shown.editor.ValueButtons.at(0));
    EXPECT_FALSE(ofX.nesting) << "Y takes no iteration field";
    const Seen labels = open(shown.editor.BSelect);
    EXPECT_TRUE(labels.labelMode);
    EXPECT_FALSE(labels.nesting);
    EXPECT_FALSE(shown.editor.HasPendingChanges()) << "cancelled: nothing changed";
}

TEST(TRGGraSerieEditorForm, TheFunctionsPage)
{
    testsupport::ScriptedReportUi ui;
    testsupport::ShownExceptions errors;
    ChartReport report;
    auto *first = report.add<TRGLineSeries>("First");
    auto *second = report.add<TRGLineSeries>("Second");
    // Second is computed from the edited series: taking it back is circular.
    second->AddDataSource(report.series);
    ShownEditor shown(report.series);
    TRGGraSerieEditorForm &e = shown.editor;
    shown.chooseStyle(dsStyle_Function);
    EXPECT_EQ(e.CBFunctions->itemText(0), QStringLiteral("Copier"));
    // First and Second: the edited series is not offered as a source of itself.
    EXPECT_EQ(e.LBAvailSeries->count(), 2);
    EXPECT_EQ(e.LBSelectedSeries->count(), 0);

    // The steps build on each other, so their order matters. Available and selected counts go 2/0,
    // 0/2, 2/0, then 1/1. The right buttons are enabled while something is available, the left
    // ones while something is selected.
    struct Step
    {
        const char *note;
        std::function<void()> action;
        bool right;
        bool left;
    } steps[] = {
        {"at first", [] {}, true, false},
        {">>", [&] { e.BRightAll->click(); }, false, true},
        {"<<", [&] { e.BLeftAll->click(); }, true, false},
        {"> with First", [&] {
             e.LBAvailSeries->item(0)->setSelected(true);
             e.BRightOne->click();
         }, true, true},
    };
    for (const Step &step : steps) {
        step.action();
        EXPECT_EQ(e.BRightOne->isEnabled(), step.right) << step.note;
        EXPECT_EQ(e.BRightAll->isEnabled(), step.right) << step.note;
        EXPECT_EQ(e.BLeftOne->isEnabled(), step.left) << step.note;
        EXPECT_EQ(e.BLeftAll->isEnabled(), step.left) << step.note;
    }
    EXPECT_EQ(e.LBSelectedSeries->item(0)->text(), QStringLiteral("First"));

    // The circular link is refused with the chart's error; "Source" stays.
    e.BRightAll->click();
    e.PageSeries->setCurrentWidget(e.TabGeneral);
    EXPECT_EQ(e.PageSeries->currentWidget(), e.TabDataSource);
    ASSERT_EQ(errors.messages.size(), 1);
    // First could have been linked by itself, but it is not kept either: a refused list leaves the
    // series with no sources at all instead of half of them.
    EXPECT_TRUE(report.series->DataSources().isEmpty());

    // Row 1 is Second, which joined after First. Taking it back leaves a list the chart accepts,
    // so the next attempt to leave the tab succeeds.
    e.LBSelectedSeries->item(1)->setSelected(true);
    e.BLeftOne->click();
    e.CBFunctions->setCurrentIndex(e.CBFunctions->findText(QStringLiteral("Moyenne")));
    EXPECT_TRUE(e.BEditFunction->isEnabled());
    shown.leaveSource();
    EXPECT_EQ(e.PageSeries->currentWidget(), e.TabGeneral);
    EXPECT_EQ(report.series->DataSources(), QList<TChartSeries *>{first});
    ASSERT_NE(report.series->FunctionType(), nullptr);
    EXPECT_TRUE(dynamic_cast<TAverageTeeFunction *>(report.series->FunctionType()));

    // "&Editer": the period dialog on the function's period; OK sets it.
    e.PageSeries->setCurrentWidget(e.TabDataSource);
    // Starts at a value the dialog is not expected to show. If the step never ran, the check
    // against 0, the period of a new function, would fail.
    double shownPeriod = -1;
    testsupport::runWithModalSteps(&e,
                                   {[&] {
                                       auto *dialog =
                                           qobject_cast<TRGGraPeriodEditorForm *>(QApplication::activeModalWidget());
                                       ASSERT_NE(dialog, nullptr);
                                       shownPeriod = dialog->Period;
                                       dialog->ENum->setText(QStringLiteral("3"));
                                       dialog->BOk->click();
                                   }},
                                   [&] {
                                       e.BEditFunction->click();
                                       return 0;
                                   });
    EXPECT_EQ(shownPeriod, 0);
    // Read without leaving the tab: OK in the period dialog sets the period on the series'
    // function directly.
    EXPECT_EQ(report.series->FunctionType()->Period(), 3);

    // "Copier" removes the function.
    e.CBFunctions->setCurrentIndex(0);
    EXPECT_FALSE(e.BEditFunction->isEnabled());
    // The function goes only when the tab is left, and the link to First stays: copying still
    // needs a source series.
    shown.leaveSource();
    EXPECT_EQ(report.series->FunctionType(), nullptr);
    EXPECT_EQ(report.series->DataSources(), QList<TChartSeries *>{first});
}

TEST(TRGGraSerieEditorForm, ChoosingNoDataOrSampleValues)
{
    testsupport::ScriptedReportUi ui;
    ChartReport report;
    auto *source = report.add<TRGLineSeries>("Source");
    // Starts from a linked series so that the change to sample values has a link to remove.
    report.series->AddDataSource(source);
    ShownEditor shown(report.series);
    // These two styles take effect on being chosen, with no leaveSource(): sample values drop the
    // link and fill in points, then "no data" empties the series again. The stored style follows
    // each time.
    shown.chooseStyle(dsStyle_Random);
    EXPECT_TRUE(report.series->DataSources().isEmpty());
    EXPECT_GT(report.series->Count(), 0);
    EXPECT_EQ(GetSeriesSourceType(report.series), dsStyle_Random);
    shown.chooseStyle(dsStyle_NoData);
    EXPECT_EQ(report.series->Count(), 0);
    EXPECT_EQ(GetSeriesSourceType(report.series), dsStyle_NoData);
}
