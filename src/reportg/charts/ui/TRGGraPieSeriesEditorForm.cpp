/*
 * Shows the settings of one pie series in a form and writes changes straight to the series or its
 * chart as the user makes them. TakeEditedObject accepts the object, FillControls loads the
 * controls from it, and the lambdas connected in the constructor carry edits back. Several of them
 * stay quiet while Filling is set, so that loading a control does not count as an edit. A change
 * of order goes further: orderChanged has sortPoints rebuild the list of points.
 */
#include "TRGGraPieSeriesEditorForm.h"

#include "RGChartPageControls.h"
#include "RGNamedWidget.h"
#include "platform/rtl/SysUtils.h"
#include "reportg/charts/model/TCustomChart.h"
#include "reportg/charts/model/TPieSeries.h"
#include "reportg/model/base/IRGReportUserInterface.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

QSpinBox *spin(QWidget *parent, const char *name, int low, int high, int step)
{
    auto *box = rgNamed(new QSpinBox(parent), name);
    box->setRange(low, high);
    box->setSingleStep(step);
    return box;
}

// The points of series in the order of their Y values (ascending or
// descending); a stable sort keeps equal values in place.
void sortPoints(TPieSeries &series, TChartListOrder order)
{
    const int count = series.Count();
    std::vector<int> indexes(size_t(count), 0);
    std::iota(indexes.begin(), indexes.end(), 0);
    // Indexes are sorted rather than the points themselves: the values 5, 2, 5 give 1, 0, 2
    // ascending and 0, 2, 1 descending, the two fives keeping their order both ways.
    std::stable_sort(indexes.begin(), indexes.end(), [&](int a, int b) {
        return order == loAscending ? series.YValue(a) < series.YValue(b) : series.YValue(a) > series.YValue(b);
    });
    struct Point
    {
        double y;
        QString label;
        TColor color;
    };
    std::vector<Point> points;
    points.reserve(size_t(count));
    for (int index : indexes)
        points.push_back({series.YValue(index), series.XLabel(index), series.ValueColor(index)});
    // The points had to be copied out before this, because clearing the series drops the values,
    // labels and colours that the indexes refer to.
    series.Clear();
    for (const Point &point : points)
        series.Add(point.y, point.label, point.color);
}

} // namespace

