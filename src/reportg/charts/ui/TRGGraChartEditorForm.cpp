/*
 * Builds the chart editing window and steers the user between the series list, the property pages
 * and the series editor. DoShow needs EditedChart: it starts the watch, fills the list and may
 * open a start page or start series. After that, tab changes drive the work: Notebook1Change makes
 * property pages on demand, and mainPageChanged makes or refreshes the series editor. The list box
 * reports selection, double clicks and refreshes through callbacks. Pointers to the chart and
 * series are borrowed, and componentFreed clears them when the watch reports a component gone.
 */
#include "TRGGraChartEditorForm.h"

#include "RGChartPageControls.h"
#include "RGSeriesSampleValues.h"
#include "TListBoxSections.h"
#include "TRGChartListBox.h"
#include "TRGGra3DEditorForm.h"
#include "TRGGraAxisEditorForm.h"
#include "TRGGraGeneralEditorForm.h"
#include "TRGGraLegendEditorForm.h"
#include "TRGGraPageEditorForm.h"
#include "TRGGraPanelEditorForm.h"
#include "TRGGraSerieEditorForm.h"
#include "TRGGraTitleEditorForm.h"
#include "TRGGraWallEditorForm.h"
#include "kordan/controls/kdButton.h"
#include "platform/rtl/Exceptions.h"
#include "reportg/charts/model/TChartSeries.h"
#include "reportg/charts/model/TPieSeries.h"
#include "reportg/charts/render/ChartRenderer.h"
#include "reportg/charts/report/TRGChartControl.h"
#include "reportg/editors/RGComponentWatch.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The new tab has no layout. The caller must give it one before anything is added, because
// createPropertyPage and ShowSeriesEditor go through the tab's layout().
QWidget *addTab(QTabWidget *pages, const char *name, const QString &caption)
{
    auto *tab = rgNamed(new QWidget(pages), name);
    pages->addTab(tab, caption);
    return tab;
}

} // namespace

// The watch exists before the widgets are built and calls back into this object, so freed
// components arrive at one place, componentFreed.
TRGGraChartEditorForm::TRGGraChartEditorForm(QWidget *owner)
    : TRGForm(owner), m_watch(std::make_unique<TRGComponentWatch>([this](TComponent *c) { componentFreed(c); }))
{
    buildWindow();
}

// Qt would delete the child widgets only in the base destructor, after the members are gone.
// Deleting MainPage here also lets Header1 go while m_headerModel, which it displays, still
// exists.
TRGGraChartEditorForm::~TRGGraChartEditorForm()
{
    // The pages and the series editor go with the window, before the watch.
    delete MainPage;
}

