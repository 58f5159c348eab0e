// The series gallery, offscreen, driven in its modal loop: the registry it
// refills, its pages and grid, the keys, the preselected type, the
// miniatures, and the routines that add and retype series with it (the
// field references of a retyped report series counted exactly).
#include "ChartListFixture.h"
#include "kordan/controls/kdButton.h"
#include "platform/rtl/Exceptions.h"
#include "reportg/charts/model/ChartSeriesRegistry.h"
#include "reportg/charts/model/TCustomChart.h"
#include "reportg/charts/model/TLineSeries.h"
#include "reportg/charts/model/TTeeFunction.h"
#include "reportg/charts/report/RGReportSeriesTypes.h"
#include "reportg/charts/report/TRGAreaSeries.h"
#include "reportg/charts/report/TRGFastLineSeries.h"
#include "reportg/charts/report/TRGPieSeries.h"
#include "reportg/charts/report/TRGPointSeries.h"
#include "reportg/charts/report/TRGSeriesValue.h"
#include "reportg/charts/report/TRGVertBarSeries.h"
#include "reportg/charts/ui/RGSeriesGallery.h"
#include "reportg/charts/ui/TRGChartListBox.h"
#include "reportg/charts/ui/TRGGalleryChart.h"
#include "reportg/charts/ui/TRGGraGaleryEditorForm.h"
#include "reportg/charts/ui/TTeeGalleryPanel.h"
#include "reportg/charts/ui/TTeeTabControl.h"
#include "reportg/model/fields/TRGTextField.h"

#include <QCheckBox>
#include <gtest/gtest.h>

namespace {

// Plays steps on the gallery window while the call that opened it blocks, and checks the outcome
// once that call has returned. runGallery opens the gallery alone and keeps only its answer; the
// tests that add or retype series go through a TRGChartListBox or the rg routines, on a
// SeriesChart of their own. The small helpers reduce the window to texts, such as tab captions and
// miniature titles, and choose builds the step that picks a miniature by title. The registry of
// series types is global, but each gallery run refills it, so types registered inside a step last
// only until the next run.
TRGGraGaleryEditorForm *gallery(QWidget *modal)
{
    auto *form = qobject_cast<TRGGraGaleryEditorForm *>(modal);
    // EXPECT and not ASSERT, because the function returns a value. Callers therefore test the
    // result for null before they use it.
    EXPECT_NE(form, nullptr) << "the gallery is the modal window";
    return form;
}

QStringList tabs(const TRGGraGaleryEditorForm &form)
{
    QStringList result;
    for (int i = 0; i < form.TabControl->count(); ++i)
        result << form.TabControl->tabText(i);
    return result;
}

QString title(const TRGGalleryChart *chart)
{
    // A miniature shows the description of its type as its chart title, which is what the lookups
    // in these tests go by.
    return chart->Chart()->Title()->Text()->Text();
}

TRGGalleryChart *miniature(const TRGGraGaleryEditorForm &form, const QString &description)
{
    // The panel holds the miniatures of the current page only, so a type on another tab is found
    // only after the tab has been changed. If two share a title, the first is returned.
    for (TRGGalleryChart *chart : form.GalleryPanel->Charts())
        if (title(chart) == description)
            return chart;
    ADD_FAILURE() << "no miniature " << description.toStdString();
    return nullptr;
}

// The user clicks the miniature, then OK.
std::function<void(QWidget *)> choose(const QString &description)
{
    // The description is captured by value: the step is played later, when the argument of choose
    // may no longer exist.
    return [description](QWidget *modal) {
        TRGGraGaleryEditorForm *form = gallery(modal);
        // If the window or the miniature is not found, nothing is clicked, not even OK; the
        // failure is already recorded and whileModal cancels the window left open.
        if (TRGGalleryChart *chart = form ? miniature(*form, description) : nullptr) {
            chartlist::click(chart, chart->rect().center());
            form->BOk->click();
        }
    };
}

QString selectedTitle(const TRGGraGaleryEditorForm &form)
{
    // An empty string means that nothing is selected, so comparing it with an expected title fails
    // without dereferencing null.
    const TRGGalleryChart *selected = form.GalleryPanel->SelectedChart();
    return selected ? title(selected) : QString();
}

// Runs the gallery over series (may be null), playing step on it.
bool runGallery(TChartSeries *series, bool allowFunctions, const std::function<void(QWidget *)> &step)
{
    // These three only receive what the gallery hands back and are dropped on return; tests that
    // care about the chosen type use the add and retype routines instead.
    const TClass *functionClass = nullptr;
    const TClass *seriesClass = nullptr;
    bool view3D = true;
    bool result = false;
    chartpages::whileModal(
        [&] { result = rgRunSeriesGallery(nullptr, series, allowFunctions, functionClass, view3D, seriesClass); },
        {step});
    return result;
}

} // namespace

