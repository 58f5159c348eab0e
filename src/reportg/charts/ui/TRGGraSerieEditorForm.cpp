/*
 * Edits one series of a chart at a time: a combo picks it, and tabs hold its format, general
 * settings, marks and data source. CBSeriesChange settles what is pending for the old series, then
 * refills the page for the new one while m_filling silences the handlers. General and mark
 * settings reach the series at once. Function and report sources are gathered in the controls and
 * m_sources, flagged by m_functionChanged or m_rgSourceChanged, and written by ApplyChanges on
 * leaving the Source tab or the page, changing series or closing. seriesFreed empties the page
 * when the shown series goes.
 */
#include "TRGGraSerieEditorForm.h"

#include "RGChartPageControls.h"
#include "RGListItemMoves.h"
#include "RGNamedWidget.h"
#include "RGSeriesDesign.h"
#include "RGSeriesGallery.h"
#include "RGSeriesItems.h"
#include "RGSeriesSampleValues.h"
#include "TRGGraPeriodEditorForm.h"
#include "TRGGraSeriesvalueEditorForm.h"
#include "TRGGraTypeEditorForm.h"
#include "TRGRadioGroup.h"
#include "kordan/app/kdHandleException.h"
#include "kordan/forms/kdFormClassRegistry.h"
#include "platform/component/IdentMap.h"
#include "platform/controls/TWinControl.h"
#include "platform/rtl/SysUtils.h"
#include "reportg/charts/model/ChartSeriesRegistry.h"
#include "reportg/charts/model/TChartSeries.h"
#include "reportg/charts/model/TCustomChart.h"
#include "reportg/charts/model/TPieSeries.h"
#include "reportg/charts/model/TSeriesPointer.h"
#include "reportg/charts/model/TTeeFunction.h"
#include "reportg/charts/render/ChartLegendPainter.h"
#include "reportg/charts/report/RGGraTools.h"
#include "reportg/charts/report/TRGSeriesValue.h"
#include "reportg/editors/RGComponentWatch.h"
#include "reportg/model/base/IRGReportUserInterface.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/design/TRGInterfaceDesigning.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString noIteration = QStringLiteral("(Aucune)");
const QString noTitleField = QStringLiteral("(Aucun)");
const QString iterativeWithoutBase = QStringLiteral(
    "Vous avez coché l'option série itérative, vous devez afin de pouvoir choisir le champ source de donnée "
    "sélectionner une itération de base.");
const QString titleNotAlpha =
    QStringLiteral("Le champ associé au libellé d'un graphique doit être du type Alphanumérique.");
// The chart's own hand cursor, listed after the platform's.
constexpr int crTeeHand = 2020;
// Field kind the title field of an iterative series is chosen among.
constexpr TRGFieldKind titleFieldKind = 5;

// These are indexes into DataPages, so they must follow the order in which buildSourceTab adds the
// pages: the blank one, FunctionPage, ReportPage.
enum DataPage { pageNone, pageFunction, pageReport };

// The platform's cursor names without "cr", then the chart's hand.
const QList<QPair<QString, int>> &cursorNames()
{
    // Built once, on the first call. mid(2) cuts the two-letter prefix, so "crArrow" is listed as
    // "Arrow"; the number beside it becomes the item data by which a cursor is found again.
    static const QList<QPair<QString, int>> names = [] {
        QList<QPair<QString, int>> list;
        for (const TIdentMapEntry &entry : CursorIdents())
            list.append({QString::fromLatin1(entry.name).mid(2), entry.value});
        list.append({QStringLiteral("TeeHand"), crTeeHand});
        return list;
    }();
    return names;
}

// A stored number format ("#,##0.###") as the user types it with the
// regional separators, and back.
QString typedFormat(const QString &stored)
{
    // The text is mapped in one pass, character by character. Where the point separates thousands
    // and the comma decimals, "#,##0.###" becomes "#.##0,###"; two replacements over the whole
    // text, one after the other, would mix up the swapped signs.
    const TFormatSettings &fs = FormatSettings();
    QString typed;
    for (QChar c : stored)
        typed += c == u',' ? fs.ThousandSeparator : c == u'.' ? fs.DecimalSeparator : c;
    return typed;
}

// The reverse of typedFormat, needed because the series keeps its formats with a comma for
// thousands and a point for decimals, whatever the regional settings: "#.##0,###" typed with those
// separators swapped is stored as "#,##0.###".
QString storedFormat(const QString &typed)
{
    const TFormatSettings &fs = FormatSettings();
    QString stored;
    for (QChar c : typed)
        stored += c == fs.ThousandSeparator ? QChar(u',') : c == fs.DecimalSeparator ? QChar(u'.') : c;
    return stored;
}

// The row must exist: item() gives null outside the list, and the result is dereferenced here.
TChartSeries *itemSeries(const QListWidget *list, int row)
{
    return rgItemDataSeries(list->item(row)->data(Qt::UserRole));
}

// The iteration containing the chart: its name and alias; empty at the top.
TRGInterfaceIteration chartIterationStart(const TChartSeries *series)
{
    TRGInterfaceIteration start;
    if (const TRGIteration *iteration = rgSeriesChartIteration(series)) {
        start.IterationName = iteration->IterationName();
        start.IterationAlias = iteration->IterationAlias();
    }
    return start;
}

} // namespace

TRGGraSerieEditorForm::TRGGraSerieEditorForm(QWidget *parent)
    : TRGForm(parent), m_watch(std::make_unique<TRGComponentWatch>([this](TComponent *c) { seriesFreed(c); }))
{
    // The window comes first: connectHandlers needs its controls, and the index changes made while
    // the combos get their items must not reach a handler.
    buildWindow();
    connectHandlers();
}

TRGGraSerieEditorForm::~TRGGraSerieEditorForm()
{
    // The controls go after this page's own members: none may call back.
    disconnect(m_focusConnection);
    // This covers the senders inside the page. The application object, which sends focusChanged,
    // is not among its children, hence the separate connection handle dropped above.
    for (QObject *child : findChildren<QObject *>())
        disconnect(child, nullptr, this, nullptr);
    // The OnClick members are plain callbacks, not Qt connections, so the disconnect above does
    // not reach them and they have to be emptied one by one.
    RGHorizAxis->OnClick = nullptr;
    RGVertAxis->OnClick = nullptr;
    RGMarkStyle->OnClick = nullptr;
    // An embedded form still holds a callback that captures this page. Forms that were deleted
    // earlier read as null here and are skipped.
    for (const auto &form : m_forms)
        if (form)
            form->OnAddPointerTab = nullptr;
}

// --- window ------------------------------------------------------------------

