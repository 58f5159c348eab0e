// The chart editor, offscreen, made by name as its creators make it: the
// caption, the pages hidden or opened first, the property pages made on
// their first visit, the series editor on first need, button availability,
// the 3D rule for pies, adding series through the gallery, and bad input.
#include "reportg/charts/ui/TRGGraChartEditorForm.h"
#include "ChartPageFixture.h"
#include "kordan/forms/kdFormClassRegistry.h"
#include "reportg/charts/model/TTeeFunction.h"
#include "reportg/charts/report/RGReportSeriesTypes.h"
#include "reportg/charts/report/TRGLineSeries.h"
#include "reportg/charts/report/TRGPieSeries.h"
#include "reportg/charts/report/TRGVertBarSeries.h"
#include "reportg/charts/ui/RGSeriesEditorForms.h"
#include "reportg/charts/report/RGGraTools.h"
#include "reportg/charts/ui/TRGChartListBox.h"
#include "reportg/charts/ui/TRGGalleryChart.h"
#include "reportg/charts/ui/TRGGraGaleryEditorForm.h"
#include "reportg/charts/ui/TTeeGalleryPanel.h"
#include "reportg/charts/ui/TTeeTabControl.h"
#include "reportg/charts/ui/TRGGra3DEditorForm.h"
#include "reportg/charts/ui/TRGGraAxisEditorForm.h"
#include "reportg/charts/ui/TRGGraGeneralEditorForm.h"
#include "reportg/charts/ui/TRGGraLegendEditorForm.h"
#include "reportg/charts/ui/TRGGraPageEditorForm.h"
#include "reportg/charts/ui/TRGGraPanelEditorForm.h"
#include "reportg/charts/ui/TRGGraSerieEditorForm.h"
#include "reportg/charts/ui/TRGGraTitleEditorForm.h"
#include "reportg/charts/ui/TRGGraWallEditorForm.h"
#include "kordan/controls/kdButton.h"
#include "support/ShownExceptions.h"
#include "support/ScriptedReportUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace chartpages;

namespace {

// Makes the chart editor through the form registry and follows it from opening to closing, through
// its list, tabs, buttons and nested dialogs. EditorFixture registers the series types and forms,
// then looks the editor up by name. Tests usually add series and set start values, hidden pages or
// options before show, because showing is when the editor acts on them. Questions and other
// dialogs are answered by ScriptedReportUi, while gallery choices are played as steps inside the
// button's click. Several tests delete or reorder series to check that the list and the series
// editor follow the chart.
struct EditorFixture : ChartFixture
{
    EditorFixture()
    {
        // Registration has to come before the lookup below. It runs again for every fixture, so it
        // must tolerate being repeated.
        rgRegisterReportSeriesTypes();
        RegisterChartEditorForms();
        chart->SetName(QStringLiteral("Graphique1"));
        // If the name is not registered, the editor stays null. The first test asserts on this,
        // and the others use the editor without asking.
        const TKDFormClass *formClass = kdFindFormClass(QStringLiteral("TRGGraChartEditorForm"));
        if (formClass)
            editor.reset(qobject_cast<TRGGraChartEditorForm *>(
                formClass->create(nullptr, Variant(), TKDInteropDestinationSwapper::Current)));
    }
    // Makes a named series and attaches it to the chart. The order of the calls gives the series
    // their index in the chart, which the tests rely on when they use Series(0) or Series(1).
    template <class S>
    S *add(const char *name)
    {
        auto *made = new S(&builder.form());
        made->SetName(QString::fromLatin1(name));
        made->SetParentChart(chart);
        return made;
    }
    // Shown as its creator shows it, modal, with steps played inside.
    TModalResult showModal(const std::vector<std::function<void(QWidget *)>> &steps)
    {
        // Starts at mrNone so that a result that was never set cannot pass for a real answer.
        // Unlike show, this does not give the editor its chart; the caller does that, or leaves it
        // out on purpose.
        TModalResult result = mrNone;
        whileModal([&] { result = editor->ShowModal(); }, steps);
        return result;
    }
    void show()
    {
        // The chart must be set before showing, because the editor refuses to open with none.
        editor->EditedChart = chart;
        editor->show();
    }
    QStringList enabledButtons() const
    {
        QStringList names;
        // The names come out in this fixed order, and the lists are compared as a whole, so
        // expected lists must use the same order.
        for (QPushButton *b : {editor->BAddSeries, editor->BDeleteSeries, editor->BRenameSeries, editor->BCloneSeries,
                               editor->BChangeTypeSeries, editor->BMoveUP, editor->BMoveDown})
            if (b->isEnabled())
                names << b->objectName();
        return names;
    }

