/*
 * Edits the point marker of a chart series: visibility, 3D, sizes, style, margins, border and
 * fill. TakeEditedObject picks the marker out of the object handed in, FillControls copies its
 * state into the controls, and from then on the handlers connected in the constructor write each
 * change straight to the marker, so there is nothing to apply or cancel afterwards. The 3D box
 * also depends on the chart, reached through EditorSeries, and is re-evaluated whenever visibility
 * or style changes.
 */
#include "TRGGraSeriesPointerEditorForm.h"

#include "RGNamedWidget.h"
#include "reportg/charts/model/TCustomChart.h"
#include "reportg/charts/model/TCustomSeries.h"
#include "reportg/charts/model/TSeriesPointer.h"
#include "reportg/charts/render/ChartQtStyles.h"
#include "reportg/model/base/IRGReportUserInterface.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

namespace {

// In TSeriesPointerStyle order.
const char *const pointerStyleNames[] = {"Carré", "Cercle", "Triangle", "Triangle Inv.", "Croisé",
                                         "Diagonal croisé", "Etoile", "Diamant", "Petit point"};

} // namespace

TRGGraSeriesPointerEditorForm::TRGGraSeriesPointerEditorForm(QWidget *parent) : TRGGraTypeEditorForm(parent)
{
    setObjectName(QStringLiteral("RGGraSeriesPointerEditorForm"));
    auto *layout = new QFormLayout(this);
    CBDrawPoint = rgNamed(new QCheckBox(QStringLiteral("&Visible"), this), "CBDrawPoint");
    layout->addRow(CBDrawPoint);
    CB3dPoint = rgNamed(new QCheckBox(QStringLiteral("&3D"), this), "CB3dPoint");
    layout->addRow(CB3dPoint);
    SEPointHorizSize = rgNamed(new QSpinBox(this), "SEPointHorizSize");
    SEPointHorizSize->setRange(1, 1000);
    layout->addRow(QStringLiteral("&Profondeur:"), SEPointHorizSize);
    SEPointVertSize = rgNamed(new QSpinBox(this), "SEPointVertSize");
    SEPointVertSize->setRange(1, 1000);
    layout->addRow(QStringLiteral("&Hauteur"), SEPointVertSize);
    CBPointStyle = rgNamed(new QComboBox(this), "CBPointStyle");
    // The row number is later cast to TSeriesPointerStyle, so rows must keep the enum's order: row
    // 2, "Triangle", is stored as TSeriesPointerStyle(2).
    for (const char *name : pointerStyleNames)
        CBPointStyle->addItem(QString::fromUtf8(name));
    layout->addRow(QStringLiteral("St&yle:"), CBPointStyle);
    CBInflate = rgNamed(new QCheckBox(QStringLiteral("Augmenter &Marges"), this), "CBInflate");
    layout->addRow(CBInflate);
    BPoinPenCol = rgNamed(new QPushButton(QStringLiteral("B&ordure..."), this), "BPoinPenCol");
    layout->addRow(BPoinPenCol);
    BPointFillColor = rgNamed(new QPushButton(QStringLiteral("Fond..."), this), "BPointFillColor");
    CBDefBrushColor = rgNamed(new QCheckBox(QStringLiteral("&Defaut"), this), "CBDefBrushColor");
    layout->addRow(BPointFillColor, CBDefBrushColor);

    // Connecting comes after the controls are set up: the first addItem moves the combo from -1 to
    // 0 and setRange(1, 1000) lifts the spin boxes from 0 to 1, and neither must reach a handler.
    connect(CBDrawPoint, &QCheckBox::toggled, this, [this](bool on) {
        if (!EditedSeries)
            return;
        EditedSeries->SetVisible(on);
        apply3DRule();
    });
    connect(CB3dPoint, &QCheckBox::toggled, this, [this](bool on) {
        if (EditedSeries)
            EditedSeries->SetDraw3D(on);
    });
    connect(SEPointHorizSize, &QSpinBox::valueChanged, this, [this](int value) {
        // The spin box clamps to 1..1000, so without the Filling test merely showing a marker of
        // size 0 would store 1 in it.
        if (!Filling && EditedSeries)
            EditedSeries->SetHorizSize(value);
    });
    connect(SEPointVertSize, &QSpinBox::valueChanged, this, [this](int value) {
        if (!Filling && EditedSeries)
            EditedSeries->SetVertSize(value);
    });
    connect(CBPointStyle, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Qt reports index -1 when the combo has no current row, which is no valid style.
        if (!EditedSeries || index < 0)
            return;
        EditedSeries->SetStyle(TSeriesPointerStyle(index));
        apply3DRule();
    });
    connect(CBInflate, &QCheckBox::toggled, this, [this](bool on) {
        if (EditedSeries)
            EditedSeries->SetInflateMargins(on);
    });
    connect(BPoinPenCol, &QPushButton::clicked, this, [this] {
        if (EditedSeries)
            rgUserInterface().EditPen(*EditedSeries->Pen());
    });
    connect(BPointFillColor, &QPushButton::clicked, this, [this] { BPointFillColorClick(); });
    connect(CBDefBrushColor, &QCheckBox::toggled, this, [this](bool on) {
        // Only ticking writes. Unticking leaves the brush alone, so BPointFillColorClick can clear
        // the box without losing the colour it has just stored.
        if (on && EditedSeries)
            EditedSeries->Brush()->SetColor(clTeeColor);
    });
}