void TRGGraSerieEditorForm::buildWindow()
{
    setObjectName(QStringLiteral("RGGraSerieEditorForm"));
    auto *layout = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    CBSeries = rgNamed(new QComboBox(this), "CBSeries");
    ImageSeries = rgNamed(new QLabel(this), "ImageSeries");
    LabelSeriesClass = rgNamed(new QLabel(this), "LabelSeriesClass");
    header->addWidget(CBSeries);
    header->addWidget(ImageSeries);
    header->addWidget(LabelSeriesClass, 1);
    layout->addLayout(header);
    PageSeries = rgNamed(new QTabWidget(this), "PageSeries");
    TheTabSheet = rgNamed(new QWidget(PageSeries), "TheTabSheet");
    // This tab gets no layout: embedForm places the editor of the series type in it by
    // coordinates.
    PageSeries->addTab(TheTabSheet, QStringLiteral("Format"));
    TabGeneral = buildGeneralTab();
    PageSeries->addTab(TabGeneral, QStringLiteral("Général"));
    TabMarks = buildMarksTab();
    PageSeries->addTab(TabMarks, QStringLiteral("Marques"));
    TabDataSource = buildSourceTab();
    PageSeries->addTab(TabDataSource, QStringLiteral("Source"));
    // The tabs stay hidden until CBSeriesChange has a series to show in them.
    PageSeries->setVisible(false);
    layout->addWidget(PageSeries, 1);
}

QWidget *TRGGraSerieEditorForm::buildGeneralTab()
{
    auto *tab = rgNamed(new QWidget(PageSeries), "TabGeneral");
    auto *layout = new QFormLayout(tab);
    CBShowInLegend = rgNamed(new QCheckBox(QStringLiteral("&Voir dans légende"), tab), "CBShowInLegend");
    layout->addRow(CBShowInLegend);
    CBCursor = rgNamed(new QComboBox(tab), "CBCursor");
    // The cursor number travels as item data, since the list position has no fixed relation to it;
    // fillGeneral and the change handler both go by the data.
    for (const auto &cursor : cursorNames())
        CBCursor->addItem(cursor.first, cursor.second);
    layout->addRow(QStringLiteral("&Curseur"), CBCursor);
    EValueFormat = rgNamed(new QLineEdit(tab), "EValueFormat");
    layout->addRow(QStringLiteral("&Valeurs:"), EValueFormat);
    EPercentFormat = rgNamed(new QLineEdit(tab), "EPercentFormat");
    layout->addRow(QStringLiteral("&Pourcentages"), EPercentFormat);
    // The position of a choice is cast to THorizAxis, and in the next group to TVertAxis, so the
    // captions must stay in the order of those enums.
    RGHorizAxis = rgNamed(new TRGRadioGroup(tab, QStringLiteral("Axe horizontal:"),
                                            {QStringLiteral("&Haut"), QStringLiteral("&Bas"),
                                             QStringLiteral("L&es deux")}),
                          "RGHorizAxis");
    RGVertAxis = rgNamed(new TRGRadioGroup(tab, QStringLiteral("Axe Vertical:"),
                                           {QStringLiteral("&Gauche"), QStringLiteral("&Droite"),
                                            QStringLiteral("Le&s deux")}),
                         "RGVertAxis");
    layout->addRow(RGHorizAxis, RGVertAxis);
    CBXDateTime = rgNamed(new QCheckBox(QStringLiteral("&DateHeure"), tab), "CBXDateTime");
    CBYDateTime = rgNamed(new QCheckBox(QStringLiteral("D&ateHeure"), tab), "CBYDateTime");
    layout->addRow(CBXDateTime, CBYDateTime);
    cbCurrency = rgNamed(new QComboBox(tab), "cbCurrency");
    // In TRGFieldCurrency order.
    cbCurrency->addItems({QStringLiteral("De la forme"), QStringLiteral("Anti monnaie de la forme"),
                          QStringLiteral("Nationale"), QStringLiteral("Euro")});
    layout->addRow(QStringLiteral("Monnaie de génération : "), cbCurrency);
    return tab;
}

QWidget *TRGGraSerieEditorForm::buildMarksTab()
{
    auto *tab = rgNamed(new QWidget(PageSeries), "TabMarks");
    auto *layout = new QFormLayout(tab);
    CBMarksVisible = rgNamed(new QCheckBox(QStringLiteral("&Visible"), tab), "CBMarksVisible");
    layout->addRow(CBMarksVisible);
    SEArrowLength = rgNamed(new QLineEdit(tab), "SEArrowLength");
    layout->addRow(QStringLiteral("&Longueur"), SEArrowLength);
    BArrowColor = rgNamed(new QPushButton(QStringLiteral("&Couleur"), tab), "BArrowColor");
    layout->addRow(BArrowColor);
    // The position is cast to TSeriesMarksStyle when written and back when shown, so a caption
    // added or moved here must match that enum.
    RGMarkStyle = rgNamed(new TRGRadioGroup(tab, QStringLiteral("St&yle:"),
                                            {QStringLiteral("Valeur"), QStringLiteral("Pourcent."),
                                             QStringLiteral("Etiquette"), QStringLiteral("Etiquette et Pourcent"),
                                             QStringLiteral("Etiquette et valeur"), QStringLiteral("Legende"),
                                             QStringLiteral("Pourcent. total"),
                                             QStringLiteral("Etiquette && % Total"), QStringLiteral("X Valeur")}),
                          "RGMarkStyle");
    layout->addRow(RGMarkStyle);
    BMarkBackColor = rgNamed(new QPushButton(QStringLiteral("Couleur Fond"), tab), "BMarkBackColor");
    CBTransparent = rgNamed(new QCheckBox(QStringLiteral("&Transparent"), tab), "CBTransparent");
    layout->addRow(BMarkBackColor, CBTransparent);
    BMarkFont = rgNamed(new QPushButton(QStringLiteral("P&olice"), tab), "BMarkFont");
    BMarkFrame = rgNamed(new QPushButton(QStringLiteral("Bo&rdure..."), tab), "BMarkFrame");
    layout->addRow(BMarkFont, BMarkFrame);
    CBClipMarks = rgNamed(new QCheckBox(QStringLiteral("Ta&illée"), tab), "CBClipMarks");
    layout->addRow(CBClipMarks);
    return tab;
}