TEST(RGSeriesGallery, EveryRunRefillsTheRegistryWithTheFourteenTypes)
{
    ClearTeeSeriesTypes();
    // A foreign entry on a page of its own. If the run only added to the registry, an "Autre" tab
    // would show up and the count would be off.
    RegisterTeeSeriesType({TLineSeries::StaticClass(), nullptr, QStringLiteral("Autre"), QStringLiteral("Autre"), 1});
    EXPECT_FALSE(runGallery(nullptr, true, [](QWidget *modal) {
        if (TRGGraGaleryEditorForm *form = gallery(modal)) {
            EXPECT_EQ(tabs(*form), (QStringList{"Standard", "Fonctions"}));
            form->BCancel->click();
        }
    }));
    // Seven types on each of the two pages. ASSERT, because front() and back() need a filled list.
    ASSERT_EQ(TeeSeriesTypes().size(), 14u);
    EXPECT_EQ(TeeSeriesTypes().front().Description, QStringLiteral("Ligne"));
    EXPECT_EQ(TeeSeriesTypes().back().Description, QStringLiteral("Moyenne"));
}

TEST(RGSeriesGallery, APageOfMoreThanTwelveTypesGrowsByRowsOfFour)
{
    const TClass *functions[] = {TAddTeeFunction::StaticClass(),      TSubtractTeeFunction::StaticClass(),
                                 TMultiplyTeeFunction::StaticClass(), TDivideTeeFunction::StaticClass(),
                                 THighTeeFunction::StaticClass(),     TLowTeeFunction::StaticClass(),
                                 TAverageTeeFunction::StaticClass(),  TCopyTeeFunction::StaticClass()};
    // The rows follow the number of types, four to a row rounded up, but never fewer than three: 7
    // types need two rows and get 3, while 13 need a fourth and 17 a fifth.
    struct Case
    {
        int types;
        int rows;
    } cases[] = {{7, 3}, {12, 3}, {13, 4}, {16, 4}, {17, 5}};
    for (const Case &c : cases) {
        runGallery(nullptr, true, [&](QWidget *modal) {
            TRGGraGaleryEditorForm *form = gallery(modal);
            if (!form)
                return;
            // The seven standard types are there; more on the same page.
            for (int i = 0; i < c.types - 7; ++i)
                RegisterTeeSeriesType({i < 8 ? TRGLineSeries::StaticClass() : TRGVertBarSeries::StaticClass(),
                                       functions[i % 8], QStringLiteral("Plus %1").arg(i), QStringLiteral("Standard"),
                                       2});
            // The page was filled when the window opened, before these types were registered, so
            // it has to be filled again to show them.
            form->FillPage(0);
            TTeeGalleryPanel *panel = form->GalleryPanel;
            EXPECT_EQ(panel->Charts().size(), c.types) << c.types;
            EXPECT_EQ(panel->Rows, c.rows) << c.types;
            EXPECT_EQ(panel->Cols, 4) << c.types;
            const QRect last = panel->Charts().last()->geometry();
            EXPECT_TRUE(panel->rect().contains(last)) << c.types << ": every cell inside the panel";
            // Integer division gives the row of the last miniature: with 13 types, 12 / 4 = 3, so
            // its top lies at three row heights.
            EXPECT_EQ(last.top(), (c.types - 1) / 4 * panel->RowHeight) << c.types;
            form->BCancel->click();
        });
    }
}