TRGGraPieSeriesEditorForm::TRGGraPieSeriesEditorForm(QWidget *parent) : TRGGraTypeEditorForm(parent)
{
    setObjectName(QStringLiteral("RGGraPieSeriesEditorForm"));
    auto *layout = new QFormLayout(this);
    CBCircled = rgNamed(new QCheckBox(QStringLiteral("&Camembert"), this), "CBCircled");
    CB3D = rgNamed(new QCheckBox(QStringLiteral("&3 Dimensions"), this), "CB3D");
    layout->addRow(CBCircled, CB3D);
    SERotation = spin(this, "SERotation", 0, 360, 5);
    // Wrapping lets a step up from 360 go on at 0, and a step down from 0 go on at 360.
    SERotation->setWrapping(true);
    layout->addRow(QStringLiteral("&Rotation:"), SERotation);
    BPiePen = rgNamed(new QPushButton(QStringLiteral("Bordure &Camenbert"), this), "BPiePen");
    CBDark3d = rgNamed(new QCheckBox(QStringLiteral("3D &Noir"), this), "CBDark3d");
    layout->addRow(BPiePen, CBDark3d);
    CBPatterns = rgNamed(new QCheckBox(QStringLiteral("Mo&tifs"), this), "CBPatterns");
    BBackPieColor = rgNamed(new QPushButton(QStringLiteral("Couleur Fond"), this), "BBackPieColor");
    layout->addRow(CBPatterns, BBackPieColor);
    auto *xRadius = new QHBoxLayout;
    SEXRadius = spin(this, "SEXRadius", 0, 2000, 5);
    CBAutoXR = rgNamed(new QCheckBox(QStringLiteral("&Auto"), this), "CBAutoXR");
    xRadius->addWidget(SEXRadius);
    xRadius->addWidget(CBAutoXR);
    layout->addRow(rgCaption(this, QStringLiteral("Rayon &X:"), SEXRadius), xRadius);
    auto *yRadius = new QHBoxLayout;
    SEYRadius = spin(this, "SEYRadius", 0, 2000, 5);
    CBAutoYR = rgNamed(new QCheckBox(QStringLiteral("A&uto"), this), "CBAutoYR");
    yRadius->addWidget(SEYRadius);
    yRadius->addWidget(CBAutoYR);
    layout->addRow(rgCaption(this, QStringLiteral("Rayon &Y:"), SEYRadius), yRadius);
    auto *other = new QGroupBox(QStringLiteral("Parts groupées:"), this);
    auto *otherLayout = new QFormLayout(other);
    CBOther = rgNamed(new QComboBox(other), "CBOther");
    // The index is cast to TPieOtherStyle and back, so the entries must stay in the order of that
    // enum.
    CBOther->addItems({QStringLiteral("Aucun"), QStringLiteral("Plancher %"), QStringLiteral("Valeur plancher")});
    otherLayout->addRow(QStringLiteral("&Style:"), CBOther);
    EOtherValue = rgNamed(new QLineEdit(other), "EOtherValue");
    otherLayout->addRow(QStringLiteral("&Valeur:"), EOtherValue);
    EOtherLabel = rgNamed(new QLineEdit(QStringLiteral("Other"), other), "EOtherLabel");
    otherLayout->addRow(QStringLiteral("&Etiquette:"), EOtherLabel);
    layout->addRow(other);
    SEExpBig = spin(this, "SEExpBig", 0, 100, 5);
    layout->addRow(QStringLiteral("&Eclater + grand"), SEExpBig);
    CBOrder = rgNamed(new QComboBox(this), "CBOrder");
    // The index is cast to TChartListOrder and back, so the entries must follow that enum, with
    // loNone for "Défaut".
    CBOrder->addItems({QStringLiteral("Défaut"), QStringLiteral("Croissant"), QStringLiteral("Décroissant")});
    layout->addRow(QStringLiteral("&Ordre:"), CBOrder);

    // Connections come last, so the index change that addItems causes in an empty combo reaches no
    // handler.
    connect(CBCircled, &QCheckBox::toggled, this, [this](bool on) {
        if (EditedSeries)
            EditedSeries->SetCircled(on);
    });
    // The 3D view is a setting of the chart, so this changes it for the whole chart and does
    // nothing for a series without one.
    connect(CB3D, &QCheckBox::toggled, this, [this](bool on) {
        if (EditedSeries && EditedSeries->ParentChart())
            EditedSeries->ParentChart()->SetView3D(on);
    });
    connect(SERotation, &QSpinBox::valueChanged, this, [this](int value) {
        if (!Filling && EditedSeries)
            EditedSeries->SetRotationAngle(value);
    });
    connect(BPiePen, &QPushButton::clicked, this, [this] {
        if (EditedSeries)
            rgUserInterface().EditPen(*EditedSeries->PiePen());
    });
    connect(CBDark3d, &QCheckBox::toggled, this, [this](bool on) {
        if (!Filling && EditedSeries)
            EditedSeries->SetDark3D(on);
    });
    connect(CBPatterns, &QCheckBox::toggled, this, [this](bool on) {
        if (!EditedSeries)
            return;
        EditedSeries->SetUsePatterns(on);
        BBackPieColor->setEnabled(on);
    });
    connect(BBackPieColor, &QPushButton::clicked, this, [this] {
        if (!EditedSeries)
            return;
        // The dialog works on a local copy, so a refused choice leaves the series as it was.
        TColor color = EditedSeries->CircleBackColor();
        if (rgUserInterface().ChooseColor(color))
            EditedSeries->SetCircleBackColor(color);
    });
    // A spin box clamps what it is given. The Filling test keeps the clamped figure out of the
    // series: a stored radius of 2500 is displayed as 2000, the top of the range, without being
    // overwritten. On a real edit the value is written and "Auto" is ticked exactly when it is 0.
    connect(SEXRadius, &QSpinBox::valueChanged, this, [this](int value) {
        if (Filling || !EditedSeries)
            return;
        EditedSeries->SetCustomXRadius(value);
        CBAutoXR->setChecked(value == 0);
    });
    // Ticking goes through the spin box: setValue(0) fires the handler above, which writes 0 and
    // finds this box ticked already, so nothing loops. If the radius was 0 beforehand, no signal
    // follows.
    connect(CBAutoXR, &QCheckBox::toggled, this, [this](bool on) {
        if (on && EditedSeries)
            SEXRadius->setValue(0);
    });
    connect(SEYRadius, &QSpinBox::valueChanged, this, [this](int value) {
        if (Filling || !EditedSeries)
            return;
        EditedSeries->SetCustomYRadius(value);
        CBAutoYR->setChecked(value == 0);
    });
    connect(CBAutoYR, &QCheckBox::toggled, this, [this](bool on) {
        if (on && EditedSeries)
            SEYRadius->setValue(0);
    });
    connect(CBOther, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (EditedSeries && index >= 0)
            EditedSeries->OtherSlice()->SetStyle(TPieOtherStyle(index));
    });
    // An emptied field is passed over, so clearing it to type a new number keeps the former value
    // and does not send an empty text to StrToFloat.
    connect(EOtherValue, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!EditedSeries || text.isEmpty())
            return;
        runHandled([&] { EditedSeries->OtherSlice()->SetValue(double(StrToFloat(text))); });
    });
    connect(EOtherLabel, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (EditedSeries)
            EditedSeries->OtherSlice()->SetText(text);
    });
    connect(SEExpBig, &QSpinBox::valueChanged, this, [this](int value) {
        if (!Filling && EditedSeries)
            EditedSeries->SetExplodeBiggest(value);
    });
    connect(CBOrder, &QComboBox::currentIndexChanged, this, [this](int index) { orderChanged(index); });
}