void TRGGraChartEditorForm::buildWindow()
{
    setObjectName(QStringLiteral("RGGraChartEditorForm"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QString());
    auto *layout = new QVBoxLayout(this);

    MainPage = rgNamed(new QTabWidget(this), "MainPage");
    TabChart = addTab(MainPage, "TabChart", QStringLiteral("Graphique"));
    TabSeries = addTab(MainPage, "TabSeries", QStringLiteral("Series"));
    new QVBoxLayout(TabSeries);
    layout->addWidget(MainPage, 1);

    Notebook1 = rgNamed(new QTabWidget(TabChart), "Notebook1");
    (new QVBoxLayout(TabChart))->addWidget(Notebook1);
    // The order of these tabs must match TRGChartEditorPage, since the enum values serve as tab
    // indexes: the list is 0, Tab3D is 8. A tab inserted in one place only would open or hide the
    // wrong page.
    TabSeriesList = buildSeriesListTab();
    Notebook1->addTab(TabSeriesList, QStringLiteral("Series"));
    TabGeneral = addTab(Notebook1, "TabGeneral", QStringLiteral("Général"));
    TabAxis = addTab(Notebook1, "TabAxis", QStringLiteral("Axes"));
    TabTitle = addTab(Notebook1, "TabTitle", QStringLiteral("Titres"));
    TabLegend = addTab(Notebook1, "TabLegend", QStringLiteral("Légende"));
    TabPanel = addTab(Notebook1, "TabPanel", QStringLiteral("Panneau"));
    TabPaging = addTab(Notebook1, "TabPaging", QStringLiteral("Pagination"));
    TabWalls = addTab(Notebook1, "TabWalls", QStringLiteral("Parois"));
    Tab3D = addTab(Notebook1, "Tab3D", QStringLiteral("3D"));
    // Starts at 1 because the series list at index 0 already has its own grid layout.
    for (int i = 1; i < Notebook1->count(); ++i) {
        auto *fill = new QVBoxLayout(Notebook1->widget(i));
        fill->setContentsMargins(0, 0, 0, 0);
    }

    BClose = rgNamed(new TKDButton(this), "BClose");
    BClose->setText(QStringLiteral("Fermer"));
    BClose->SetDefault(true);
    BClose->SetCancel(true);
    BClose->SetModalResult(mrCancel);
    // Outside a modal loop the button's result ends nothing: close as well.
    BClose->OnClick = [this](QObject *) {
        if (!isShownModal())
            Close();
    };
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(BClose);
    layout->addLayout(bottom);

    // TabChart is index 0, which agrees with the initial value of m_lastMainPage; mainPageChanged
    // relies on that to know which tab was left.
    MainPage->setCurrentWidget(TabChart);
    Notebook1->setCurrentWidget(TabSeriesList);
    // Connected last, so that adding the tabs and choosing the first ones runs neither handler.
    connect(Notebook1, &QTabWidget::currentChanged, this, [this] { Notebook1Change(); });
    connect(MainPage, &QTabWidget::currentChanged, this, [this](int index) { mainPageChanged(index); });
}

QWidget *TRGGraChartEditorForm::buildSeriesListTab()
{
    auto *tab = rgNamed(new QWidget(Notebook1), "TabSeriesList");
    auto *grid = new QGridLayout(tab);

    // A header view does not own its model, so the form keeps it in a unique_ptr.
    m_headerModel = std::make_unique<QStandardItemModel>(0, 4);
    m_headerModel->setHorizontalHeaderLabels({QString(), QString(), QString(), QStringLiteral("Titre séries")});
    Header1 = rgNamed(new QHeaderView(Qt::Horizontal, tab), "Header1");
    Header1->setModel(m_headerModel.get());
    Header1->setSectionsClickable(false);
    Header1->setStretchLastSection(false);
    // The header over the list carries the list's own column widths.
    const TListBoxSections defaults;
    for (int i = 0; i < defaults.Count(); ++i)
        Header1->resizeSection(i, defaults.Section(i).Width);
    // The first two columns are locked. The other two keep the header's default mode, in which the
    // user can drag them.
    Header1->setSectionResizeMode(0, QHeaderView::Fixed);
    Header1->setSectionResizeMode(1, QHeaderView::Fixed);
    grid->addWidget(Header1, 0, 0);

    LBSeries = rgNamed(new TRGChartListBox(tab), "LBSeries");
    LBSeries->OnDblClickSeries = [this](TRGChartListBox *, int) { LBSeriesEditSeries(); };
    LBSeries->OnOtherItemsChange = [this](QObject *) { LBSeriesOtherItemsChange(); };
    LBSeries->OnRefresh = [this](QObject *) { LBSeriesRefreshButtons(); };
    grid->addWidget(LBSeries, 1, 0, 8, 1);

    BMoveUP = rgNamed(new QPushButton(QStringLiteral("▲"), tab), "BMoveUP");
    BMoveDown = rgNamed(new QPushButton(QStringLiteral("▼"), tab), "BMoveDown");
    BAddSeries = rgNamed(new QPushButton(QStringLiteral("&Ajouter"), tab), "BAddSeries");
    BDeleteSeries = rgNamed(new QPushButton(QStringLiteral("&Effacer"), tab), "BDeleteSeries");
    BRenameSeries = rgNamed(new QPushButton(QStringLiteral("&Titre"), tab), "BRenameSeries");
    BCloneSeries = rgNamed(new QPushButton(QStringLiteral("C&loner"), tab), "BCloneSeries");
    BChangeTypeSeries = rgNamed(new QPushButton(QStringLiteral("&Changer"), tab), "BChangeTypeSeries");
    auto *arrows = new QHBoxLayout;
    arrows->addWidget(BMoveUP);
    arrows->addWidget(BMoveDown);
    grid->addLayout(arrows, 1, 1);
    int row = 2;
    for (QPushButton *button : {BAddSeries, BDeleteSeries, BRenameSeries, BCloneSeries, BChangeTypeSeries})
        grid->addWidget(button, row++, 1);
    // The arrows take row 1 and the five buttons rows 2 to 6, so row is 7 here. The stretch on it
    // pushes the buttons to the top beside the list, which spans rows 1 to 8.
    grid->setRowStretch(row, 1);

    connect(BMoveUP, &QPushButton::clicked, this, [this] { LBSeries->MoveUp(); });
    connect(BMoveDown, &QPushButton::clicked, this, [this] { LBSeries->MoveDown(); });
    connect(BAddSeries, &QPushButton::clicked, this, [this] { BAddSeriesClick(); });
    connect(BDeleteSeries, &QPushButton::clicked, this, [this] { LBSeries->DeleteSeries(); });
    connect(BRenameSeries, &QPushButton::clicked, this, [this] { LBSeries->RenameSeries(); });
    connect(BCloneSeries, &QPushButton::clicked, this, [this] { LBSeries->CloneSeries(); });
    connect(BChangeTypeSeries, &QPushButton::clicked, this, [this] { LBSeries->ChangeTypeSeries(); });
    return tab;
}

// --- showing -------------------------------------------------------------------

void TRGGraChartEditorForm::DoShow()
{
    // Tested before the base DoShow and before any use of the chart, since the rest of this method
    // dereferences it.
    if (!EditedChart) {
        // Nothing to edit: the window goes at once and the fault is reported.
        if (isShownModal())
            SetModalResult(mrCancel);
        throw EAssertionFailed(
            QStringLiteral("TRGGraChartEditorForm.FormShow : argument 'EditedChart' cannot be null"));
    }
    TRGForm::DoShow();
    rgRestoreDefaultCursor();
    startWatching();
    LBSeries->SetChart(EditedChart);
    // The list takes its column widths from the header as it stands now, so that the captions sit
    // over their columns.
    std::vector<int> widths;
    for (int i = 0; i < Header1->count(); ++i)
        widths.push_back(Header1->sectionSize(i));
    LBSeries->Sections().Assign(widths);
    if (windowTitle().isEmpty())
        setWindowTitle(QStringLiteral("Modification de %1").arg(EditedChart->Name()));
    // Hiding comes before the start page is chosen, because the test below refuses a page that is
    // not visible.
    hidePages();
    // An index of -1 fails the first test and leaves the list open. QTabWidget emits
    // currentChanged only on a real change, so when the wanted page is already current its handler
    // is called directly.
    if (StartPageIndex >= 0 && StartPageIndex < Notebook1->count() && Notebook1->isTabVisible(StartPageIndex)) {
        if (Notebook1->currentIndex() == StartPageIndex)
            Notebook1Change();
        else
            Notebook1->setCurrentIndex(StartPageIndex);
    }
    // The start series has to be the current row first: LBSeriesEditSeries works from the list's
    // selection and does nothing without a current row.
    LBSeries->FillSeries(StartSeries);
    if (StartSeries)
        LBSeriesEditSeries();
}

// Covers the components known when the window shows. A function series added later is put under
// watch by BAddSeriesClick.
void TRGGraChartEditorForm::startWatching()
{
    m_watch->Watch(EditedChart);
    if (StartSeries)
        m_watch->Watch(StartSeries);
}

// The tests are independent because one series can be held by both m_lastAddedSeries and
// StartSeries. Once EditedChart is null, Notebook1Change returns early and LBSeriesRefreshButtons
// disables the buttons that act on existing series.
void TRGGraChartEditorForm::componentFreed(TComponent *component)
{
    if (component == static_cast<TComponent *>(m_lastAddedSeries))
        m_lastAddedSeries = nullptr;
    if (component == static_cast<TComponent *>(StartSeries))
        StartSeries = nullptr;
    if (component == static_cast<TComponent *>(EditedChart))
        EditedChart = nullptr;
}

// The loop ends at cep3D because the two bits after it are not tabs of Notebook1; ShowSeriesEditor
// hands those to the series editor.
void TRGGraChartEditorForm::hidePages()
{
    for (int page = cepSeriesList; page <= cep3D; ++page)
        Notebook1->setTabVisible(page, !HiddenPages.test(page));
}

// --- property pages ---------------------------------------------------------------

TRGForm *TRGGraChartEditorForm::PropertyPage(int pageIndex) const
{
    // No table of pages is kept: a page is recognised as the form that is a direct child of its
    // tab. The search does not descend, so a form nested inside a page is not taken for the page.
    // An index out of range gives a null widget and so a null result.
    QWidget *tab = Notebook1->widget(pageIndex);
    return pageIndex > cepSeriesList && tab ? tab->findChild<TRGForm *>(QString(), Qt::FindDirectChildrenOnly)
                                           : nullptr;
}

void TRGGraChartEditorForm::Notebook1Change()
{
    const int index = Notebook1->currentIndex();
    if (!EditedChart || index <= cepSeriesList)
        return;
    // A page is made once and then kept, so later visits find the same controls.
    if (!PropertyPage(index))
        createPropertyPage(index);
    // Repeated on each visit, because the series may have been reordered, switched off or replaced
    // since the last one.
    if (index == cep3D)
        allowRotationOn3DPage();
}

void TRGGraChartEditorForm::createPropertyPage(int pageIndex)
{
    QWidget *tab = Notebook1->widget(pageIndex);
    TRGChartControl *chart = EditedChart;
    TRGForm *page = nullptr;
    switch (pageIndex) {
    case cepGeneral:
        page = new TRGGraGeneralEditorForm(tab, chart);
        break;
    case cepAxis:
        if (!StartAxis)
            StartAxis = chart->LeftAxis();
        page = new TRGGraAxisEditorForm(tab, chart, StartAxis);
        break;
    case cepTitles:
        if (!StartTitle)
            StartTitle = chart->Title();
        page = new TRGGraTitleEditorForm(tab, chart, StartTitle);
        break;
    case cepLegend:
        page = new TRGGraLegendEditorForm(tab, chart->Legend());
        break;
    case cepPanel:
        page = new TRGGraPanelEditorForm(tab, chart);
        break;
    case cepPaging:
        page = new TRGGraPageEditorForm(tab, chart);
        break;
    case cepWalls:
        if (!StartWall)
            StartWall = chart->LeftWall();
        page = new TRGGraWallEditorForm(tab, chart, StartWall);
        break;
    case cep3D:
        page = new TRGGra3DEditorForm(tab, chart);
        break;
    // The series list and the two series-editor bits have no property page.
    default:
        return;
    }
    // Needs the layout that buildWindow gave the tab. The tab is also the page's parent, which is
    // what PropertyPage searches by.
    tab->layout()->addWidget(page);
    page->show();
}

void TRGGraChartEditorForm::allowRotationOn3DPage()
{
    // The cast holds because createPropertyPage puts only this type on the 3D tab. The page must
    // already exist, so Notebook1Change creates it before calling here.
    auto *page = static_cast<TRGGra3DEditorForm *>(PropertyPage(cep3D));
    const TChartSeries *firstActive = nullptr;
    for (const TChartSeries *series : EditedChart->SeriesList())
        if (series->Active()) {
            firstActive = series;
            break;
        }
    const bool pieFirst = firstActive && firstActive->AsPie();
    // Only the first active series counts. With an inactive bar followed by an active pie,
    // pieFirst is true and rotation depends on the renderer; with no active series it is allowed.
    page->AllowRotation = ChartRenderer::CanRotateFreely() || !pieFirst;
    page->UpdateRotationControls();
}

// --- the series editor ---------------------------------------------------------------

TRGGraSerieEditorForm *TRGGraChartEditorForm::SeriesEditor() const
{
    return m_seriesEditor;
}

void TRGGraChartEditorForm::ShowSeriesEditor()
{
    // m_seriesEditor is a QPointer, so it turns null if the editor is destroyed and the next call
    // builds a new one.
    if (m_seriesEditor) {
        m_seriesEditor->ShowSeries(LBSeries->SelectedSeries());
        return;
    }
    m_seriesEditor = rgNamed(new TRGGraSerieEditorForm(TabSeries), "SeriesEditor");
    // The combo is handed to the list before the refill below, which is what fills it.
    LBSeries->SetOtherItems(m_seriesEditor->CBSeries);
    TabSeries->layout()->addWidget(m_seriesEditor);
    m_seriesEditor->ShowTabGeneral = !HiddenPages.test(cepSeriesGeneral);
    m_seriesEditor->ShowTabMarks = !HiddenPages.test(cepSeriesMarks);
    TChartSeries *series = LBSeries->SelectedSeries();
    // The refill puts the rows into the combo; the series shown is then
    // selected there.
    LBSeries->FillSeries(series);
    m_seriesEditor->ShowSeries(series);
    // The hook is static and shared by all chart editors. Calling an empty std::function throws,
    // hence the test. It runs after the series is loaded and before the editor is made visible.
    if (OnSeriesEditorCreated)
        OnSeriesEditorCreated(m_seriesEditor, EditedChart);
    m_seriesEditor->show();
}

void TRGGraChartEditorForm::mainPageChanged(int index)
{
    // The setCurrentIndex call below re-enters this handler at once; the flag stops the nested
    // call from asking the series editor again.
    if (m_revertingMainPage)
        return;
    // The signal comes after the switch and carries only the new index, so the tab being left has
    // to be remembered. Going from "Series" (1) to "Graphique" (0) gives previous 1 and index 0;
    // if the editor refuses, the tab and m_lastMainPage both return to 1.
    const int previous = m_lastMainPage;
    m_lastMainPage = index;
    // Leaving "Series" asks the series editor first; with no series shown
    // there is nothing to keep and the window is never held on it.
    if (MainPage->widget(previous) == TabSeries && m_seriesEditor && m_seriesEditor->EditedSeries() &&
        !m_seriesEditor->PageSeriesChanging()) {
        m_revertingMainPage = true;
        MainPage->setCurrentIndex(previous);
        m_revertingMainPage = false;
        m_lastMainPage = previous;
        return;
    }
    if (MainPage->widget(index) == TabSeries)
        ShowSeriesEditor();
}

void TRGGraChartEditorForm::LBSeriesEditSeries()
{
    if (LBSeries->currentRow() < 0)
        return;
    // Switching tabs reaches ShowSeriesEditor through mainPageChanged. If the tab is already
    // current no signal comes, so the call is made directly.
    if (MainPage->currentWidget() == TabSeries)
        ShowSeriesEditor();
    else
        MainPage->setCurrentWidget(TabSeries);
}

void TRGGraChartEditorForm::LBSeriesOtherItemsChange()
{
    // The combo mirrors the list row for row, so the row number serves as its index. Before the
    // editor exists there is nothing to follow.
    if (m_seriesEditor)
        m_seriesEditor->CBSeries->setCurrentIndex(LBSeries->currentRow());
}

// --- series actions ---------------------------------------------------------------------

void TRGGraChartEditorForm::BAddSeriesClick()
{
    // A null result means that no series was added, and the rest is skipped.
    TChartSeries *series = LBSeries->AddSeriesGallery();
    if (!series)
        return;
    // A plain series is given sample values and the user stays on the list. One with a function
    // type gets none and is opened on its data source page instead.
    if (!series->FunctionType()) {
        rgFillSeriesWithSampleValues(series);
        return;
    }
    m_lastAddedSeries = series;
    m_watch->Watch(series);
    // With the new series as the current row, this creates the series editor before it returns,
    // and the next line depends on that.
    LBSeriesEditSeries();
    m_seriesEditor->PageSeries->setCurrentWidget(m_seriesEditor->TabDataSource);
}

void TRGGraChartEditorForm::LBSeriesRefreshButtons()
{
    // The chart may have been freed while the window is open, so it is tested before its series
    // are counted.
    const bool any = EditedChart && EditedChart->SeriesCount() > 0;
    const int selected = int(LBSeries->selectedItems().count());
    const int current = LBSeries->currentRow();
    // No series here comes from an ancestor form: none is ever inherited.
    const bool one = selected <= 1;
    BAddSeries->setEnabled(EditorOptions.test(ceoAdd));
    BDeleteSeries->setEnabled(any && EditorOptions.test(ceoDelete));
    BRenameSeries->setEnabled(any && selected < 2 && EditorOptions.test(ceoTitle));
    // Deleting and changing type stay available for a multiple selection; renaming, cloning and
    // moving need at most one selected row.
    BChangeTypeSeries->setEnabled(any && EditorOptions.test(ceoChange));
    BCloneSeries->setEnabled(any && selected < 2 && EditorOptions.test(ceoClone));
    // With three series and row 2 current, 2 < 2 fails, so only moving up is possible; on row 0
    // only moving down is.
    BMoveDown->setEnabled(any && one && current < LBSeries->count() - 1);
    BMoveUP->setEnabled(any && one && current > 0);
}

// --- closing -----------------------------------------------------------------------------------

bool TRGGraChartEditorForm::CloseQuery()
{
    // The series editor is closed before the window's own query. Its result is not used here; the
    // base class gives the answer.
    if (m_seriesEditor)
        m_seriesEditor->Close();
    return TRGForm::CloseQuery();
}
