/*
 * Shows one area series and writes each change to it at once. TakeEditedObject accepts or refuses
 * the object handed in, FillControls copies the accepted series into the controls, and the
 * handlers carry the user's changes back. The handlers test EditedSeries, as the controls exist
 * before a series is taken; FillControls and the colour helpers do not test it and need one.
 * applyColorRule is the single place where swatch and colour button are brought up to date.
 */
#include "TRGGraAreaSeriesEditorForm.h"

#include "RGNamedWidget.h"
#include "TRGColorSwatch.h"
#include "TRGRadioGroup.h"
#include "reportg/charts/model/TAreaSeries.h"
#include "reportg/charts/render/ChartQtStyles.h"
#include "reportg/model/base/IRGReportUserInterface.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace {

// In TBrushStyle order.
const char *const areaBrushNames[] = {"Solid", "Effacer", "Horizontal", "Vertical", "Diagonal", "B.Diagonal",
                                      "Croisé", "Diag.Cross"};

} // namespace

TRGGraAreaSeriesEditorForm::TRGGraAreaSeriesEditorForm(QWidget *parent) : TRGGraTypeEditorForm(parent)
{
    setObjectName(QStringLiteral("RGGraAreaSeriesEditorForm"));
    auto *layout = new QFormLayout(this);
    RGMultiArea = rgNamed(new TRGRadioGroup(this, QStringLiteral("Aires Multiples:"),
                                            {QStringLiteral("Normal"), QStringLiteral("Cumul"),
                                             QStringLiteral("Cumul 100%")}),
                          "RGMultiArea");
    layout->addRow(RGMultiArea);
    CBColorEach = rgNamed(new QCheckBox(QStringLiteral("Colorer chaque Point"), this), "CBColorEach");
    layout->addRow(CBColorEach);
    auto *colour = new QHBoxLayout;
    SHAreaColor = rgNamed(new TRGColorSwatch(this), "SHAreaColor");
    BAreaColor = rgNamed(new QPushButton(QStringLiteral("&Couleur..."), this), "BAreaColor");
    colour->addWidget(SHAreaColor);
    colour->addWidget(BAreaColor);
    layout->addRow(colour);
    CBAreaBrush = rgNamed(new QComboBox(this), "CBAreaBrush");
    for (const char *name : areaBrushNames)
        CBAreaBrush->addItem(QString::fromUtf8(name));
    layout->addRow(QStringLiteral("&Motif:"), CBAreaBrush);
    CBStairs = rgNamed(new QCheckBox(QStringLiteral("Escalier"), this), "CBStairs");
    CBInvStairs = rgNamed(new QCheckBox(QStringLiteral("Inversé"), this), "CBInvStairs");
    layout->addRow(CBStairs, CBInvStairs);
    BAreaLinesPen = rgNamed(new QPushButton(QStringLiteral("&Lignes..."), this), "BAreaLinesPen");
    BAreaLinePen = rgNamed(new QPushButton(QStringLiteral("&Bordure..."), this), "BAreaLinePen");
    layout->addRow(BAreaLinesPen, BAreaLinePen);

    // Item order is the order of TMultiArea, so the third item, "Cumul 100%", is stored as
    // TMultiArea(2). Without a chosen item the index is negative and nothing is stored.
    RGMultiArea->OnClick = [this] {
        if (EditedSeries && RGMultiArea->ItemIndex() >= 0)
            EditedSeries->SetMultiArea(TMultiArea(RGMultiArea->ItemIndex()));
    };
    connect(CBColorEach, &QCheckBox::toggled, this, [this](bool on) {
        if (!EditedSeries)
            return;
        EditedSeries->SetColorEachPoint(on);
        applyColorRule();
    });
    SHAreaColor->OnClick = [this] { BAreaColorClick(); };
    connect(BAreaColor, &QPushButton::clicked, this, [this] { BAreaColorClick(); });
    // The index is cast straight to TBrushStyle, so areaBrushNames must keep that order; a combo
    // box without a current item reports -1, which is ignored.
    connect(CBAreaBrush, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (EditedSeries && index >= 0)
            EditedSeries->SetAreaBrush(TBrushStyle(index));
    });
    connect(CBStairs, &QCheckBox::toggled, this, [this](bool on) {
        if (!EditedSeries)
            return;
        EditedSeries->SetStairs(on);
        CBInvStairs->setEnabled(on);
    });
    connect(CBInvStairs, &QCheckBox::toggled, this, [this](bool on) {
        if (EditedSeries)
            EditedSeries->SetInvertedStairs(on);
    });
    connect(BAreaLinesPen, &QPushButton::clicked, this, [this] {
        if (EditedSeries)
            rgUserInterface().EditPen(*EditedSeries->AreaLinesPen());
    });
    connect(BAreaLinePen, &QPushButton::clicked, this, [this] {
        if (EditedSeries)
            rgUserInterface().EditPen(*EditedSeries->LinePen());
    });
}

bool TRGGraAreaSeriesEditorForm::TakeEditedObject(TPersistent *Tag)
{
    // Null or an object of another class gives null here, so after a refusal no former series
    // stays behind for the handlers to change.
    EditedSeries = dynamic_cast<TAreaSeries *>(Tag);
    return EditedSeries != nullptr;
}

void TRGGraAreaSeriesEditorForm::FillControls()
{
    RGMultiArea->SetItemIndex(int(EditedSeries->MultiArea()));
    CBColorEach->setChecked(EditedSeries->ColorEachPoint());
    CBAreaBrush->setCurrentIndex(int(EditedSeries->AreaBrush()));
    CBStairs->setChecked(EditedSeries->Stairs());
    CBInvStairs->setChecked(EditedSeries->InvertedStairs());
    // Set here too, since setChecked on an unchanged box emits no toggled: on a new form and a
    // series without stairs, CBStairs stays unticked, its handler does not run and CBInvStairs
    // would remain enabled. The colour rule is applied below for the same reason.
    CBInvStairs->setEnabled(EditedSeries->Stairs());
    applyColorRule();
}

void TRGGraAreaSeriesEditorForm::DoShow()
{
    TRGGraTypeEditorForm::DoShow();
    if (EditedSeries)
        rgAddPointerEditorTab(this, EditedSeries->Pointer());
}

TColor TRGGraAreaSeriesEditorForm::areaColor() const
{
    // clTeeColor is only a marker for the default, so the colour the series is drawn in is shown
    // in its place.
    const TColor own = EditedSeries->AreaColor();
    return own == clTeeColor ? QColorToColor(SeriesDrawColor(*EditedSeries)) : own;
}

void TRGGraAreaSeriesEditorForm::applyColorRule()
{
    const bool single = !EditedSeries->ColorEachPoint();
    SHAreaColor->setVisible(single);
    BAreaColor->setEnabled(single);
    // Done even while the swatch is hidden, so it has the right colour when it comes back.
    SHAreaColor->SetColor(areaColor());
}

void TRGGraAreaSeriesEditorForm::BAreaColorClick()
{
    if (!EditedSeries)
        return;
    TColor color = areaColor();
    if (rgUserInterface().ChooseColor(color))
        EditedSeries->SetSeriesColor(color);
    applyColorRule();
}