// A Tag that is null or of another type leaves EditedSeries null and gives false. FillControls
// dereferences EditedSeries untested, so it needs a true result from here first.
bool TRGGraPieSeriesEditorForm::TakeEditedObject(TPersistent *Tag)
{
    EditedSeries = dynamic_cast<TPieSeries *>(Tag);
    return EditedSeries != nullptr;
}

void TRGGraPieSeriesEditorForm::FillControls()
{
    CBCircled->setChecked(EditedSeries->Circled());
    const TCustomChart *chart = EditedSeries->ParentChart();
    CB3D->setEnabled(chart != nullptr);
    CB3D->setChecked(chart && chart->View3D());
    SERotation->setValue(EditedSeries->RotationAngle());
    CBDark3d->setChecked(EditedSeries->Dark3D());
    CBPatterns->setChecked(EditedSeries->UsePatterns());
    // Set by hand because setChecked emits toggled only on a change: for a series without patterns
    // a box that is already unticked stays silent, and the button would remain enabled.
    BBackPieColor->setEnabled(EditedSeries->UsePatterns());
    SEXRadius->setValue(EditedSeries->CustomXRadius());
    SEYRadius->setValue(EditedSeries->CustomYRadius());
    CBAutoXR->setChecked(EditedSeries->CustomXRadius() == 0);
    CBAutoYR->setChecked(EditedSeries->CustomYRadius() == 0);
    CBOther->setCurrentIndex(int(EditedSeries->OtherSlice()->Style()));
    EOtherValue->setText(FloatToStr(EditedSeries->OtherSlice()->Value()));
    EOtherLabel->setText(EditedSeries->OtherSlice()->Text());
    SEExpBig->setValue(EditedSeries->ExplodeBiggest());
    CBOrder->setCurrentIndex(int(EditedSeries->YValues()->Order()));
}

void TRGGraPieSeriesEditorForm::orderChanged(int index)
{
    if (!EditedSeries || index < 0)
        return;
    const auto order = TChartListOrder(index);
    // FillControls selects the order the series already has, and that ends here. Without this
    // test, merely showing a sorted series would clear and rebuild its points.
    if (order == EditedSeries->YValues()->Order())
        return;
    EditedSeries->YValues()->SetOrder(order);
    // Going back to loNone starts no sort here: the sequence from before an earlier sort is not
    // kept, so there is nothing to restore.
    if (order != loNone)
        sortPoints(*EditedSeries, order);
}