TEST(RGSeriesGallery, CellsOfTheGrid)
{
    // CellRect is static and computes from its arguments alone, so no window is needed. Index 5 is
    // column 1, row 1, and with an inset of 2 its corner is at 100 + 2 = 102 both ways. A panel of
    // 401 by 301 still gives cells of 100 by 100. Zero rows must give an empty rectangle instead
    // of a division by zero.
    struct Case
    {
        int index;
        int rows;
        QSize panel;
        int inset;
        QRect cell;
        const char *note;
    } cases[] = {
        {0, 3, {400, 300}, 0, {0, 0, 100, 100}, "the first cell"},
        {6, 3, {400, 300}, 0, {200, 100, 100, 100}, "column = index mod 4, row = index div 4"},
        {5, 3, {402, 302}, 2, {102, 102, 100, 100}, "the inset moves every cell"},
        {3, 3, {401, 301}, 0, {300, 0, 100, 100}, "the remainder pixels stay unused"},
        {0, 0, {400, 300}, 0, {}, "no grid without rows"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TTeeGalleryPanel::CellRect(c.index, c.rows, 4, c.panel, c.inset), c.cell) << c.note;
}

TEST(RGSeriesGallery, ArrowKeysMoveTheSelectionByCellWithinTheGrid)
{
    // "Standard": Ligne .. Point on the first row, Sectoriel and Ligne rapide
    // on the second, the third empty.
    struct Case
    {
        // Cells are numbered by the miniature's Tag, row by row. Left and Right step by 1, Up and
        // Down by 4: from 1, Down reaches 5, but from 3 it would reach 7, and the seven miniatures
        // end at 6.
        int from;
        int key;
        int to;
        const char *note;
    } cases[] = {
        {0, Qt::Key_Right, 1, "one cell right"},
        {3, Qt::Key_Right, 3, "Right on the last column keeps the selection"},
        {0, Qt::Key_Left, 0, "Left on the first column"},
        {1, Qt::Key_Down, 5, "one row down"},
        {5, Qt::Key_Up, 1, "one row up"},
        {0, Qt::Key_Up, 0, "Up on the first row"},
        {4, Qt::Key_Down, 4, "Down onto the empty last row keeps the selection"},
        {3, Qt::Key_Down, 3, "Down onto an empty cell"},
    };
    for (const Case &c : cases) {
        runGallery(nullptr, true, [&](QWidget *modal) {
            TRGGraGaleryEditorForm *form = gallery(modal);
            if (!form)
                return;
            TTeeGalleryPanel *panel = form->GalleryPanel;
            panel->SelectChart(panel->Charts().at(c.from));
            // The key is sent to the miniature itself and not to the panel, so the test covers the
            // way from the miniature to the panel's selection.
            chartlist::pressKey(panel->Charts().at(c.from), c.key);
            ASSERT_NE(panel->SelectedChart(), nullptr) << c.note;
            EXPECT_EQ(panel->SelectedChart()->Tag, c.to) << c.note;
            // The visible gradient marks the selected miniature. Counting over the whole page
            // catches an old selection that kept its mark as well as a new one that got none.
            int highlighted = 0;
            for (TRGGalleryChart *chart : panel->Charts())
                highlighted += chart->Chart()->Gradient()->Visible() ? 1 : 0;
            EXPECT_EQ(highlighted, 1) << c.note;
            form->BCancel->click();
        });
    }
    // The last row of a grid grown to four rows.
    runGallery(nullptr, true, [](QWidget *modal) {
        TRGGraGaleryEditorForm *form = gallery(modal);
        if (!form)
            return;
        // Six more types make 13, so Tag 12 sits alone in the fourth row: below it the grid ends,
        // and to its right cell 13 is empty.
        for (const TClass *function : {TAddTeeFunction::StaticClass(), TSubtractTeeFunction::StaticClass(),
                                       TMultiplyTeeFunction::StaticClass(), TDivideTeeFunction::StaticClass(),
                                       THighTeeFunction::StaticClass(), TLowTeeFunction::StaticClass()})
            RegisterTeeSeriesType({TRGLineSeries::StaticClass(), function, QStringLiteral("Plus"),
                                   QStringLiteral("Standard"), 2});
        form->FillPage(0);
        TTeeGalleryPanel *panel = form->GalleryPanel;
        // Without the fourth row there would be no miniature 12 to select below.
        ASSERT_EQ(panel->Rows, 4);
        panel->SelectChart(panel->Charts().at(12));
        chartlist::pressKey(panel->SelectedChart(), Qt::Key_Down);
        EXPECT_EQ(panel->SelectedChart()->Tag, 12) << "Down on the last row";
        chartlist::pressKey(panel->SelectedChart(), Qt::Key_Right);
        EXPECT_EQ(panel->SelectedChart()->Tag, 12) << "Right onto an empty cell";
        form->BCancel->click();
    });
}

TEST(RGSeriesGallery, TheCurrentTypeIsPreselectedAndFunctionsOnlyWhenAllowed)
{
    // With no series, the first type is selected. TLineSeries has no entry of its own in the
    // registry, and "Ligne" is selected for it too. The "Fonctions" page depends on allowFunctions
    // alone, not on the current type.
    struct Case
    {
        const TClass *current;
        bool allowFunctions;
        QString selected;
        QStringList tabs;
    } cases[] = {
        {nullptr, true, "Ligne", {"Standard", "Fonctions"}},
        {TRGLineSeries::StaticClass(), false, "Ligne", {"Standard"}},
        {TRGVertBarSeries::StaticClass(), false, "Histogramme", {"Standard"}},
        {TRGPieSeries::StaticClass(), true, "Sectoriel", {"Standard", "Fonctions"}},
        {TLineSeries::StaticClass(), true, "Ligne", {"Standard", "Fonctions"}},
    };
    for (const Case &c : cases) {
        chartlist::SeriesChart chart;
        // Stays null in the first case, which stands for a gallery opened to add a series rather
        // than to retype one.
        TChartSeries *current = c.current ? chart.add(QStringLiteral("Serie"), c.current) : nullptr;
        const QString note = c.current ? c.current->ClassName() : QStringLiteral("none");
        runGallery(current, c.allowFunctions, [&](QWidget *modal) {
            if (TRGGraGaleryEditorForm *form = gallery(modal)) {
                EXPECT_EQ(selectedTitle(*form), c.selected) << note.toStdString();
                EXPECT_EQ(tabs(*form), c.tabs) << note.toStdString();
                EXPECT_EQ(form->windowTitle(), QStringLiteral("Gallerie"));
                form->BCancel->click();
            }
        });
    }
}

TEST(RGSeriesGallery, MiniaturesShowEachTypeWithOneOrTwoSeries)
{
    runGallery(nullptr, true, [](QWidget *modal) {
        TRGGraGaleryEditorForm *form = gallery(modal);
        if (!form)
            return;
        // Held by reference on purpose: the checks after the tab change read the second page
        // through this same name, which a copied list would not show.
        const QList<TRGGalleryChart *> &charts = form->GalleryPanel->Charts();
        ASSERT_EQ(charts.size(), 7);
        for (TRGGalleryChart *chart : charts) {
            const TCustomChart &model = *chart->Chart();
            // The pie is the one type shown with a single series; the others get a red and a blue
            // one, so Series(1) may be read only when this is false.
            const bool pie = title(chart) == QStringLiteral("Sectoriel");
            ASSERT_EQ(model.SeriesCount(), pie ? 1 : 2) << title(chart).toStdString();
            EXPECT_EQ(model.Series(0)->SeriesColor(), clRed);
            if (!pie)
                EXPECT_EQ(model.Series(1)->SeriesColor(), clBlue);
            EXPECT_EQ(chart->objectName(), QStringLiteral("TeeGalleryChart%1").arg(chart->Tag));
            EXPECT_TRUE(model.View3D());
        }
        // The box starts checked, as the View3D checks above show, so one click turns 3D off for
        // the page in view.
        form->CB3D->click();
        for (TRGGalleryChart *chart : charts)
            EXPECT_FALSE(chart->Chart()->View3D()) << "the 3D box reaches every miniature";
        // Brings up the functions page, where each miniature is a line series with a function
        // attached. The panel is refilled, so the 3D choice and the selection are checked afresh.
        form->TabControl->setCurrentIndex(1);
        ASSERT_EQ(charts.size(), 7);
        for (TRGGalleryChart *chart : charts) {
            const TChartSeries *first = chart->Chart()->Series(0);
            EXPECT_EQ(first->ClassType(), TRGLineSeries::StaticClass());
            EXPECT_NE(first->FunctionType(), nullptr);
            EXPECT_FALSE(chart->Chart()->View3D()) << "a new page keeps the 3D choice";
        }
        EXPECT_EQ(selectedTitle(*form), QStringLiteral("Ajouter"));
        form->BCancel->click();
    });
}

TEST(RGSeriesGallery, AddingASeriesOfTheTypeChosen)
{
    struct Case
    {
        int tab;
        QString description;
        const TClass *seriesClass;
        const TClass *functionClass;
    } cases[] = {
        {0, "Histogramme", TRGVertBarSeries::StaticClass(), nullptr},
        {1, "Moyenne", TRGLineSeries::StaticClass(), TAverageTeeFunction::StaticClass()},
    };
    for (const Case &c : cases) {
        chartlist::SeriesChart chart;
        chart.add(QStringLiteral("Serie"));
        TRGChartListBox list;
        list.SetChart(chart.chart);
        TChartSeries *added = nullptr;
        chartpages::whileModal([&] { added = list.AddSeriesGallery(); },
                               {[&](QWidget *modal) {
                                   // The tab comes first: choose looks for the description on the
                                   // page in view, and "Moyenne" is on the second one.
                                   if (TRGGraGaleryEditorForm *form = gallery(modal))
                                       form->TabControl->setCurrentIndex(c.tab);
                                   choose(c.description)(modal);
                               }});
        ASSERT_NE(added, nullptr) << c.description.toStdString();
        EXPECT_EQ(added->ClassType(), c.seriesClass);
        // A plain type must leave the series without a function, so the comparison maps a missing
        // function to null, the value expected for "Histogramme".
        EXPECT_EQ(added->FunctionType() ? added->FunctionType()->ClassType() : nullptr, c.functionClass);
        // The new series must belong to the report form, like those the fixture creates, and not
        // to the list or the gallery that made it.
        EXPECT_EQ(added->Owner(), &chart.builder.form());
        EXPECT_EQ(chart.chart->SeriesCount(), 2);
        EXPECT_EQ(list.SelectedSeries(), added);
        EXPECT_EQ(list.count(), 2);
    }
}

TEST(RGSeriesGallery, ADoubleClickChoosesAndCancelAddsNothing)
{
    chartlist::SeriesChart chart;
    TRGChartListBox list;
    list.SetChart(chart.chart);
    TChartSeries *added = nullptr;
    chartpages::whileModal([&] { added = list.AddSeriesGallery(); },
                           {[](QWidget *modal) {
                               // There is no click on OK here: the double click alone has to
                               // choose the type and close the window.
                               if (TRGGraGaleryEditorForm *form = gallery(modal))
                                   chartlist::doubleClick(miniature(*form, QStringLiteral("Aire")),
                                               QPoint(10, 10));
                           }});
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->ClassType(), TRGAreaSeries::StaticClass());

    // added still holds the series from the first run, so the null checked below can come only
    // from the cancelled call.
    chartpages::whileModal([&] { added = list.AddSeriesGallery(); },
                           {[](QWidget *modal) {
                               if (TRGGraGaleryEditorForm *form = gallery(modal)) {
                                   form->CB3D->click();
                                   form->BCancel->click();
                               }
                           }});
    EXPECT_EQ(added, nullptr);
    EXPECT_EQ(chart.chart->SeriesCount(), 1);
    EXPECT_TRUE(chart.chart->View3D()) << "cancelled: the 3D choice is dropped too";
}