    // Declared before the editor so that it is destroyed after it, and the scripted answers stay
    // in place while the editor goes.
    testsupport::ScriptedReportUi ui;
    std::unique_ptr<TRGGraChartEditorForm> editor;
};

// A step choosing, in the gallery, the miniature at index of the tab titled
// page.
std::function<void()> chooseInGallery(const QString &page, int index)
{
    // Captures by value, since the step runs later, inside the click that opens the gallery.
    return [page, index] {
        auto *gallery = qobject_cast<TRGGraGaleryEditorForm *>(QApplication::activeModalWidget());
        ASSERT_NE(gallery, nullptr) << "the gallery is up";
        // The tab is found by its exact title. If none matches, the gallery stays on its current
        // tab and the index is taken from there.
        for (int tab = 0; tab < gallery->TabControl->count(); ++tab)
            if (gallery->TabControl->tabText(tab) == page)
                gallery->TabControl->setCurrentIndex(tab);
        // The miniatures belong to the tab just chosen, so the index is checked after the change
        // of tab and before it is used.
        ASSERT_LT(index, gallery->GalleryPanel->Charts().size());
        gallery->GalleryPanel->ChooseChart(gallery->GalleryPanel->Charts().at(index));
    };
}

// Clicks button, playing steps on the dialogs it opens.
void clickWith(QPushButton *button, std::vector<std::function<void()>> steps)
{
    // The click returns when its dialogs are closed, so callers can check the chart straight
    // afterwards. An empty list of steps stands for cancelling.
    testsupport::runWithModalSteps(qApp, std::move(steps), [button] { button->click(); });
}

} // namespace

TEST(TRGGraChartEditorForm, MadeByNameWithItsDefaults)
{
    EditorFixture f;
    // Stops the test if the lookup failed, as every check below goes through this pointer.
    ASSERT_TRUE(f.editor) << "registered by name";
    EXPECT_EQ(f.editor->EditedChart, nullptr);
    // Before it is shown, the editor has no chart and no page asked for; -1 means that the creator
    // chose no first page.
    EXPECT_EQ(f.editor->StartPageIndex, -1);
    EXPECT_TRUE(f.editor->HiddenPages.none());
    EXPECT_TRUE(f.editor->EditorOptions.all());
    EXPECT_EQ(f.editor->LastAddedSeries(), nullptr);
    EXPECT_EQ(f.editor->SeriesEditor(), nullptr);
    EXPECT_EQ(f.editor->MainPage->currentWidget(), f.editor->TabChart);
    EXPECT_EQ(f.editor->Notebook1->currentWidget(), f.editor->TabSeriesList);
    EXPECT_TRUE(f.editor->windowTitle().isEmpty());
    EXPECT_EQ(f.editor->Header1->sectionSize(3), 216);
}

TEST(TRGGraChartEditorForm, CaptionDefaultsToTheChartName)
{
    struct Case
    {
        QString set;
        QString shown;
    } cases[] = {
        {QString(), QStringLiteral("Modification de Graphique1")},
        {QStringLiteral("Ventes"), QStringLiteral("Ventes")},
    };
    for (const Case &c : cases) {
        EditorFixture f;
        // The title is set before showing, when the editor decides: an empty one is replaced by a
        // text made from the chart's name, and any other is kept.
        f.editor->setWindowTitle(c.set);
        f.show();
        EXPECT_EQ(f.editor->windowTitle(), c.shown);
    }
}