// Accepts either a series, whose own marker is then edited, or a marker directly. In the second
// case EditorSeries is left as it was. Returns false when no marker results, and FillControls must
// not run then, as it dereferences EditedSeries untested.
bool TRGGraSeriesPointerEditorForm::TakeEditedObject(TPersistent *Tag)
{
    if (auto *series = dynamic_cast<TCustomSeries *>(Tag)) {
        EditorSeries = series;
        EditedSeries = series->Pointer();
    } else {
        EditedSeries = dynamic_cast<TSeriesPointer *>(Tag);
    }
    return EditedSeries != nullptr;
}

void TRGGraSeriesPointerEditorForm::FillControls()
{
    CBDrawPoint->setChecked(EditedSeries->Visible());
    CB3dPoint->setChecked(EditedSeries->Draw3D());
    SEPointHorizSize->setValue(EditedSeries->HorizSize());
    SEPointVertSize->setValue(EditedSeries->VertSize());
    CBPointStyle->setCurrentIndex(int(EditedSeries->Style()));
    CBInflate->setChecked(EditedSeries->InflateMargins());
    CBDefBrushColor->setChecked(EditedSeries->Brush()->Color() == clTeeColor);
    // Needed even though the handlers call it: setChecked and setCurrentIndex emit nothing when
    // the value is unchanged, and the chart may differ.
    apply3DRule();
}

void TRGGraSeriesPointerEditorForm::apply3DRule()
{
    if (!EditedSeries)
        return;
    const TCustomChart *chart = EditorSeries ? EditorSeries->ParentChart() : nullptr;
    const TSeriesPointerStyle style = EditedSeries->Style();
    const bool squareOrTriangle = style == psRectangle || style == psTriangle || style == psDownTriangle;
    // Only the box's availability changes; the stored Draw3D value stays. A visible psRectangle in
    // a 3D chart enables it, while another style outside the three, a 2D chart or a missing series
    // disables it.
    CB3dPoint->setEnabled(EditedSeries->Visible() && chart && chart->View3D() && squareOrTriangle);
}

void TRGGraSeriesPointerEditorForm::BPointFillColorClick()
{
    if (!EditedSeries)
        return;
    TColor color = EditedSeries->Brush()->Color();
    // clTeeColor marks the default fill, so the dialog starts from the colour the series is drawn
    // in, or white when no series is known.
    if (color == clTeeColor)
        color = EditorSeries ? QColorToColor(SeriesDrawColor(*EditorSeries)) : clWhite;
    // Cancelled, the starting colour is stored all the same.
    rgUserInterface().ChooseColor(color);
    EditedSeries->Brush()->SetColor(color);
    CBDefBrushColor->setChecked(EditedSeries->Brush()->Color() == clTeeColor);
}