QWidget *TRGGraSerieEditorForm::buildSourceTab()
{
    auto *tab = rgNamed(new QWidget(PageSeries), "TabDataSource");
    auto *layout = new QVBoxLayout(tab);
    CBDataSourcestyle = rgNamed(new QComboBox(tab), "CBDataSourcestyle");
    // In TTeeDataSourceStyle order.
    CBDataSourcestyle->addItems({QStringLiteral("Pas de données"), QStringLiteral("Valeurs aléatoires"),
                                 QStringLiteral("Function"), QStringLiteral("Générateur d'états")});
    layout->addWidget(CBDataSourcestyle);
    DataPages = rgNamed(new QStackedWidget(tab), "DataPages");
    layout->addWidget(DataPages, 1);
    // The blank page, index 0, serves the styles that have nothing more to set: no data and random
    // values.
    DataPages->addWidget(new QWidget(DataPages));

    FunctionPage = rgNamed(new QWidget(DataPages), "FunctionPage");
    auto *functions = new QGridLayout(FunctionPage);
    CBFunctions = rgNamed(new QComboBox(FunctionPage), "CBFunctions");
    functions->addWidget(rgCaption(FunctionPage, QStringLiteral("&Fonction:"), CBFunctions), 0, 0);
    functions->addWidget(CBFunctions, 0, 1);
    BEditFunction = rgNamed(new QPushButton(QStringLiteral("&Editer"), FunctionPage), "BEditFunction");
    functions->addWidget(BEditFunction, 0, 2);
    LBAvailSeries = rgNamed(new QListWidget(FunctionPage), "LBAvailSeries");
    functions->addWidget(rgCaption(FunctionPage, QStringLiteral("&Séries disponibles"), LBAvailSeries), 1, 0);
    LBAvailSeries->setSelectionMode(QAbstractItemView::ExtendedSelection);
    functions->addWidget(LBAvailSeries, 2, 0, 4, 1);
    BRightOne = rgNamed(new QPushButton(QStringLiteral(">"), FunctionPage), "BRightOne");
    BRightAll = rgNamed(new QPushButton(QStringLiteral(">>"), FunctionPage), "BRightAll");
    BLeftOne = rgNamed(new QPushButton(QStringLiteral("<"), FunctionPage), "BLeftOne");
    BLeftAll = rgNamed(new QPushButton(QStringLiteral("<<"), FunctionPage), "BLeftAll");
    functions->addWidget(BRightOne, 2, 1);
    functions->addWidget(BRightAll, 3, 1);
    functions->addWidget(BLeftOne, 4, 1);
    functions->addWidget(BLeftAll, 5, 1);
    LBSelectedSeries = rgNamed(new QListWidget(FunctionPage), "LBSelectedSeries");
    functions->addWidget(rgCaption(FunctionPage, QStringLiteral("&Séries sélectionnées"), LBSelectedSeries), 1, 2);
    LBSelectedSeries->setSelectionMode(QAbstractItemView::ExtendedSelection);
    functions->addWidget(LBSelectedSeries, 2, 2, 4, 1);
    DataPages->addWidget(FunctionPage);

    ReportPage = rgNamed(new QWidget(DataPages), "ReportPage");
    auto *report = new QGridLayout(ReportPage);
    BSelect = rgNamed(new QPushButton(QStringLiteral("Selectionner"), ReportPage), "BSelect");
    report->addWidget(rgCaption(ReportPage, QStringLiteral("&Etiquettes:"), BSelect), 0, 0, Qt::AlignRight);
    report->addWidget(BSelect, 0, 1);
    PanelIterative = rgNamed(new QWidget(ReportPage), "PanelIterative");
    auto *iterative = new QGridLayout(PanelIterative);
    cbIterativeSerie = rgNamed(new QCheckBox(QStringLiteral("Série Itérative "), PanelIterative), "cbIterativeSerie");
    iterative->addWidget(cbIterativeSerie, 0, 0, 1, 2);
    bIterativeSerie =
        rgNamed(new QPushButton(QStringLiteral("Itération de base"), PanelIterative), "bIterativeSerie");
    lIterativeSerie = rgNamed(new QLabel(noIteration, PanelIterative), "lIterativeSerie");
    iterative->addWidget(bIterativeSerie, 1, 0);
    iterative->addWidget(lIterativeSerie, 1, 1);
    bTitleIterativeSerie = rgNamed(
        new QPushButton(QStringLiteral("Choix du champ Titre (facultatif)"), PanelIterative), "bTitleIterativeSerie");
    lTitleIterativeSerie = rgNamed(new QLabel(noTitleField, PanelIterative), "lTitleIterativeSerie");
    iterative->addWidget(bTitleIterativeSerie, 2, 0);
    iterative->addWidget(lTitleIterativeSerie, 2, 1);
    // Row 0 holds the labels button and buildReportSourcePage puts value i in row i + 1. The panel
    // sits far below at row 20, and the stretch on row 19 pushes it to the bottom, so rows 1 to 18
    // are free for values.
    report->addWidget(PanelIterative, 20, 0, 1, 2);
    report->setRowStretch(19, 1);
    DataPages->addWidget(ReportPage);
    return tab;
}

void TRGGraSerieEditorForm::connectHandlers()
{
    // activated is emitted when the user picks an entry, not when code sets the index. That is why
    // ShowSeries and seriesFreed call CBSeriesChange themselves after changing the combo.
    connect(CBSeries, &QComboBox::activated, this, [this] { CBSeriesChange(); });
    // currentChanged arrives after the tab has switched and cannot refuse it, so pageChanged has
    // to go back when the old page may not be left.
    connect(PageSeries, &QTabWidget::currentChanged, this, [this](int index) { pageChanged(index); });
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this,
                                [this](QWidget *old, QWidget *now) { focusChanged(old, now); });

    // Handlers that write the series: quiet while the page fills itself.
    const auto editing = [this] { return !m_filling && m_series; };
    connect(CBShowInLegend, &QCheckBox::toggled, this, [this, editing](bool on) {
        if (editing())
            m_series->SetShowInLegend(on);
    });
    connect(CBCursor, &QComboBox::currentIndexChanged, this, [this, editing](int index) {
        if (editing() && index >= 0)
            m_series->SetCursor(CBCursor->itemData(index).toInt());
    });
    connect(EValueFormat, &QLineEdit::textChanged, this, [this, editing](const QString &text) {
        if (editing())
            m_series->SetValueFormat(storedFormat(text));
    });
    connect(EPercentFormat, &QLineEdit::textChanged, this, [this, editing](const QString &text) {
        if (editing())
            m_series->SetPercentFormat(storedFormat(text));
    });
    RGHorizAxis->OnClick = [this, editing] {
        if (editing())
            m_series->SetHorizAxis(THorizAxis(RGHorizAxis->ItemIndex()));
    };
    RGVertAxis->OnClick = [this, editing] {
        if (editing())
            m_series->SetVertAxis(TVertAxis(RGVertAxis->ItemIndex()));
    };
    connect(CBXDateTime, &QCheckBox::toggled, this, [this, editing](bool on) {
        if (editing())
            m_series->XValues()->SetDateTime(on);
    });
    connect(CBYDateTime, &QCheckBox::toggled, this, [this, editing](bool on) {
        if (editing())
            m_series->YValues()->SetDateTime(on);
    });
    connect(cbCurrency, &QComboBox::currentIndexChanged, this, [this, editing](int index) {
        if (editing() && index >= 0)
            SetSeriesCurrency(m_series, TRGFieldCurrency(index));
    });

    RGMarkStyle->OnClick = [this, editing] {
        if (editing())
            m_series->Marks()->SetStyle(TSeriesMarksStyle(RGMarkStyle->ItemIndex()));
    };
    connect(CBMarksVisible, &QCheckBox::toggled, this, [this, editing](bool on) {
        if (editing())
            m_series->Marks()->SetVisible(on);
    });
    connect(CBClipMarks, &QCheckBox::toggled, this, [this, editing](bool on) {
        if (editing())
            m_series->Marks()->SetClip(on);
    });
    connect(CBTransparent, &QCheckBox::toggled, this, [this, editing](bool on) {
        if (editing())
            m_series->Marks()->SetTransparent(on);
    });
    // An empty field is ignored so that the number can be retyped. A text that StrToInt rejects is
    // reported, and the marks keep their former length.
    connect(SEArrowLength, &QLineEdit::textChanged, this, [this, editing](const QString &text) {
        if (!editing() || text.isEmpty())
            return;
        try {
            m_series->Marks()->SetArrowLength(StrToInt(text));
        } catch (...) {
            kdHandleException(this);
        }
    });
    connect(BMarkBackColor, &QPushButton::clicked, this, [this, editing] {
        if (!editing())
            return;
        TColor color = m_series->Marks()->BackColor();
        if (!rgUserInterface().ChooseColor(color))
            return;
        // Choosing a background colour also makes the marks opaque. Unticking the box runs its own
        // handler, which sets the same false once more and changes nothing further.
        m_series->Marks()->SetBackColor(color);
        m_series->Marks()->SetTransparent(false);
        CBTransparent->setChecked(false);
    });
    connect(BMarkFont, &QPushButton::clicked, this, [this, editing] {
        if (editing())
            rgUserInterface().ChooseFont(*m_series->Marks()->Font());
    });
    connect(BArrowColor, &QPushButton::clicked, this, [this, editing] {
        if (editing())
            rgUserInterface().EditPen(*m_series->Marks()->Arrow());
    });
    connect(BMarkFrame, &QPushButton::clicked, this, [this, editing] {
        if (editing())
            rgUserInterface().EditPen(*m_series->Marks()->Frame());
    });

    // The editing test matters most here: fillSource selects the detected style, and without the
    // test merely showing a series with points of its own would replace them with sample values.
    connect(CBDataSourcestyle, &QComboBox::currentIndexChanged, this, [this, editing] {
        if (editing())
            CBDataSourcestyleChange();
    });
    // The choice is noted as pending and the series stays as it is. Index 0 is "Copier", which
    // stands for no function object, so there is no period to edit.
    connect(CBFunctions, &QComboBox::currentIndexChanged, this, [this, editing](int index) {
        if (!editing())
            return;
        m_functionChanged = true;
        BEditFunction->setEnabled(index > 0);
    });
    connect(BRightOne, &QPushButton::clicked, this, [this] { moveItems(LBAvailSeries, LBSelectedSeries, false); });
    connect(BRightAll, &QPushButton::clicked, this, [this] { moveItems(LBAvailSeries, LBSelectedSeries, true); });
    connect(BLeftOne, &QPushButton::clicked, this, [this] { moveItems(LBSelectedSeries, LBAvailSeries, false); });
    connect(BLeftAll, &QPushButton::clicked, this, [this] { moveItems(LBSelectedSeries, LBAvailSeries, true); });
    connect(LBAvailSeries, &QListWidget::itemDoubleClicked, this,
            [this] { moveItems(LBAvailSeries, LBSelectedSeries, false); });
    connect(LBSelectedSeries, &QListWidget::itemDoubleClicked, this,
            [this] { moveItems(LBSelectedSeries, LBAvailSeries, false); });
    connect(BEditFunction, &QPushButton::clicked, this, [this] { BEditFunctionClick(); });

    // -1 asks for the source of the labels; the buttons made in buildReportSourcePage pass the
    // index of their value, from 0 up.
    connect(BSelect, &QPushButton::clicked, this, [this] { SelectValueSource(-1); });
    // clicked, unlike toggled, is not emitted by setChecked. With toggled, buildReportSourcePage
    // would set off the handler that throws away the chosen value sources.
    connect(cbIterativeSerie, &QCheckBox::clicked, this, [this] { cbIterativeSerieClick(); });
    connect(bIterativeSerie, &QPushButton::clicked, this, [this] { bIterativeSerieClick(); });
    connect(bTitleIterativeSerie, &QPushButton::clicked, this, [this] { bTitleIterativeSerieClick(); });
}

