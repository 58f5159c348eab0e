#pragma once
// The page on which the chart editor edits one series: its series-type
// form ("Format"), general settings and currency ("Général"), marks
// ("Marques") and where its points come from ("Source"): nothing, sample
// values, a function of other series, or the report's value sources.
//
// Every change but the source is written to the series at once. The source
// is edited on a working copy, written when "Source" is left, when the page
// control loses the focus, when another series is chosen and when the page
// closes. The series shown are watched: one freed while shown leaves the
// page (and the combo) at once.
#include "TChartEditSources.h"
#include "reportg/model/design/ui/TRGForm.h"

#include <QList>
#include <QPointer>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QWidget;
class TComponent;
class TRGComponentWatch;
class TRGGraTypeEditorForm;
class TRGRadioGroup;
class TSeriesPointer;

class TRGGraSerieEditorForm : public TRGForm
{
    Q_OBJECT

public:
    explicit TRGGraSerieEditorForm(QWidget *parent = nullptr);
    ~TRGGraSerieEditorForm() override;

    // Shows Series among the series of its chart; null hides the pages.
    void ShowSeries(TChartSeries *Series);
    // The series edited; null when none.
    TChartSeries *EditedSeries() const { return m_series; }

    // Set by the chart editor before a series is shown.
    bool ShowTabGeneral = true;
    bool ShowTabMarks = true;

    // Writes the pending source (the report source when it changed, else
    // the function when it changed). Raise what the chart refuses; the
    // change then stays pending.
    void ApplyChanges();
    bool HasPendingChanges() const { return m_rgSourceChanged || m_functionChanged; }
    // Whether the page shown may be left: leaving "Source" writes what is
    // pending (a failure is shown and refuses), and without anything
    // pending needs a series shown.
    bool PageSeriesChanging();

    // The data-source style the series' state gives.
    static TTeeDataSourceStyle DetectDataSourceStyle(const TChartSeries *Series);

    // The type form embedded in "Format"; null when none.
    TRGGraTypeEditorForm *FormatForm() const;
    // The working copy of the report source.
    const TChartEditSources &EditSources() const { return m_sources; }

    // --- header and tabs -----------------------------------------------------
    QComboBox *CBSeries = nullptr;
    QLabel *ImageSeries = nullptr;
    QLabel *LabelSeriesClass = nullptr;
    QTabWidget *PageSeries = nullptr;
    QWidget *TheTabSheet = nullptr;
    QWidget *TabGeneral = nullptr;
    QWidget *TabMarks = nullptr;
    QWidget *TabDataSource = nullptr;

    // --- "Général" -------------------------------------------------------------
    QCheckBox *CBShowInLegend = nullptr;
    QComboBox *CBCursor = nullptr;
    QLineEdit *EValueFormat = nullptr;
    QLineEdit *EPercentFormat = nullptr;
    TRGRadioGroup *RGHorizAxis = nullptr;
    TRGRadioGroup *RGVertAxis = nullptr;
    QCheckBox *CBXDateTime = nullptr;
    QCheckBox *CBYDateTime = nullptr;
    QComboBox *cbCurrency = nullptr;

    // --- "Marques" -------------------------------------------------------------
    QCheckBox *CBMarksVisible = nullptr;
    QLineEdit *SEArrowLength = nullptr;
    QPushButton *BArrowColor = nullptr;
    TRGRadioGroup *RGMarkStyle = nullptr;
    QPushButton *BMarkBackColor = nullptr;
    QCheckBox *CBTransparent = nullptr;
    QPushButton *BMarkFont = nullptr;
    QPushButton *BMarkFrame = nullptr;
    QCheckBox *CBClipMarks = nullptr;

    // --- "Source" --------------------------------------------------------------
    QComboBox *CBDataSourcestyle = nullptr;
    QStackedWidget *DataPages = nullptr;
    QWidget *FunctionPage = nullptr;
    QComboBox *CBFunctions = nullptr;
    QListWidget *LBAvailSeries = nullptr;
    QListWidget *LBSelectedSeries = nullptr;
    QPushButton *BRightOne = nullptr;
    QPushButton *BRightAll = nullptr;
    QPushButton *BLeftOne = nullptr;
    QPushButton *BLeftAll = nullptr;
    QPushButton *BEditFunction = nullptr;
    QWidget *ReportPage = nullptr;
    QPushButton *BSelect = nullptr;
    // One per axis value source, built with the page.
    QList<QLabel *> ValueLabels;
    QList<QPushButton *> ValueButtons;
    QWidget *PanelIterative = nullptr;
    QCheckBox *cbIterativeSerie = nullptr;
    QPushButton *bIterativeSerie = nullptr;
    QLabel *lIterativeSerie = nullptr;
    QPushButton *bTitleIterativeSerie = nullptr;
    QLabel *lTitleIterativeSerie = nullptr;

    // --- handlers ----------------------------------------------------------------
    void CBSeriesChange();
    void CBDataSourcestyleChange();
    // Index: the axis value source; -1 for the labels ("Selectionner").
    void SelectValueSource(int Index);
    void cbIterativeSerieClick();
    void bIterativeSerieClick();
    void bTitleIterativeSerieClick();
    void BEditFunctionClick();

protected:
    bool CloseQuery() override;

private:
    void buildWindow();
    QWidget *buildGeneralTab();
    QWidget *buildMarksTab();
    QWidget *buildSourceTab();
    void connectHandlers();

    void fillGeneral();
    void fillMarks();
    void fillSource();
    void fillFunctions();
    void buildReportSourcePage();
    void clearValueRows();
    void setIterativeLabels(bool enabled);
    void enableMoveButtons();
    void moveItems(QListWidget *source, QListWidget *dest, bool all);

    void applyFunction();
    void applyPendingShowing();
    bool pageMayBeLeft(int index);
    void pageChanged(int index);
    void focusChanged(QWidget *old, QWidget *now);

    void embedForm(TRGGraTypeEditorForm *form, QWidget *tab);
    void addPointerTab(int pageIndex, const QString &caption, TSeriesPointer *pointer);
    void freeEmbeddedForms();
    void createSeriesForm();
    void fillSeriesCombo();
    void seriesFreed(TComponent *component);

    TChartSeries *m_series = nullptr;
    bool m_filling = false;
    bool m_functionChanged = false;
    bool m_rgSourceChanged = false;
    bool m_revertingTab = false;
    int m_lastPage = 0;
    TChartEditSources m_sources;
    QList<QPointer<TRGGraTypeEditorForm>> m_forms;
    QList<QPointer<QWidget>> m_extraTabs;
    std::unique_ptr<TRGComponentWatch> m_watch;
    QMetaObject::Connection m_focusConnection;
};
