/*
 * Edits the colour and line look of a series, writing each change to it as it is made.
 * TakeEditedObject sets two views of the same object: EditedSeries serves the colour controls,
 * LineSeries the "Ligne" group. FillControls then copies the series into the controls. The
 * controls exist before a series is taken, so the handlers test their pointer first.
 */
#include "TRGGraCustomSeriesEditorForm.h"

#include "RGNamedWidget.h"
#include "TRGColorSwatch.h"
#include "reportg/charts/model/TCustomSeries.h"
#include "reportg/model/base/IRGReportUserInterface.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// In TBrushStyle order.
const char *const lineBrushNames[] = {"Solide", "Transparent", "Horizontal", "Vertical", "Diagonal",
                                      "Diagonal Ar.", "Croix", "Croix Diag."};
const QString lineCaption = QStringLiteral("Ligne:");

} // namespace

TRGGraCustomSeriesEditorForm::TRGGraCustomSeriesEditorForm(QWidget *parent) : TRGGraTypeEditorForm(parent)
{
    setObjectName(QStringLiteral("RGGraCustomSeriesEditorForm"));
    auto *layout = new QVBoxLayout(this);
    CBColorEach = rgNamed(new QCheckBox(QStringLiteral("Colorer Chaque"), this), "CBColorEach");
    layout->addWidget(CBColorEach);
    auto *colour = new QHBoxLayout;
    ShColor = rgNamed(new TRGColorSwatch(this), "ShColor");
    BLineColor = rgNamed(new QPushButton(QStringLiteral("&Couleur..."), this), "BLineColor");
    colour->addWidget(ShColor);
    colour->addWidget(BLineColor);
    layout->addLayout(colour);
    GBLine = rgNamed(new QGroupBox(lineCaption, this), "GBLine");
    auto *line = new QFormLayout(GBLine);
    BLineBorder = rgNamed(new QPushButton(QStringLiteral("&Bordure..."), GBLine), "BLineBorder");
    line->addRow(BLineBorder);
    CBLineBrush = rgNamed(new QComboBox(GBLine), "CBLineBrush");
    for (const char *name : lineBrushNames)
        CBLineBrush->addItem(QString::fromUtf8(name));
    line->addRow(QStringLiteral("&Motif:"), CBLineBrush);
    CBStairs = rgNamed(new QCheckBox(QStringLiteral("&Escaliers"), GBLine), "CBStairs");
    CBInvStairs = rgNamed(new QCheckBox(QStringLiteral("&Inversée"), GBLine), "CBInvStairs");
    line->addRow(CBStairs, CBInvStairs);
    CBDark3D = rgNamed(new QCheckBox(QStringLiteral("3D &Noir"), GBLine), "CBDark3D");
    line->addRow(CBDark3D);
    layout->addWidget(GBLine);

    connect(CBColorEach, &QCheckBox::toggled, this, [this](bool on) {
        if (EditedSeries)
            EditedSeries->SetColorEachPoint(on);
    });
    ShColor->OnClick = [this] { chooseColor(); };
    connect(BLineColor, &QPushButton::clicked, this, [this] { chooseColor(); });
    connect(BLineBorder, &QPushButton::clicked, this, [this] {
        if (LineSeries)
            rgUserInterface().EditPen(*LineSeries->LinePen());
    });
    // The combo index is cast straight to the brush style, so item 2, "Horizontal", becomes
    // TBrushStyle(2). An index of -1 means no choice and is skipped.
    connect(CBLineBrush, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (LineSeries && index >= 0)
            LineSeries->SetLineBrush(TBrushStyle(index));
    });
    connect(CBStairs, &QCheckBox::toggled, this, [this](bool on) {
        if (!LineSeries)
            return;
        LineSeries->SetStairs(on);
        CBInvStairs->setEnabled(on);
    });
    connect(CBInvStairs, &QCheckBox::toggled, this, [this](bool on) {
        if (LineSeries)
            LineSeries->SetInvertedStairs(on);
    });
    connect(CBDark3D, &QCheckBox::toggled, this, [this](bool on) {
        if (LineSeries)
            LineSeries->SetDark3D(on);
    });
}

bool TRGGraCustomSeriesEditorForm::TakeEditedObject(TPersistent *Tag)
{
    EditedSeries = dynamic_cast<TChartSeries *>(Tag);
    // Both pointers are set anew on each call, so taking a series outside the line family after a
    // line series leaves LineSeries null.
    LineSeries = dynamic_cast<TCustomSeries *>(Tag);
    return EditedSeries != nullptr;
}

void TRGGraCustomSeriesEditorForm::FillControls()
{
    // Setting a control to a different value fires its handler, which writes back the value just
    // read from the series.
    CBColorEach->setChecked(EditedSeries->ColorEachPoint());
    ShColor->SetColor(EditedSeries->SeriesColor());
    // Outside the line family the group loses its title and its controls are left as they are;
    // their handlers do nothing while LineSeries is null.
    if (!LineSeries) {
        GBLine->setTitle(QString());
        return;
    }
    GBLine->setTitle(lineCaption);
    CBLineBrush->setCurrentIndex(int(LineSeries->LineBrush()));
    CBStairs->setChecked(LineSeries->Stairs());
    CBInvStairs->setChecked(LineSeries->InvertedStairs());
    // Set explicitly because toggled is not emitted when the state stays the same: with CBStairs
    // already unchecked and a series without stairs, the handler would not run and CBInvStairs
    // would stay enabled.
    CBInvStairs->setEnabled(LineSeries->Stairs());
    CBDark3D->setChecked(LineSeries->Dark3D());
}

void TRGGraCustomSeriesEditorForm::DoShow()
{
    TRGGraTypeEditorForm::DoShow();
    // Only the line family has point marks to edit here, and the extra tab is added only when the
    // form has a parent.
    if (LineSeries && parentWidget())
        rgAddPointerEditorTab(this, LineSeries->Pointer());
}

void TRGGraCustomSeriesEditorForm::chooseColor()
{
    if (!EditedSeries)
        return;
    // The dialog works on a local copy, so a refused choice leaves the series untouched. The
    // swatch is then reloaded from the series, not from the copy.
    TColor color = EditedSeries->SeriesColor();
    if (rgUserInterface().ChooseColor(color))
        EditedSeries->SetSeriesColor(color);
    ShColor->SetColor(EditedSeries->SeriesColor());
}
