/*
 * Shows a gallery of chart types, one tab per gallery page, from which the user picks one. The
 * first show registers the report types, adds their missing tabs and fills page 0; a later tab
 * change rebuilds the panel through FillPage. Picking a chart in the panel ends the form with
 * mrOk. m_creating mutes TabChange while tabs are being added.
 */
#include "TRGGraGaleryEditorForm.h"

#include "RGChartPageControls.h"
#include "RGNamedWidget.h"
#include "TTeeGalleryPanel.h"
#include "TTeeTabControl.h"
#include "kordan/controls/kdButton.h"
#include "reportg/charts/model/ChartSeriesRegistry.h"
#include "reportg/charts/report/RGReportSeriesTypes.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const QString functionsPage = QStringLiteral("Fonctions");

} // namespace

TRGGraGaleryEditorForm::TRGGraGaleryEditorForm(QWidget *parent) : TRGForm(parent)
{
    m_creating = true;
    setObjectName(QStringLiteral("RGGraGaleryEditorForm"));
    setWindowTitle(QStringLiteral("Gallerie"));
    SetKeyPreview(true);
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);

    TabControl = rgNamed(new TTeeTabControl(this), "TabControl");
    TabControl->addTab(QStringLiteral("Standard"));
    TabControl->addTab(functionsPage);
    TabControl->setCurrentIndex(0);
    layout->addWidget(TabControl);
    GalleryPanel = rgNamed(new TTeeGalleryPanel(this), "GalleryPanel");
    GalleryPanel->OnSelectedChart = [this](QObject *) { SetModalResult(mrOk); };
    layout->addWidget(GalleryPanel, 1);

    P1 = rgNamed(new QWidget(this), "P1");
    auto *bottom = new QHBoxLayout(P1);
    bottom->setContentsMargins(0, 0, 0, 0);
    CB3D = rgNamed(new QCheckBox(QStringLiteral("&3D"), P1), "CB3D");
    CB3D->setChecked(true);
    bottom->addWidget(CB3D);
    bottom->addLayout(rgModalOkCancelButtons(P1, BOk, BCancel));
    layout->addWidget(P1);

    connect(TabControl, &QTabBar::currentChanged, this, [this] { TabChange(); });
    connect(CB3D, &QCheckBox::clicked, this, [this](bool on) { GalleryPanel->Set3D(on); });
    m_creating = false;
}

TRGGraGaleryEditorForm::~TRGGraGaleryEditorForm() = default;

// Runs backwards because removing a tab shifts the ones after it. With AllowFunctions cleared,
// DoShow adds no tab for a function type and isTypeOnPage rejects such types.
void TRGGraGaleryEditorForm::RemoveFunctions()
{
    for (int i = TabControl->count() - 1; i >= 0; --i)
        if (TabControl->tabText(i) == functionsPage)
            TabControl->removeTab(i);
    AllowFunctions = false;
}

bool TRGGraGaleryEditorForm::isTypeOnPage(const TTeeSeriesType &type, const QString &page) const
{
    return type.GalleryPage == page && (AllowFunctions || !type.FunctionClass);
}

void TRGGraGaleryEditorForm::DoShow()
{
    TRGForm::DoShow();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    BOk->setFocus();
    // An empty panel marks the first show; when charts are already there, they and the tabs are
    // kept.
    if (GalleryPanel->Charts().isEmpty()) {
        rgRegisterReportSeriesTypes();
        for (const TTeeSeriesType &type : TeeSeriesTypes()) {
            if (type.GallerySeries < 1 || (!AllowFunctions && type.FunctionClass))
                continue;
            // Several types can share a page, so a tab is added only if no existing caption
            // matches, which also covers the tabs made in the constructor.
            bool known = false;
            for (int i = 0; i < TabControl->count() && !known; ++i)
                known = TabControl->tabText(i) == type.GalleryPage;
            if (!known) {
                m_creating = true;
                TabControl->addTab(type.GalleryPage);
                m_creating = false;
            }
        }
        FillPage(0);
    }
    GalleryPanel->FindSelected();
}

void TRGGraGaleryEditorForm::TabChange()
{
    if (m_creating)
        return;
    FillPage(TabControl->currentIndex());
    GalleryPanel->FindSelected();
}

void TRGGraGaleryEditorForm::FillPage(int TabIndex)
{
    GalleryPanel->FreeCharts();
    const QString page = TabControl->tabText(TabIndex);
    GalleryPanel->Rows = 3;
    GalleryPanel->Cols = 4;
    int count = 0;
    // Counts with the same test as the creation loop below, so the grid has a cell for each chart
    // made there.
    for (const TTeeSeriesType &type : TeeSeriesTypes())
        if (isTypeOnPage(type, page))
            ++count;
    // Twelve cells is the minimum. Beyond that the rows are rounded up: 14 types give 3 + 1 = 4
    // rows, 16 give exactly 4.
    if (count > GalleryPanel->Rows * GalleryPanel->Cols)
        GalleryPanel->Rows = count / 4 + (count % 4 != 0 ? 1 : 0);
    GalleryPanel->ResizeCharts();
    GalleryPanel->Set3D(CB3D->isChecked());
    int index = 0;
    for (const TTeeSeriesType &type : TeeSeriesTypes())
        if (isTypeOnPage(type, page))
            GalleryPanel->CreateChart(type, index++);
}

void TRGGraGaleryEditorForm::KeyDown(Word &Key, TShiftState Shift)
{
    TRGForm::KeyDown(Key, Shift);
    // The base class goes first and may consume the key by zeroing it. A key that moves the
    // selection is zeroed too, so it is not handled again.
    if (Key && GalleryPanel->MoveSelection(Key))
        Key = 0;
}