TEST(TRGGraChartEditorForm, HiddenPagesAndTheFirstPage)
{
    struct Case
    {
        const char *note;
        std::vector<int> hidden;
        // Counts the hidden pages too: with the axes, page 2, hidden, 3 still opens the titles. A
        // start page that is hidden, or a number such as 12 beyond the last page, leaves the
        // series list open.
        int startPage;
        int expectedPage;
    } cases[] = {
        {"axes hidden: the series list stays", {cepAxis}, 2, cepSeriesList},
        {"titles opened first", {cepAxis}, 3, cepTitles},
        {"3D opened first", {}, 8, cep3D},
        {"beyond the pages: ignored", {}, 12, cepSeriesList},
        {"every page hidden but the list", {1, 2, 3, 4, 5, 6, 7, 8}, 5, cepSeriesList},
    };
    for (const Case &c : cases) {
        EditorFixture f;
        // One series is enough here; the pages depend on the hidden set and the start index.
        f.add<TRGLineSeries>("Series1");
        for (int bit : c.hidden)
            f.editor->HiddenPages.set(bit);
        f.editor->StartPageIndex = c.startPage;
        f.show();
        EXPECT_EQ(f.editor->Notebook1->currentIndex(), c.expectedPage) << c.note;
        for (int page = 0; page < f.editor->Notebook1->count(); ++page) {
            const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), page) != c.hidden.end();
            EXPECT_EQ(f.editor->Notebook1->isTabVisible(page), !hidden) << c.note << " page " << page;
            // Only the page opened is made.
            EXPECT_EQ(f.editor->PropertyPage(page) != nullptr, page == c.expectedPage && page > 0)
                << c.note << " page " << page;
        }
    }
}

TEST(TRGGraChartEditorForm, PropertyPagesMadeOnTheirFirstVisit)
{
    EditorFixture f;
    f.show();
    // Indexed by page number, with an empty slot for the series list, which is why the loop starts
    // at 1.
    const QMetaObject *classes[] = {nullptr,
                                    &TRGGraGeneralEditorForm::staticMetaObject,
                                    &TRGGraAxisEditorForm::staticMetaObject,
                                    &TRGGraTitleEditorForm::staticMetaObject,
                                    &TRGGraLegendEditorForm::staticMetaObject,
                                    &TRGGraPanelEditorForm::staticMetaObject,
                                    &TRGGraPageEditorForm::staticMetaObject,
                                    &TRGGraWallEditorForm::staticMetaObject,
                                    &TRGGra3DEditorForm::staticMetaObject};
    for (int page = 1; page <= cep3D; ++page) {
        f.editor->Notebook1->setCurrentIndex(page);
        TRGForm *made = f.editor->PropertyPage(page);
        ASSERT_NE(made, nullptr) << page;
        // Compares the exact class, so a page derived from the expected form would not pass.
        EXPECT_EQ(made->metaObject(), classes[page]) << page;
        EXPECT_TRUE(made->isVisible()) << page;
        // Leaves for the list and returns, then compares the pointers: a page made again would
        // have lost the state of the first one.
        f.editor->Notebook1->setCurrentIndex(0);
        f.editor->Notebook1->setCurrentIndex(page);
        EXPECT_EQ(f.editor->PropertyPage(page), made) << page << ": made once";
    }
    // The objects edited, when the creator named none.
    EXPECT_EQ(f.editor->StartAxis, f.chart->LeftAxis());
    EXPECT_EQ(f.editor->StartTitle, f.chart->Title());
    EXPECT_EQ(f.editor->StartWall, f.chart->LeftWall());
    EXPECT_EQ(static_cast<TRGGraAxisEditorForm *>(f.editor->PropertyPage(cepAxis))->EditedAxis, f.chart->LeftAxis());
}