TEST(RGSeriesGallery, RetypingToTheSameClassKeepsTheSeriesButTakesThe3DChoice)
{
    chartlist::SeriesChart chart;
    TChartSeries *series = chart.add(QStringLiteral("Serie"));
    chart.chart->SetView3D(true);
    // The routine takes the pointer by reference and may repoint it to a new series. The original
    // is kept in series, so the test can see that no replacement took place.
    TChartSeries *retyped = series;
    chartpages::whileModal([&] { rgRetypeSeriesFromGallery(&chart.builder.form(), retyped); },
                           {[](QWidget *modal) {
                               if (TRGGraGaleryEditorForm *form = gallery(modal)) {
                                   EXPECT_EQ(tabs(*form), QStringList{"Standard"}) << "no functions when retyping";
                                   form->CB3D->click();
                               }
                               // "Ligne" is the type the series already has. OK therefore changes
                               // no class, yet the 3D box clicked just before must still reach the
                               // chart.
                               choose(QStringLiteral("Ligne"))(modal);
                           }});
    EXPECT_EQ(retyped, series);
    EXPECT_EQ(chart.chart->SeriesList(), QList<TChartSeries *>{series});
    EXPECT_FALSE(chart.chart->View3D());
}

TEST(RGSeriesGallery, RetypingAReportSeriesCountsItsFieldsExactly)
{
    chartlist::SeriesChart chart;
    auto *quantity = new TRGTextField(&chart.builder.form());
    quantity->SetName(QStringLiteral("Quantite"));
    auto *price = new TRGTextField(&chart.builder.form());
    price->SetName(QStringLiteral("Prix"));
    auto *line = static_cast<TRGLineSeries *>(chart.add(QStringLiteral("Ventes")));
    chart.add(QStringLiteral("Autre"));
    line->SetTitle(QStringLiteral("Ventes du mois"));
    line->RGXValues()->SetValueType(rgvtListField);
    line->RGXValues()->CustomFieldList()->Add(QStringLiteral("Quantite"), quantity);
    line->RGYValues()->SetValueType(rgvtListField);
    line->RGYValues()->CustomFieldList()->Add(QStringLiteral("Prix"), price);
    // Quantite is now referenced twice, by the X values and by the labels, and Prix once, by the Y
    // values. These counts of 2 and 1 are what retyping has to carry over.
    line->RGLabelValues()->CustomFieldList()->Add(QStringLiteral("Quantite"), quantity);
    ASSERT_EQ(quantity->RefCount(), 2);
    ASSERT_EQ(price->RefCount(), 1);

    TRGChartListBox list;
    list.SetChart(chart.chart);
    // The counts expected after each retyping, made one after the other on the same series. The
    // bar keeps all the references; the pie has no Y values to hold Prix, whose count falls to 0.
    struct Step
    {
        QString description;
        const TClass *seriesClass;
        int quantityCount;
        int priceCount;
    } steps[] = {
        {"Histogramme", TRGVertBarSeries::StaticClass(), 2, 1},
        {"Sectoriel", TRGPieSeries::StaticClass(), 2, 0},
    };
    for (const Step &s : steps) {
        // Points the list at the series to retype. It is read from the chart each time, because a
        // change of class means a new object and the line pointer above no longer stands for the
        // charted series.
        list.FillSeries(chart.chart->Series(0));
        chartpages::whileModal([&] { list.ChangeTypeSeries(); }, {choose(s.description)});
        TChartSeries *series = chart.chart->Series(0);
        EXPECT_EQ(series->ClassType(), s.seriesClass) << s.description.toStdString();
        EXPECT_EQ(series->Name(), QStringLiteral("Ventes"));
        EXPECT_EQ(series->Title(), QStringLiteral("Ventes du mois"));
        // The new series must take the old one's place in the chart, not be appended after
        // "Autre".
        EXPECT_EQ(chart.names(), (QStringList{"Ventes", "Autre"}));
        EXPECT_EQ(quantity->RefCount(), s.quantityCount) << s.description.toStdString();
        EXPECT_EQ(price->RefCount(), s.priceCount) << s.description.toStdString();
        EXPECT_EQ(list.SelectedSeries(), series);
    }
    // The routine itself, the form owning the new series.
    TChartSeries *series = chart.chart->Series(0);
    chartpages::whileModal([&] { rgRetypeSeriesFromGallery(&chart.builder.form(), series); },
                           {choose(QStringLiteral("Aire"))});
    EXPECT_EQ(series->ClassType(), TRGAreaSeries::StaticClass());
    EXPECT_EQ(chart.chart->Series(0), series);
    // The form has to find the new series under the old name, so the name must have passed from
    // the old object to the new one.
    EXPECT_EQ(chart.builder.form().FindComponent(QStringLiteral("Ventes")), series);
    EXPECT_EQ(quantity->RefCount(), 2);
    EXPECT_EQ(price->RefCount(), 0) << "the pie had no Y to give on";
    // Deleting the last holder must release both of its references to Quantite: 2 goes to 0, which
    // shows that none was left behind by the retypings.
    delete chart.chart->Series(0);
    EXPECT_EQ(quantity->RefCount(), 0);
}