// --- showing a series ------------------------------------------------------------

void TRGGraSerieEditorForm::ShowSeries(TChartSeries *Series)
{
    // What is pending goes to the series shown until now.
    applyPendingShowing();
    m_sources.LoadFrom(Series);
    // m_sources already describes the new series. With m_series null, the applyPendingShowing
    // inside CBSeriesChange does nothing and the handlers stay quiet while the combo is rebuilt.
    m_series = nullptr;
    fillSeriesCombo();
    // A null series, or one the combo does not list, gives -1, and CBSeriesChange then hides the
    // tabs.
    CBSeries->setCurrentIndex(Series ? CBSeries->findData(rgSeriesItemData(Series)) : -1);
    CBSeriesChange();
}

// Works from m_sources.Series, so LoadFrom must have run before. The list holds the series of its
// whole chart, or just the series itself when it has no chart, and is empty for null.
void TRGGraSerieEditorForm::fillSeriesCombo()
{
    CBSeries->clear();
    TChartSeries *shown = m_sources.Series;
    const TCustomChart *chart = shown ? shown->ParentChart() : nullptr;
    QList<TChartSeries *> list;
    if (chart)
        for (int i = 0; i < chart->SeriesCount(); ++i)
            list << chart->Series(i);
    else if (shown)
        list << shown;
    for (TChartSeries *series : list) {
        // Watching a listed series brings its release to seriesFreed, which takes the entry out
        // before its pointer can be picked.
        m_watch->Watch(series);
        CBSeries->addItem(QIcon(rgSeriesLegendPicture(*series)), rgSeriesItemText(series), rgSeriesItemData(series));
    }
}

static TChartSeries *currentComboSeries(const QComboBox *combo)
{
    return combo->currentIndex() < 0 ? nullptr : rgItemDataSeries(combo->currentData());
}

void TRGGraSerieEditorForm::CBSeriesChange()
{
    m_filling = true;
    // The guard resets the flag on each way out, including the early return for no series and an
    // exception from a fill step.
    const auto done = qScopeGuard([this] { m_filling = false; });
    // m_series and m_sources still belong to the former series at this point, so its pending
    // source is written there before either is replaced.
    applyPendingShowing();
    m_revertingTab = true;
    int remembered = PageSeries->currentIndex();
    // Going to the Format tab first means that hiding or deleting tabs below does not pull away
    // the current one. m_revertingTab keeps pageChanged from treating the move as the user leaving
    // a page.
    PageSeries->setCurrentWidget(TheTabSheet);
    m_revertingTab = false;

    TChartSeries *series = currentComboSeries(CBSeries);
    // Coming from ShowSeries the sources are loaded already; after a pick in the combo they still
    // belong to the former series and are loaded here.
    if (series != m_sources.Series)
        m_sources.LoadFrom(series);
    m_series = series;
    if (!series) {
        ImageSeries->setVisible(false);
        LabelSeriesClass->clear();
        // The embedded forms point at the former series, so they go as well when there is none to
        // show.
        freeEmbeddedForms();
        PageSeries->setVisible(false);
        return;
    }
    ImageSeries->setPixmap(rgSeriesLegendPicture(*series));
    LabelSeriesClass->setText(rgGallerySeriesDescription(series) + QStringLiteral(": ") + series->Name());
    ImageSeries->setVisible(true);
    PageSeries->setVisible(true);
    PageSeries->setTabVisible(PageSeries->indexOf(TabGeneral), ShowTabGeneral);
    PageSeries->setTabVisible(PageSeries->indexOf(TabMarks), ShowTabMarks);
    // "Source" shows again only once its style is detected.
    PageSeries->setTabVisible(PageSeries->indexOf(TabDataSource), false);

    // The forms of the former series must be gone before new ones are made: addPointerTab adds no
    // tab while an earlier extra one is alive.
    freeEmbeddedForms();
    createSeriesForm();
    fillGeneral();
    fillMarks();
    fillSource();
    PageSeries->setTabVisible(PageSeries->indexOf(TabDataSource), true);
    m_revertingTab = true;
    // The index is checked again because extra tabs may have come or gone since it was taken. If
    // it was 2 for "Marques" and ShowTabMarks is now false, the page falls back to "Format"; it
    // does the same when the index now means "Source".
    remembered = remembered >= 0 && remembered < PageSeries->count() && PageSeries->isTabVisible(remembered) &&
                         PageSeries->widget(remembered) != TabDataSource
                     ? remembered
                     : PageSeries->indexOf(TheTabSheet);
    PageSeries->setCurrentIndex(remembered);
    m_lastPage = remembered;
    m_revertingTab = false;
}