TEST(TRGGraChartEditorForm, StartObjectsGivenByTheCreator)
{
    EditorFixture f;
    // Given before showing, so the page made at that moment opens on the bottom axis and the
    // default left axis is not used.
    f.editor->StartAxis = f.chart->BottomAxis();
    f.editor->StartPageIndex = cepAxis;
    f.show();
    EXPECT_EQ(static_cast<TRGGraAxisEditorForm *>(f.editor->PropertyPage(cepAxis))->EditedAxis,
              f.chart->BottomAxis());
}

TEST(TRGGraChartEditorForm, StartSeriesOpensTheSeriesEditorOnIt)
{
    EditorFixture f;
    f.add<TRGLineSeries>("Series1");
    auto *second = f.add<TRGVertBarSeries>("Series2");
    int created = 0;
    // The callback is static, so it outlives this editor, while the function captures locals by
    // reference. It has to be cleared again before the test ends.
    TRGGraChartEditorForm::OnSeriesEditorCreated = [&](TRGGraSerieEditorForm *seriesEditor, TCustomChart *chart) {
        ++created;
        EXPECT_EQ(chart, f.chart);
        EXPECT_FALSE(seriesEditor->isVisible()) << "called before the series editor shows";
    };
    f.editor->StartSeries = second;
    // The hidden set also covers the tabs of the series editor: this bit hides its marks tab and
    // leaves the general one.
    f.editor->HiddenPages.set(cepSeriesMarks);
    f.show();
    TRGGraChartEditorForm::OnSeriesEditorCreated = nullptr;

    EXPECT_EQ(created, 1);
    EXPECT_EQ(f.editor->MainPage->currentWidget(), f.editor->TabSeries);
    TRGGraSerieEditorForm *seriesEditor = f.editor->SeriesEditor();
    ASSERT_NE(seriesEditor, nullptr);
    EXPECT_EQ(seriesEditor->EditedSeries(), second);
    // The start series must be chosen in both places, the combo of the series editor, where the
    // second series has index 1, and the list on the other tab.
    EXPECT_EQ(seriesEditor->CBSeries->currentIndex(), 1);
    EXPECT_EQ(f.editor->LBSeries->SelectedSeries(), second);
    EXPECT_TRUE(seriesEditor->PageSeries->isTabVisible(seriesEditor->PageSeries->indexOf(seriesEditor->TabGeneral)));
    EXPECT_FALSE(seriesEditor->PageSeries->isTabVisible(seriesEditor->PageSeries->indexOf(seriesEditor->TabMarks)));

    // Back and forth: the same series editor.
    f.editor->MainPage->setCurrentWidget(f.editor->TabChart);
    f.editor->MainPage->setCurrentWidget(f.editor->TabSeries);
    // The same pointer shows that returning to the tab reuses the series editor.
    EXPECT_EQ(f.editor->SeriesEditor(), seriesEditor);
    EXPECT_EQ(created, 1);
}