TEST(RGSeriesGallery, ChangingSeveralSeriesFollowsTheFirstAndACancelChangesNone)
{
    chartlist::SeriesChart chart;
    chart.add(QStringLiteral("A"));
    // The middle series differs in class from its neighbours, so the test can tell a cancel that
    // changes nothing from one that levels all three.
    chart.add(QStringLiteral("B"), TRGVertBarSeries::StaticClass());
    chart.add(QStringLiteral("C"));
    TRGChartListBox list;
    list.SetChart(chart.chart);
    list.selectAll();
    chartpages::whileModal([&] { list.ChangeTypeSeries(); }, {[](QWidget *modal) {
                               if (TRGGraGaleryEditorForm *form = gallery(modal))
                                   form->BCancel->click();
                           }});
    EXPECT_EQ(chart.chart->Series(1)->ClassType(), TRGVertBarSeries::StaticClass()) << "cancelled";
    EXPECT_EQ(chart.chart->Series(0)->ClassType(), TRGLineSeries::StaticClass());

    // Selects all three again, so that the second run starts from the same selection as the
    // cancelled one.
    list.selectAll();
    // A single step for three series: the gallery is to ask once, for the first, and the type
    // chosen is then applied to the others without a further window.
    chartpages::whileModal([&] { list.ChangeTypeSeries(); }, {choose(QStringLiteral("Point"))});
    for (TChartSeries *series : chart.chart->SeriesList())
        EXPECT_EQ(series->ClassType(), TRGPointSeries::StaticClass()) << series->Name().toStdString();
    EXPECT_EQ(chart.names(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(list.SelectedSeries(), chart.chart->Series(2)) << "the last one handled";
}

TEST(RGSeriesGallery, DescriptionsComeFromTheRegistry)
{
    // No gallery opens in this test, so nothing else would fill the registry that the lookups
    // below read.
    rgRegisterReportSeriesTypes();
    chartlist::SeriesChart chart;
    struct Case
    {
        const TClass *seriesClass;
        QString description;
    } cases[] = {
        {TRGPieSeries::StaticClass(), "Sectoriel"},
        {TRGFastLineSeries::StaticClass(), "Ligne rapide"},
        {TLineSeries::StaticClass(), "TLineSeries"},
    };
    // Numbers the series S1, S2, S3, since all of them are added to the same form and chart.
    int named = 0;
    // A class with an entry gives that entry's description; TLineSeries has none and falls back to
    // its class name.
    for (const Case &c : cases)
        EXPECT_EQ(rgGallerySeriesDescription(chart.add(QStringLiteral("S%1").arg(++named), c.seriesClass)),
                  c.description);
    TTeeSeriesType type;
    EXPECT_TRUE(rgFindGalleryType(TRGLineSeries::StaticClass(), type));
    // The function types are registered with TRGLineSeries as well, so a search by class meets
    // several entries and has to pick the one without a function.
    EXPECT_EQ(type.FunctionClass, nullptr) << "the plain entry, not a function's";
    EXPECT_FALSE(rgFindGalleryType(TLineSeries::StaticClass(), type));
}

TEST(RGSeriesGallery, BadInput)
{
    // Caught by hand because the message is checked too: it must name the missing argument.
    // ADD_FAILURE is reached only if the call returns without throwing.
    try {
        rgNewSeriesFromGallery(nullptr, nullptr, nullptr, true);
        ADD_FAILURE() << "no chart accepted";
    } catch (const EAssertionFailed &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("'Chart'"))) << e.Message().toStdString();
    }
    // A null series is accepted: the routine returns without opening the gallery and leaves the
    // pointer null, and the null owner does not matter.
    TChartSeries *none = nullptr;
    rgRetypeSeriesFromGallery(nullptr, none);
    EXPECT_EQ(none, nullptr);
    chartlist::SeriesChart chart;
    TChartSeries *loose = chart.add(QStringLiteral("S"));
    loose->SetParentChart(nullptr);
    TChartSeries *kept = loose;
    // Called without whileModal, since no window is expected; if the gallery did open, nothing
    // here would close it and the test would hang.
    rgRetypeSeriesFromGallery(nullptr, kept);
    EXPECT_EQ(kept, loose) << "a series without chart: no gallery";
}