// The series names its editor class and the form registry supplies it. With no class registered,
// or one that does not make a TRGGraTypeEditorForm, the Format tab stays empty and the rest of the
// page works as usual.
void TRGGraSerieEditorForm::createSeriesForm()
{
    const TKDFormClass *formClass = kdFindFormClass(m_series->EditorClassName());
    if (!formClass)
        return;
    TForm *made = formClass->create(this, Variant(), TKDInteropDestinationSwapper::Current);
    auto *form = qobject_cast<TRGGraTypeEditorForm *>(made);
    if (!form) {
        delete made;
        return;
    }
    form->SetTag(m_series);
    embedForm(form, TheTabSheet);
}

void TRGGraSerieEditorForm::embedForm(TRGGraTypeEditorForm *form, QWidget *tab)
{
    // The Tag of a form may be a pointer object instead of the series, as in addPointerTab, so the
    // series is handed over separately.
    form->EditorSeries = m_series;
    // This has to be set before show(), because a form asks for its pointer tab when it is shown.
    form->OnAddPointerTab = [this](int pageIndex, const QString &caption, TSeriesPointer *pointer) {
        addPointerTab(pageIndex, caption, pointer);
    };
    // setParent with Qt::Widget turns the window into a child of the tab and also hides it, hence
    // the show() at the end.
    form->setParent(tab, Qt::Widget);
    form->adjustSize();
    // The form is centred across and sits at most 8 pixels down. In a 400 by 300 tab, a 300 by 200
    // form goes to 50, 8; a form larger than the tab goes to 0, 0 so that its top left corner
    // stays in view.
    const int left = std::max(0, (tab->width() - form->width()) / 2);
    const int top = std::max(0, std::min(8, (tab->height() - form->height()) / 2));
    form->move(left, top);
    m_forms << form;
    form->show();
}

void TRGGraSerieEditorForm::addPointerTab(int pageIndex, const QString &caption, TSeriesPointer *pointer)
{
    // A form shown again asks again: one tab is enough.
    for (const auto &tab : m_extraTabs)
        if (tab)
            return;
    auto *sheet = new QWidget(PageSeries);
    m_extraTabs << sheet;
    // Inserting a tab can shift the current index. Under m_revertingTab, pageChanged ignores that
    // instead of checking whether the Source page may be left.
    m_revertingTab = true;
    PageSeries->insertTab(pageIndex, sheet, caption);
    m_revertingTab = false;
    const TKDFormClass *formClass = kdFindFormClass(QStringLiteral("TRGGraSeriesPointerEditorForm"));
    TForm *made = formClass ? formClass->create(this, Variant(), TKDInteropDestinationSwapper::Current) : nullptr;
    auto *form = qobject_cast<TRGGraTypeEditorForm *>(made);
    if (!form) {
        delete made;
        return;
    }
    // This form edits the pointer, not the series, so the pointer is its Tag.
    form->SetTag(pointer);
    embedForm(form, sheet);
}

// Deletes the embedded forms first and the extra tabs after them. Both lists hold guarded
// pointers, so an object already deleted elsewhere reads as null and the delete does nothing.
// Removing tabs can change the current index, hence m_revertingTab.
void TRGGraSerieEditorForm::freeEmbeddedForms()
{
    for (const auto &form : m_forms)
        delete form.data();
    m_forms.clear();
    m_revertingTab = true;
    for (const auto &tab : m_extraTabs)
        delete tab.data();
    m_revertingTab = false;
    m_extraTabs.clear();
}

// The parent tells the form of the series type from the pointer form, which sits on an extra tab.
// The result is null when the series has no editor form.
TRGGraTypeEditorForm *TRGGraSerieEditorForm::FormatForm() const
{
    for (const auto &form : m_forms)
        if (form && form->parentWidget() == TheTabSheet)
            return form;
    return nullptr;
}

// --- "Général" and "Marques" -------------------------------------------------

void TRGGraSerieEditorForm::fillGeneral()
{
    CBShowInLegend->setChecked(m_series->ShowInLegend());
    EValueFormat->setText(typedFormat(m_series->ValueFormat()));
    EPercentFormat->setText(typedFormat(m_series->PercentFormat()));
    // A disabled axis group keeps the choice it shows and does not follow the series.
    if (RGHorizAxis->isEnabled())
        RGHorizAxis->SetItemIndex(int(m_series->HorizAxis()));
    if (RGVertAxis->isEnabled())
        RGVertAxis->SetItemIndex(int(m_series->VertAxis()));
    CBXDateTime->setChecked(m_series->XValues()->DateTime());
    CBYDateTime->setChecked(m_series->YValues()->DateTime());
    // A cursor that is not in the list gives -1 and leaves the combo without a selection, which
    // the change handler would ignore in any case.
    CBCursor->setCurrentIndex(CBCursor->findData(m_series->Cursor()));
    cbCurrency->setCurrentIndex(int(GetSeriesCurrency(m_series)));
}

void TRGGraSerieEditorForm::fillMarks()
{
    const TSeriesMarks *marks = m_series->Marks();
    RGMarkStyle->SetItemIndex(int(marks->Style()));
    CBMarksVisible->setChecked(marks->Visible());
    SEArrowLength->setText(QString::number(marks->ArrowLength()));
    CBTransparent->setChecked(marks->Transparent());
    CBClipMarks->setChecked(marks->Clip());
}

// --- "Source" --------------------------------------------------------------------

TTeeDataSourceStyle TRGGraSerieEditorForm::DetectDataSourceStyle(const TChartSeries *Series)
{
    // The order of the tests decides. A function series has points too, the computed ones, so its
    // links and function are looked at before the number of points.
    if (!Series)
        return dsStyle_NoData;
    // The only data sources a chart series has are other series.
    if (!Series->DataSources().isEmpty() || Series->FunctionType())
        return dsStyle_Function;
    if (GetSeriesSourceType(Series) == dsStyle_RGSource)
        return dsStyle_RGSource;
    // Points with no other trace of a source count as random values: 8 points give dsStyle_Random,
    // none give dsStyle_NoData.
    return Series->Count() > 0 ? dsStyle_Random : dsStyle_NoData;
}

void TRGGraSerieEditorForm::fillSource()
{
    const TTeeDataSourceStyle style = DetectDataSourceStyle(m_series);
    // Runs with m_filling set by CBSeriesChange, so the new index does not start
    // CBDataSourcestyleChange, which can clear the series.
    CBDataSourcestyle->setCurrentIndex(int(style));
    if (style == dsStyle_Function) {
        fillFunctions();
        DataPages->setCurrentIndex(pageFunction);
    } else if (style == dsStyle_RGSource) {
        buildReportSourcePage();
        DataPages->setCurrentIndex(pageReport);
    } else {
        DataPages->setCurrentIndex(pageNone);
    }
}