TEST(TRGGraChartEditorForm, ButtonAvailability)
{
    const QStringList all = {"BAddSeries",        "BDeleteSeries", "BRenameSeries", "BCloneSeries",
                             "BChangeTypeSeries", "BMoveUP",       "BMoveDown"};
    // The expected lists come from three rules. Renaming and cloning need exactly one selected
    // series, while deleting and changing type accept several. Moving needs a single selected row
    // with a neighbour on that side, so row 0 of 3 can only go down. The options close adding,
    // deleting, renaming, cloning and changing type, but not moving.
    struct Case
    {
        const char *note;
        int series;
        std::vector<int> selected;
        int current;
        TRGChartEditorOptions options;
        QStringList enabled;
    } cases[] = {
        {"no series", 0, {}, -1, TRGChartEditorOptions().set(), {"BAddSeries"}},
        {"first of three", 3, {0}, 0, TRGChartEditorOptions().set(),
         {"BAddSeries", "BDeleteSeries", "BRenameSeries", "BCloneSeries", "BChangeTypeSeries", "BMoveDown"}},
        {"middle of three", 3, {1}, 1, TRGChartEditorOptions().set(), all},
        {"last of three", 3, {2}, 2, TRGChartEditorOptions().set(),
         {"BAddSeries", "BDeleteSeries", "BRenameSeries", "BCloneSeries", "BChangeTypeSeries", "BMoveUP"}},
        {"two selected", 3, {0, 1}, 1, TRGChartEditorOptions().set(),
         {"BAddSeries", "BDeleteSeries", "BChangeTypeSeries"}},
        {"no option allowed", 3, {1}, 1, TRGChartEditorOptions(), {"BMoveUP", "BMoveDown"}},
        {"only title and clone", 3, {1}, 1, TRGChartEditorOptions().set(ceoTitle).set(ceoClone),
         {"BRenameSeries", "BCloneSeries", "BMoveUP", "BMoveDown"}},
    };
    for (const Case &c : cases) {
        EditorFixture f;
        for (int i = 0; i < c.series; ++i)
            f.add<TRGLineSeries>(QStringLiteral("Series%1").arg(i + 1).toLatin1().constData());
        f.editor->EditorOptions = c.options;
        f.show();
        TRGChartListBox *list = f.editor->LBSeries;
        // The order matters: setting the current row also selects it, so the selection is cleared
        // afterwards and rebuilt from the table. Clearing leaves the current row as it is, which
        // allows a current row and a selection that differ.
        if (c.current >= 0)
            list->setCurrentRow(c.current);
        list->clearSelection();
        for (int row : c.selected)
            list->item(row)->setSelected(true);
        // Asks for the buttons to be worked out again from the final selection, so the result does
        // not depend on the steps that led to it.
        f.editor->LBSeriesRefreshButtons();
        EXPECT_EQ(f.enabledButtons(), c.enabled) << c.note;
    }
}

TEST(TRGGraChartEditorForm, ThreeDRotationWithAPieFirst)
{
    // What decides is the first active series. A pie in that place stops rotation; a pie behind
    // bars, or an inactive one before them, does not, and neither does an empty chart.
    struct Case
    {
        const char *note;
        std::function<void(EditorFixture &)> prepare;
        bool rotation;
    } cases[] = {
        {"a pie first", [](EditorFixture &f) {
             f.add<TRGPieSeries>("Pie");
             f.add<TRGVertBarSeries>("Bars");
         },
         false},
        {"bars first", [](EditorFixture &f) {
             f.add<TRGVertBarSeries>("Bars");
             f.add<TRGPieSeries>("Pie");
         },
         true},
        {"an inactive pie before bars", [](EditorFixture &f) {
             f.add<TRGPieSeries>("Pie")->SetActive(false);
             f.add<TRGVertBarSeries>("Bars");
         },
         true},
        {"no series", [](EditorFixture &) {}, true},
    };
    for (const Case &c : cases) {
        EditorFixture f;
        // The series must be in the chart before showing, because the 3D page is made and asks
        // about rotation at that moment.
        c.prepare(f);
        // An orthogonal view disables the rotation bar on its own, so it is switched off to leave
        // the pie as the cause.
        f.chart->View3DOptions()->SetOrthogonal(false);
        f.editor->StartPageIndex = cep3D;
        f.show();
        auto *page = static_cast<TRGGra3DEditorForm *>(f.editor->PropertyPage(cep3D));
        ASSERT_NE(page, nullptr) << c.note;
        EXPECT_EQ(page->AllowRotation, c.rotation) << c.note;
        EXPECT_EQ(page->CBOrthogonal->isEnabled(), c.rotation) << c.note;
        EXPECT_EQ(page->SBRotation->isEnabled(), c.rotation) << c.note;
    }
    // Asked again each time the page becomes active.
    EditorFixture f;
    f.add<TRGVertBarSeries>("Bars");
    f.editor->StartPageIndex = cep3D;
    f.show();
    auto *page = static_cast<TRGGra3DEditorForm *>(f.editor->PropertyPage(cep3D));
    f.editor->Notebook1->setCurrentIndex(cepSeriesList);
    // With the bars inactive, the pie becomes the first active series although its index is 1. The
    // page already exists, so its answer has to change on the return to it.
    f.chart->Series(0)->SetActive(false);
    f.add<TRGPieSeries>("Pie");
    f.editor->Notebook1->setCurrentIndex(cep3D);
    EXPECT_FALSE(page->CBOrthogonal->isEnabled());
}

