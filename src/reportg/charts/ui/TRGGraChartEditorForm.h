#pragma once
// The window in which the user edits one chart of a report: its series on
// the "Series" page of "Graphique" (list, order, type, title, colour,
// activity), its look on the eight pages after it, and one series at a time
// on the "Series" main tab. Every change is written to the chart at once;
// the window has only "Fermer", whose modal result is Cancel.
//
// No code of the program opens it: it is registered by name
// (RegisterChartEditorForms) for whoever creates forms by name. The creator
// sets the inputs below, shows it modally and frees it. The property pages
// are made on the first visit of their tab and the series editor on first
// need; the window owns them all.
#include "reportg/model/design/ui/TRGForm.h"

#include <QPointer>

#include <bitset>
#include <functional>
#include <memory>

class QHeaderView;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class TChartAxis;
class TChartSeries;
class TChartTitle;
class TChartWall;
class TComponent;
class TCustomChart;
class TKDButton;
class TRGChartControl;
class TRGChartListBox;
class TRGComponentWatch;
class TRGGraSerieEditorForm;

// Bits of HiddenPages: the pages of "Graphique" at their page index, then
// two pages of the series editor.
enum TRGChartEditorPage {
    cepSeriesList,
    cepGeneral,
    cepAxis,
    cepTitles,
    cepLegend,
    cepPanel,
    cepPaging,
    cepWalls,
    cep3D,
    cepSeriesGeneral,
    cepSeriesMarks,
    cepCount
};
using TRGChartEditorPages = std::bitset<cepCount>;

// Series actions the creator allows (EditorOptions).
enum TRGChartEditorOption { ceoAdd, ceoDelete, ceoChange, ceoClone, ceoTitle, ceoCount };
using TRGChartEditorOptions = std::bitset<ceoCount>;

class TRGGraChartEditorForm : public TRGForm
{
    Q_OBJECT

public:
    explicit TRGGraChartEditorForm(QWidget *owner = nullptr);
    ~TRGGraChartEditorForm() override;

    // Runs each time a chart editor makes its series editor, before that
    // editor is shown; empty by default.
    static inline std::function<void(TRGGraSerieEditorForm *SeriesEditor, TCustomChart *Chart)>
        OnSeriesEditorCreated;

    // --- inputs, set before showing; not owned ----------------------------
    // Required: showing without it raises EAssertionFailed.
    TRGChartControl *EditedChart = nullptr;
    // Null: the chart's LeftAxis, Title and LeftWall, set on the first
    // visit of their page.
    TChartAxis *StartAxis = nullptr;
    TChartTitle *StartTitle = nullptr;
    TChartWall *StartWall = nullptr;
    // Selected, and opened in the series editor, when the window shows.
    TChartSeries *StartSeries = nullptr;
    // Page of "Graphique" opened first; -1 keeps the series list.
    int StartPageIndex = -1;
    TRGChartEditorPages HiddenPages;
    TRGChartEditorOptions EditorOptions = TRGChartEditorOptions().set();

    // The function series last added with "&Ajouter"; null when none or
    // once it is freed.
    TChartSeries *LastAddedSeries() const { return m_lastAddedSeries; }
    // Null until first needed.
    TRGGraSerieEditorForm *SeriesEditor() const;

    // The property page made on the tab at pageIndex; null before its first
    // visit (and for the series list).
    TRGForm *PropertyPage(int pageIndex) const;

    // --- controls -------------------------------------------------------------
    QTabWidget *MainPage = nullptr;
    QWidget *TabChart = nullptr;
    QWidget *TabSeries = nullptr;
    QTabWidget *Notebook1 = nullptr;
    QWidget *TabSeriesList = nullptr;
    QWidget *TabGeneral = nullptr;
    QWidget *TabAxis = nullptr;
    QWidget *TabTitle = nullptr;
    QWidget *TabLegend = nullptr;
    QWidget *TabPanel = nullptr;
    QWidget *TabPaging = nullptr;
    QWidget *TabWalls = nullptr;
    QWidget *Tab3D = nullptr;
    QHeaderView *Header1 = nullptr;
    QPushButton *BMoveUP = nullptr;
    QPushButton *BMoveDown = nullptr;
    QPushButton *BAddSeries = nullptr;
    QPushButton *BDeleteSeries = nullptr;
    QPushButton *BRenameSeries = nullptr;
    QPushButton *BCloneSeries = nullptr;
    QPushButton *BChangeTypeSeries = nullptr;
    TRGChartListBox *LBSeries = nullptr;
    TKDButton *BClose = nullptr;

    // --- handlers ---------------------------------------------------------------
    void Notebook1Change();
    void ShowSeriesEditor();
    void BAddSeriesClick();
    void LBSeriesEditSeries();
    void LBSeriesOtherItemsChange();
    void LBSeriesRefreshButtons();

protected:
    void DoShow() override;
    bool CloseQuery() override;

private:
    void buildWindow();
    QWidget *buildSeriesListTab();
    void hidePages();
    void createPropertyPage(int pageIndex);
    void allowRotationOn3DPage();
    void mainPageChanged(int index);
    void startWatching();
    void componentFreed(TComponent *component);

    TChartSeries *m_lastAddedSeries = nullptr;
    QPointer<TRGGraSerieEditorForm> m_seriesEditor;
    std::unique_ptr<QStandardItemModel> m_headerModel;
    std::unique_ptr<TRGComponentWatch> m_watch;
    int m_lastMainPage = 0;
    bool m_revertingMainPage = false;
};