// Reacts to a style the user picks. No data and random values act on the series at once. The
// function and report styles prepare their page, and the links or fields chosen there wait for
// ApplyChanges.
void TRGGraSerieEditorForm::CBDataSourcestyleChange()
{
    const auto style = TTeeDataSourceStyle(CBDataSourcestyle->currentIndex());
    switch (style) {
    case dsStyle_NoData:
        m_sources.Clear();
        m_series->ClearDataSources();
        SetSeriesSourceType(m_series, dsStyle_NoData);
        m_series->Clear();
        DataPages->setCurrentIndex(pageNone);
        break;
    case dsStyle_Random:
        m_sources.Clear();
        rgFillSeriesWithSampleValues(m_series);
        DataPages->setCurrentIndex(pageNone);
        break;
    case dsStyle_Function:
        // The change handler runs with m_filling false, so the flag is raised by hand here;
        // refilling CBFunctions would otherwise count as the user choosing a function.
        m_filling = true;
        fillFunctions();
        m_filling = false;
        SetSeriesSourceType(m_series, dsStyle_Function);
        DataPages->setCurrentIndex(pageFunction);
        break;
    case dsStyle_RGSource:
        m_filling = true;
        buildReportSourcePage();
        m_filling = false;
        DataPages->setCurrentIndex(pageReport);
        break;
    }
    // Choices made under the former style are dropped, so a page that was just opened has nothing
    // to apply until the user changes something on it.
    m_functionChanged = false;
    m_rgSourceChanged = false;
}

void TRGGraSerieEditorForm::fillFunctions()
{
    CBFunctions->clear();
    QList<QPair<QString, const TClass *>> types;
    for (const TTeeSeriesType &type : TeeSeriesTypes()) {
        // The registry also lists chart types. Entries with a series class are passed over, which
        // leaves those that stand for a function alone.
        if (type.SeriesClass || !type.FunctionClass)
            continue;
        // A function class registered more than once is offered once, under the first description
        // met.
        if (std::none_of(types.begin(), types.end(), [&](const auto &t) { return t.second == type.FunctionClass; }))
            types.append({type.Description, type.FunctionClass});
    }
    std::sort(types.begin(), types.end(),
              [](const auto &a, const auto &b) { return QString::localeAwareCompare(a.first, b.first) < 0; });
    // The class pointer is kept as a number in the item data. The 0 of "Copier" reads back as a
    // null class, and applyFunction takes that as no function.
    CBFunctions->addItem(QStringLiteral("Copier"), QVariant::fromValue(quintptr(0)));
    for (const auto &type : types)
        CBFunctions->addItem(type.first, QVariant::fromValue(quintptr(type.second)));

    LBAvailSeries->clear();
    LBSelectedSeries->clear();
    QList<TChartSeries *> candidates;
    const auto offer = [&](TChartSeries *series) {
        if (series && series != m_series && !candidates.contains(series))
            candidates << series;
    };
    // Two places are searched: the components of the chart's owner, which can include series of
    // other charts, and then the chart itself. offer drops the edited series and those already
    // found.
    if (TComponent *owner = GetSeriesChartOwner(m_series))
        for (int i = 0; i < owner->ComponentCount(); ++i)
            offer(dynamic_cast<TChartSeries *>(owner->Components(i)));
    if (const TCustomChart *chart = m_series->ParentChart())
        for (int i = 0; i < chart->SeriesCount(); ++i)
            offer(chart->Series(i));
    for (TChartSeries *series : candidates) {
        if (m_series->DataSources().contains(series))
            continue;
        QString text = rgSeriesItemText(series);
        // A series with another owner gets that owner's name in front, as in "Form2.Series1",
        // since names can repeat from one owner to the next.
        if (series->Owner() && series->Owner() != m_series->Owner())
            text = series->Owner()->Name() + QLatin1Char('.') + text;
        auto *item = new QListWidgetItem(text, LBAvailSeries);
        item->setData(Qt::UserRole, rgSeriesItemData(series));
    }
    for (TChartSeries *series : m_series->DataSources()) {
        auto *item = new QListWidgetItem(rgSeriesItemText(series), LBSelectedSeries);
        item->setData(Qt::UserRole, rgSeriesItemData(series));
    }
    const TTeeFunction *function = m_series->FunctionType();
    const int current =
        function ? CBFunctions->findData(QVariant::fromValue(quintptr(function->ClassType()))) : 0;
    // findData gives -1 for a class that is not listed; raising it to 0 keeps an entry selected.
    CBFunctions->setCurrentIndex(std::max(0, current));
    BEditFunction->setEnabled(CBFunctions->currentIndex() > 0);
    enableMoveButtons();
}

void TRGGraSerieEditorForm::enableMoveButtons()
{
    BRightOne->setEnabled(LBAvailSeries->count() > 0);
    BRightAll->setEnabled(LBAvailSeries->count() > 0);
    BLeftOne->setEnabled(LBSelectedSeries->count() > 0);
    BLeftAll->setEnabled(LBSelectedSeries->count() > 0);
}

// Moves entries between the two lists without touching the series: the links are rebuilt from
// LBSelectedSeries when applyFunction runs.
void TRGGraSerieEditorForm::moveItems(QListWidget *source, QListWidget *dest, bool all)
{
    all ? rgMoveAllItems(source, dest) : rgMoveSelectedItems(source, dest);
    m_functionChanged = true;
    enableMoveButtons();
}

// Makes the links and the function of the series match the controls. It may throw;
// m_functionChanged is then still set, and the caller decides whether the choice stays pending or
// is dropped.
void TRGGraSerieEditorForm::applyFunction()
{
    if (!m_series)
        return;
    // Collected in list order, which becomes the order of the links.
    QList<TChartSeries *> selected;
    for (int i = 0; i < LBSelectedSeries->count(); ++i)
        selected << itemSeries(LBSelectedSeries, i);
    // The chart refuses a circular link: the former sources come back.
    const QList<TChartSeries *> former = m_series->DataSources();
    // The links are rebuilt from nothing rather than compared, so former has to be a copy taken
    // before they are cleared.
    m_series->ClearDataSources();
    try {
        for (TChartSeries *series : selected)
            m_series->AddDataSource(series);
    } catch (...) {
        // Some of the new links may have been accepted before the refusal, so they are cleared
        // before the former ones return. The exception goes on to the caller, and the function
        // type has not been touched yet.
        m_series->ClearDataSources();
        for (TChartSeries *series : former)
            m_series->AddDataSource(series);
        throw;
    }
    const auto *type = reinterpret_cast<const TClass *>(CBFunctions->currentData().value<quintptr>());
    TTeeFunction *function = m_series->FunctionType();
    if (!type) {
        m_series->SetFunctionType(nullptr);
    } else if (function && function->ClassType() == type) {
        // With the class unchanged the existing function object stays, and with it the period the
        // user gave it; a new object would lose that.
        m_series->CheckDataSource();
    } else if (auto *made = dynamic_cast<TTeeFunction *>(type->Create(m_series->Owner()))) {
        m_series->SetFunctionType(made);
    }
    m_functionChanged = false;
}

// Pending choices are applied first, because the function object whose period is edited may exist
// only after applyFunction. If that fails, the error is shown and no dialog opens.
void TRGGraSerieEditorForm::BEditFunctionClick()
{
    try {
        if (m_functionChanged)
            applyFunction();
    } catch (...) {
        kdHandleException(this);
        return;
    }
    // Null after "Copier", which leaves the series without a function.
    TTeeFunction *function = m_series ? m_series->FunctionType() : nullptr;
    if (!function)
        return;
    TRGGraPeriodEditorForm dialog;
    dialog.Period = function->Period();
    if (dialog.ShowModal() == mrOk)
        function->SetPeriod(dialog.Period);
}