TEST(TRGGraChartEditorForm, AddingAPlainSeriesShowsSampleValues)
{
    EditorFixture f;
    f.add<TRGLineSeries>("Series1");
    f.show();
    // The second miniature of the standard tab gives vertical bars.
    clickWith(f.editor->BAddSeries, {chooseInGallery(QStringLiteral("Standard"), 1)});

    ASSERT_EQ(f.chart->SeriesCount(), 2);
    TChartSeries *added = f.chart->Series(1);
    EXPECT_EQ(added->ClassType(), TRGVertBarSeries::StaticClass());
    EXPECT_EQ(f.editor->LBSeries->SelectedSeries(), added);
    // A new plain series has no data yet, so it gets a random source, which fills it with 25
    // values.
    EXPECT_EQ(GetSeriesSourceType(added), dsStyle_Random);
    EXPECT_EQ(added->Count(), 25);
    EXPECT_EQ(added->FunctionType(), nullptr);
    // Only a series added with a function is reported here, as it still needs its source; a plain
    // one leaves the value null and the window on the list.
    EXPECT_EQ(f.editor->LastAddedSeries(), nullptr);
    EXPECT_EQ(f.editor->MainPage->currentWidget(), f.editor->TabChart);
    EXPECT_EQ(f.editor->Notebook1->currentWidget(), f.editor->TabSeriesList);
    EXPECT_EQ(f.editor->SeriesEditor(), nullptr);

    // Cancelled: nothing added.
    clickWith(f.editor->BAddSeries, {});
    EXPECT_EQ(f.chart->SeriesCount(), 2);
}

TEST(TRGGraChartEditorForm, AddingAFunctionSeriesOpensItsSource)
{
    EditorFixture f;
    f.add<TRGLineSeries>("Series1");
    f.show();
    clickWith(f.editor->BAddSeries, {chooseInGallery(QStringLiteral("Fonctions"), 0)});

    ASSERT_EQ(f.chart->SeriesCount(), 2);
    TChartSeries *added = f.chart->Series(1);
    // Asserts before the next line uses the function, and tells a function series from a plain one
    // of the same look.
    ASSERT_NE(added->FunctionType(), nullptr);
    EXPECT_EQ(added->FunctionType()->ClassType(), TAddTeeFunction::StaticClass());
    // Kept so that the creator can find the series added, and the editor moves on to its data
    // source, where the series to compute from are chosen.
    EXPECT_EQ(f.editor->LastAddedSeries(), added);
    EXPECT_EQ(f.editor->MainPage->currentWidget(), f.editor->TabSeries);
    TRGGraSerieEditorForm *seriesEditor = f.editor->SeriesEditor();
    ASSERT_NE(seriesEditor, nullptr);
    EXPECT_EQ(seriesEditor->EditedSeries(), added);
    EXPECT_EQ(seriesEditor->PageSeries->currentWidget(), seriesEditor->TabDataSource);
    // The position in the combo equals the value of the source style, which is why the cast is
    // enough.
    EXPECT_EQ(seriesEditor->CBDataSourcestyle->currentIndex(), int(dsStyle_Function));

    // The series freed: the output lets it go.
    delete added;
    // The editor must forget a series destroyed elsewhere, or this would return a pointer to freed
    // memory.
    EXPECT_EQ(f.editor->LastAddedSeries(), nullptr);
}

TEST(TRGGraChartEditorForm, ListAndSeriesEditorKeptInStep)
{
    EditorFixture f;
    f.add<TRGLineSeries>("Series1");
    f.add<TRGLineSeries>("Series2");
    auto *third = f.add<TRGLineSeries>("Series3");
    // Starting on a series makes the series editor exist from the start, so the changes made in
    // the list can be checked against it.
    f.editor->StartSeries = third;
    f.show();
    TRGGraSerieEditorForm *seriesEditor = f.editor->SeriesEditor();
    ASSERT_NE(seriesEditor, nullptr);
    EXPECT_EQ(seriesEditor->CBSeries->count(), 3);

    // Deleting the series the series editor shows, from the list.
    f.editor->MainPage->setCurrentWidget(f.editor->TabChart);
    // Set before the click, since the question is asked and answered within it.
    f.ui.answerYes = true;
    f.editor->BDeleteSeries->click();
    EXPECT_EQ(f.ui.questions, QStringList{QStringLiteral("Supprimer Series3?")});
    ASSERT_EQ(f.chart->SeriesCount(), 2);
    // The deleted series was the last, so the selection falls on the new last one, Series2 at
    // index 1.
    EXPECT_EQ(f.editor->LBSeries->SelectedSeries(), f.chart->Series(1));
    EXPECT_EQ(seriesEditor->CBSeries->count(), 2);
    // The buttons follow: the last row has no row below.
    EXPECT_TRUE(f.editor->BMoveUP->isEnabled());
    EXPECT_FALSE(f.editor->BMoveDown->isEnabled());

    f.editor->MainPage->setCurrentWidget(f.editor->TabSeries);
    // The series this editor was showing is gone, so coming back must put it on the one now
    // selected in the list.
    EXPECT_EQ(seriesEditor->EditedSeries(), f.chart->Series(1));
    f.editor->MainPage->setCurrentWidget(f.editor->TabChart);
    // Moves Series2 from index 1 to 0. The combo must take the new order at once, although its tab
    // is not the one open.
    f.editor->BMoveUP->click();
    EXPECT_EQ(f.chart->Series(0)->Name(), QStringLiteral("Series2"));
    EXPECT_EQ(seriesEditor->CBSeries->itemText(0), QStringLiteral("Series2"));
}

TEST(TRGGraChartEditorForm, LeavingTheSeriesTabWritesTheSourceFirst)
{
    EditorFixture f;
    testsupport::ShownExceptions errors;
    auto *edited = f.add<TRGLineSeries>("Edited");
    auto *computed = f.add<TRGLineSeries>("Computed");
    // Computed comes from the edited series: taking it back is circular.
    computed->AddDataSource(edited);
    auto *plain = f.add<TRGLineSeries>("Plain");
    f.editor->StartSeries = edited;
    f.show();
    TRGGraSerieEditorForm *e = f.editor->SeriesEditor();
    e->PageSeries->setCurrentWidget(e->TabDataSource);
    // The choices below stay pending in the series editor; the series is changed only when the tab
    // is left.
    pick(e->CBDataSourcestyle, int(dsStyle_Function));
    // Moves all the offered series across, so the pending source holds both Computed and Plain.
    e->BRightAll->click();

    // Refused: shown, and the window stays on the series.
    f.editor->MainPage->setCurrentWidget(f.editor->TabChart);
    // A source that cannot be written must keep the user on the tab, because leaving would lose
    // the choice without a trace.
    EXPECT_EQ(f.editor->MainPage->currentWidget(), f.editor->TabSeries);
    EXPECT_EQ(errors.messages.size(), 1);
    // The refusal is for the list as a whole: Plain would have been acceptable, but it is not
    // written either.
    EXPECT_TRUE(edited->DataSources().isEmpty());

    // Nothing left that the chart refuses: written on the way out.
    e->LBSelectedSeries->clearSelection();
    // Selects just the row of Computed, so that the next click takes back that one and leaves
    // Plain.
    for (int row = 0; row < e->LBSelectedSeries->count(); ++row)
        e->LBSelectedSeries->item(row)->setSelected(e->LBSelectedSeries->item(row)->text() == QLatin1String("Computed"));
    e->BLeftOne->click();
    f.editor->MainPage->setCurrentWidget(f.editor->TabChart);
    EXPECT_EQ(f.editor->MainPage->currentWidget(), f.editor->TabChart);
    // Edited now depends on Plain alone, so no series comes back to itself and the chart accepts
    // it.
    EXPECT_EQ(edited->DataSources(), QList<TChartSeries *>{plain});
}