// --- the report source ---------------------------------------------------------

void TRGGraSerieEditorForm::clearValueRows()
{
    // Deleting a widget also takes it out of the grid layout, so the rows are free for the next
    // series, which may have another number of values.
    qDeleteAll(ValueLabels);
    qDeleteAll(ValueButtons);
    ValueLabels.clear();
    ValueButtons.clear();
}

void TRGGraSerieEditorForm::buildReportSourcePage()
{
    // Reloading from the series discards choices that were not applied, so the page starts from
    // what the series really holds.
    m_sources.LoadFrom(m_series);
    const bool pie = m_series && m_series->AsPie();
    // A pie cannot be made iterative here: the box is cleared and locked. Other series get it
    // back, as the same controls serve one series after another.
    if (pie) {
        cbIterativeSerie->setChecked(false);
        cbIterativeSerie->setEnabled(false);
        setIterativeLabels(false);
        bIterativeSerie->setEnabled(false);
    } else {
        cbIterativeSerie->setEnabled(true);
        cbIterativeSerie->setChecked(m_sources.IterativeSerie);
        setIterativeLabels(m_sources.IterativeSerie);
    }

    clearValueRows();
    // The cast relies on buildSourceTab having given ReportPage a grid layout.
    auto *grid = static_cast<QGridLayout *>(ReportPage->layout());
    const int rowHeight = BSelect->sizeHint().height() + 4;
    // Index i ties things together: the entry in m_sources.Values, the value from GetSeriesValue,
    // the row i + 1 and the number passed to SelectValueSource. Value 0 goes in row 1 with the
    // button "BSelect0".
    for (int i = 0; i < int(m_sources.Values.size()); ++i) {
        const TRGSeriesValue *source = GetSeriesValue(m_series, i);
        auto *label = new QLabel(source->Name() + QLatin1Char(':'), ReportPage);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A value without a name gets no caption, but its button is still there.
        label->setVisible(!source->Name().isEmpty());
        label->setMinimumHeight(rowHeight);
        auto *button = new QPushButton(BSelect->text(), ReportPage);
        button->setObjectName(QStringLiteral("BSelect%1").arg(i));
        button->setProperty("Tag", i);
        connect(button, &QPushButton::clicked, this, [this, i] { SelectValueSource(i); });
        grid->addWidget(label, i + 1, 0);
        grid->addWidget(button, i + 1, 1);
        ValueLabels << label;
        ValueButtons << button;
    }
}

// The title field is looked for inside the base iteration, so its button waits for one. With
// enabled true and ISName empty, the base button works, the title button does not, and the labels
// read "(Aucune)" and "(Aucun)".
void TRGGraSerieEditorForm::setIterativeLabels(bool enabled)
{
    bIterativeSerie->setEnabled(enabled);
    lIterativeSerie->setEnabled(enabled);
    bTitleIterativeSerie->setEnabled(enabled && !m_sources.ISName.isEmpty());
    lTitleIterativeSerie->setEnabled(enabled && !m_sources.ISName.isEmpty());
    lIterativeSerie->setText(enabled && !m_sources.ISName.isEmpty() ? m_sources.ISName : noIteration);
    lTitleIterativeSerie->setText(enabled && !m_sources.ISFName.isEmpty() ? m_sources.ISFName : noTitleField);
}

void TRGGraSerieEditorForm::cbIterativeSerieClick()
{
    if (!m_series)
        return;
    // The value sources are cleared whichever way the box goes, so the user has to choose them
    // again after a switch.
    m_sources.ClearValues();
    m_rgSourceChanged = true;
    // Ticking is only noted in m_sources and waits for ApplyChanges, while unticking clears the
    // iterative settings of the series at once, below, and then the copy in m_sources.
    if (cbIterativeSerie->isChecked()) {
        m_sources.IterativeSerie = true;
        setIterativeLabels(true);
        return;
    }
    SetSeriesIterativeSettings(m_series, false, QString(), QString(), QString(), rgdtNone, QString(), QString(),
                               QString());
    m_sources.ClearIterativeSettings();
    setIterativeLabels(false);
}

void TRGGraSerieEditorForm::bIterativeSerieClick()
{
    TRGInterfaceDesigning *design = rgSeriesDesignInterface(m_series);
    if (!design)
        return;
    // The choice starts from the iteration that contains the chart, or from an empty one when the
    // chart is in none. Cancelling leaves m_sources as it was.
    TRGInterfaceIteration iteration = chartIterationStart(m_series);
    if (!design->ChooseIteration(iteration))
        return;
    m_sources.IterativeSerie = true;
    m_sources.ISAlias = iteration.IterationAlias;
    m_sources.ISDescription = iteration.Description;
    m_sources.ISName = iteration.IterationName;
    // The title field was chosen within the former base iteration, so it is reset together with
    // it.
    m_sources.ISFDataType = rgdtNone;
    m_sources.ISFDescription.clear();
    m_sources.ISFIterationPath.clear();
    m_sources.ISFName.clear();
    setIterativeLabels(true);
    m_rgSourceChanged = true;
}

void TRGGraSerieEditorForm::bTitleIterativeSerieClick()
{
    TRGInterfaceDesigning *design = rgSeriesDesignInterface(m_series);
    if (!design)
        return;
    // The choice is repeated until the field is alphanumeric or the user cancels: a numeric field
    // brings the warning and then the chooser again. Each turn starts with a fresh field, so a
    // refused one leaves nothing behind.
    for (;;) {
        TRGInterfaceIteration iteration;
        iteration.IterationAlias = m_sources.ISAlias;
        iteration.Description = m_sources.ISDescription;
        iteration.IterationName = m_sources.ISName;
        TRGInterfaceField field;
        field.FieldKind = titleFieldKind;
        if (!design->ChooseFieldInIteration(iteration, field))
            return;
        design->FindFieldInIteration(iteration, field, false);
        if (field.DataType != rgdtAlphanumeric) {
            rgUserInterface().ShowMessage(titleNotAlpha, QString(), TRGMessageKind::Warning);
            continue;
        }
        m_sources.ISFDataType = field.DataType;
        m_sources.ISFDescription = field.Description;
        m_sources.ISFIterationPath = field.IterationPath;
        m_sources.ISFName = field.Name;
        lTitleIterativeSerie->setText(field.Name);
        m_rgSourceChanged = true;
        return;
    }
}