TEST(TRGGraChartEditorForm, FermerEndsTheModalLoopWithCancel)
{
    EditorFixture f;
    f.add<TRGLineSeries>("Series1");
    // Set by hand, because showModal does not pass the chart on.
    f.editor->EditedChart = f.chart;
    const TModalResult result = f.showModal({[](QWidget *modal) {
        auto *editor = qobject_cast<TRGGraChartEditorForm *>(modal);
        ASSERT_NE(editor, nullptr);
        editor->BClose->click();
    }});
    // Closing gives the same result as cancelling, so a creator cannot tell the two apart from it.
    EXPECT_EQ(result, mrCancel);
    EXPECT_FALSE(f.editor->isVisible());
}

TEST(TRGGraChartEditorForm, BadInputCrashesNothing)
{
    {
        // Without a chart: the window goes at once, the fault named (shown
        // by the application, or raised to the creator where nothing shows).
        EditorFixture f;
        testsupport::ShownExceptions shown;
        // Covers both ways the fault can come out. If it is raised, its text joins the messages,
        // so the one comparison below serves either way.
        try {
            EXPECT_EQ(f.showModal({}), mrCancel);
        } catch (const Exception &e) {
            shown.messages << e.Message();
        }
        EXPECT_EQ(shown.messages,
                  QStringList{QStringLiteral("TRGGraChartEditorForm.FormShow : argument 'EditedChart' cannot be null")});
        EXPECT_FALSE(f.editor->isVisible());
    }
    {
        // A chart without series: an empty list and an empty series editor.
        EditorFixture f;
        f.show();
        EXPECT_EQ(f.editor->LBSeries->count(), 0);
        f.editor->MainPage->setCurrentWidget(f.editor->TabSeries);
        ASSERT_NE(f.editor->SeriesEditor(), nullptr);
        // The series editor is still made for an empty chart; it just has no series.
        EXPECT_EQ(f.editor->SeriesEditor()->EditedSeries(), nullptr);
        f.editor->MainPage->setCurrentWidget(f.editor->TabChart);
        // With no series there is no source to write, and that must not keep the user on the tab.
        EXPECT_EQ(f.editor->MainPage->currentWidget(), f.editor->TabChart);
        f.editor->Close();
    }
    {
        // The series shown in the series editor freed: the editor lets it go,
        // and the window can still leave the "Series" tab.
        EditorFixture f;
        auto *first = f.add<TRGLineSeries>("Series1");
        f.add<TRGLineSeries>("Series2");
        f.editor->StartSeries = first;
        f.show();
        // The data source tab is opened first because leaving from there writes the source, which
        // would touch the series after it is freed.
        f.editor->SeriesEditor()->PageSeries->setCurrentWidget(f.editor->SeriesEditor()->TabDataSource);
        delete first;
        EXPECT_EQ(f.editor->SeriesEditor()->EditedSeries(), nullptr);
        // The start series is a second reference to the same object, so it has to be cleared as
        // well.
        EXPECT_EQ(f.editor->StartSeries, nullptr);
        f.editor->MainPage->setCurrentWidget(f.editor->TabChart);
        EXPECT_EQ(f.editor->MainPage->currentWidget(), f.editor->TabChart);
        f.editor->LBSeries->FillSeries(nullptr);
        // The list is rebuilt from the chart, where just Series2 is left.
        EXPECT_EQ(f.editor->LBSeries->count(), 1);
        f.editor->Close();
    }
}