// Edits one source in a modal dialog: the labels for a negative Index, otherwise the value of that
// number. An Index past the last value is ignored. An iterative series needs its base iteration
// first, or the dialog is not opened.
void TRGGraSerieEditorForm::SelectValueSource(int Index)
{
    if (!m_series || Index >= int(m_sources.Values.size()))
        return;
    if (m_sources.IterativeSerie && m_sources.ISName.isEmpty()) {
        rgUserInterface().ShowMessage(iterativeWithoutBase, QString(), TRGMessageKind::Warning);
        return;
    }
    // This is a reference, so the assignments after the dialog go straight into m_sources, from
    // where ApplyChanges takes them to the series.
    TChartEditSource &source = Index < 0 ? m_sources.Labels : m_sources.Values[size_t(Index)];
    TRGGraSeriesvalueEditorForm editor;
    editor.Series = m_series;
    editor.ValueType = source.ValueType;
    editor.Iteration.IterationAlias = source.IterationAlias;
    editor.Iteration.Description = source.IterationDescription;
    editor.Iteration.IterationName = source.IterationName;
    editor.ChildIteration = source.ChildIteration;
    editor.Field.DataType = source.FieldDataType;
    editor.Field.Description = source.FieldDescription;
    editor.Field.IterationPath = source.FieldIterationPath;
    editor.Field.Name = source.FieldName;
    editor.FieldList = source.FieldList;
    editor.Iterative = m_sources.IterativeSerie;
    editor.BaseIteration.IterationAlias = m_sources.ISAlias;
    editor.BaseIteration.Description = m_sources.ISDescription;
    editor.BaseIteration.IterationName = m_sources.ISName;
    editor.LabelMode = Index < 0;
    // With exactly two values, 1 - Index is the other one: 1 for 0 and 0 for 1. If it already
    // takes a field from an iteration, that iteration is passed on as a starting point and nesting
    // is allowed.
    if (Index >= 0 && Index < 2 && m_sources.Values.size() == 2) {
        const TChartEditSource &other = m_sources.Values[size_t(1 - Index)];
        if (other.ValueType == rgvtIteratField) {
            editor.NestedStart.IterationAlias = other.IterationAlias;
            editor.NestedStart.Description = other.IterationDescription;
            editor.NestedStart.IterationName = other.IterationName;
            editor.NestingAllowed = true;
        }
    }
    if (editor.ShowModal() != mrOk)
        return;
    m_rgSourceChanged = true;
    source.ValueType = editor.ValueType;
    source.IterationAlias = editor.Iteration.IterationAlias;
    source.IterationDescription = editor.Iteration.Description;
    source.IterationName = editor.Iteration.IterationName.toUpper();
    // The child iteration flag is kept false for the two types named here, whatever the dialog
    // returned.
    source.ChildIteration =
        editor.ValueType == rgvtNone || editor.ValueType == rgvtCalTotField ? false : editor.ChildIteration;
    source.FieldDataType = editor.Field.DataType;
    source.FieldDescription = editor.Field.Description;
    source.FieldIterationPath = editor.Field.IterationPath;
    source.FieldName = editor.Field.Name;
    source.CalTotField = editor.ChosenField();
}

// --- applying the pending source -------------------------------------------------

void TRGGraSerieEditorForm::ApplyChanges()
{
    if (!m_series)
        return;
    // A changed report source goes first and also settles the function flag. The flags are cleared
    // after Apply returns, so an exception leaves the change pending.
    if (m_rgSourceChanged) {
        m_sources.Apply(TTeeDataSourceStyle(CBDataSourcestyle->currentIndex()));
        m_rgSourceChanged = false;
        m_functionChanged = false;
    } else if (m_functionChanged) {
        applyFunction();
    }
}

// For the cases where the page moves on regardless: another series is shown or the form closes. On
// failure the flags are dropped, since what could not be applied would otherwise be tried on the
// next series.
void TRGGraSerieEditorForm::applyPendingShowing()
{
    try {
        ApplyChanges();
    } catch (...) {
        m_rgSourceChanged = false;
        m_functionChanged = false;
        kdHandleException(this);
    }
}

// Only the Source page can hold the user back; for other indexes, including -1, the answer is true
// at once. Pending changes are applied as part of asking.
bool TRGGraSerieEditorForm::pageMayBeLeft(int index)
{
    if (PageSeries->widget(index) != TabDataSource)
        return true;
    if (!HasPendingChanges())
        return m_series != nullptr;
    try {
        ApplyChanges();
    } catch (...) {
        // Unlike applyPendingShowing, this keeps the flags set, so the user stays on the Source
        // page and can correct the choice that was refused.
        kdHandleException(this);
        return false;
    }
    return true;
}

// Asks the same question about the current page without a switch of tabs, and likewise applies
// what is pending there.
bool TRGGraSerieEditorForm::PageSeriesChanging()
{
    return pageMayBeLeft(PageSeries->currentIndex());
}

// The tab has already changed, so the page being left is the one remembered in m_lastPage. Going
// from "Source" at index 3 to index 2 checks page 3, and a refusal brings index 3 back.
void TRGGraSerieEditorForm::pageChanged(int index)
{
    if (m_revertingTab)
        return;
    const int previous = m_lastPage;
    m_lastPage = index;
    if (!pageMayBeLeft(previous)) {
        // Going back emits currentChanged again; the flag makes that nested call return at the top
        // instead of checking once more.
        m_revertingTab = true;
        PageSeries->setCurrentIndex(previous);
        m_lastPage = previous;
        m_revertingTab = false;
    }
}

void TRGGraSerieEditorForm::focusChanged(QWidget *old, QWidget *now)
{
    // Goes on when the focus moves from inside the tabs to a control outside them. A null widget
    // means that the focus came from, or went to, nowhere in the application, which does not count
    // as leaving.
    if (!old || !now || !PageSeries->isAncestorOf(old) || PageSeries->isAncestorOf(now))
        return;
    // A dialog the page opened takes the focus for a while: not a leave.
    if (now->window() != window())
        return;
    try {
        ApplyChanges();
    } catch (...) {
        // The flags stay set after a failure, so the change is tried again the next time the user
        // leaves.
        kdHandleException(this);
    }
}

// A pending source that cannot be applied is reported and dropped, and does not by itself keep the
// form open; the answer is left to TRGForm.
bool TRGGraSerieEditorForm::CloseQuery()
{
    applyPendingShowing();
    return TRGForm::CloseQuery();
}

void TRGGraSerieEditorForm::seriesFreed(TComponent *component)
{
    // The object is on its way out, so it is searched for by address in the combo and the lists,
    // without reading anything from it.
    const QVariant freed = QVariant::fromValue<void *>(component);
    const int index = CBSeries->findData(freed);
    // The rows are walked from last to first because taking one out shifts those after it.
    // takeItem hands the item over to the caller, hence the delete.
    for (QListWidget *list : {LBAvailSeries, LBSelectedSeries})
        for (int i = list->count() - 1; i >= 0; --i)
            if (list->item(i)->data(Qt::UserRole) == freed)
                delete list->takeItem(i);
    if (component == static_cast<TComponent *>(m_sources.Series) || component == static_cast<TComponent *>(m_series)) {
        // Nothing pending can go to a series that is gone.
        m_rgSourceChanged = false;
        m_functionChanged = false;
        // Null before CBSeriesChange runs, so that its applyPendingShowing finds no series to
        // write to.
        m_series = nullptr;
        m_sources.LoadFrom(nullptr);
        if (index >= 0)
            CBSeries->removeItem(index);
        // Removing the current entry makes the combo select a neighbour. Setting -1 leads
        // CBSeriesChange to hide the tabs and free the forms instead of showing a series nobody
        // picked.
        CBSeries->setCurrentIndex(-1);
        CBSeriesChange();
        return;
    }
    // Another series of the chart has gone: its entry is removed and the series on display stays
    // as it is, since code changing the combo does not emit activated.
    if (index >= 0)
        CBSeries->removeItem(index);
}
