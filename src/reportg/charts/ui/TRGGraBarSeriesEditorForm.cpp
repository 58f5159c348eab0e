/*
 * Edits the look of one bar series, writing changes straight to the series through its setters,
 * with no confirmation step. TakeEditedObject has to accept a series before FillControls copies
 * its properties into the controls, because FillControls and applyColorRule use EditedSeries
 * without a null test. Signal handlers connected in the constructor carry changes the other way.
 * The colour controls depend on whether each bar has its own colour, a rule kept in
 * applyColorRule.
 */
#include "TRGGraBarSeriesEditorForm.h"

#include "RGNamedWidget.h"
#include "TRGColorSwatch.h"
#include "TRGRadioGroup.h"
#include "platform/rtl/SysUtils.h"
#include "reportg/charts/model/TCustomBarSeries.h"
#include "reportg/model/base/IRGReportUserInterface.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// In TBarStyle order.
const char *const barStyleNames[] = {"Rectangle", "Pyramide", "Pyramide Inv.", "Cylindre", "Ellipse", "Flèches",
                                     "Rect.Incliné"};

} // namespace

TRGGraBarSeriesEditorForm::TRGGraBarSeriesEditorForm(QWidget *parent) : TRGGraTypeEditorForm(parent)
{
    setObjectName(QStringLiteral("RGGraBarSeriesEditorForm"));
    auto *layout = new QFormLayout(this);
    CBBarStyle = rgNamed(new QComboBox(this), "CBBarStyle");
    // The position in the list doubles as the TBarStyle value, both when filling and when writing
    // back, so names and enum must stay in step. The names hold accented letters, hence the UTF-8
    // conversion.
    for (const char *name : barStyleNames)
        CBBarStyle->addItem(QString::fromUtf8(name));
    layout->addRow(QStringLiteral("St&yle:"), CBBarStyle);
    SEBarwidth = rgNamed(new QSpinBox(this), "SEBarwidth");
    // A spin box clamps what it is given: a series width of 120 would be displayed as 100.
    SEBarwidth->setRange(1, 100);
    SEBarwidth->setSingleStep(5);
    layout->addRow(QStringLiteral("% &Largeur Barre:"), SEBarwidth);
    SEBarOffset = rgNamed(new QSpinBox(this), "SEBarOffset");
    SEBarOffset->setRange(-100, 100);
    SEBarOffset->setSingleStep(5);
    layout->addRow(QStringLiteral("% &Retrait Barre:"), SEBarOffset);
    CBYOrigin = rgNamed(new QCheckBox(QStringLiteral("Par l'&Origine:"), this), "CBYOrigin");
    EYOrigin = rgNamed(new QLineEdit(this), "EYOrigin");
    layout->addRow(CBYOrigin, EYOrigin);
    // The captions follow the order of TMultiBar, since the item index is cast to that type and
    // back.
    RGMultiBar = rgNamed(new TRGRadioGroup(this, QStringLiteral("Barres &Multiples:"),
                                           {QStringLiteral("Non"), QStringLiteral("Cote à cote"),
                                            QStringLiteral("Empilées"), QStringLiteral("Empilées 100%")}),
                         "RGMultiBar");
    layout->addRow(RGMultiBar);
    CBColorEach = rgNamed(new QCheckBox(QStringLiteral("Colorer &chacun"), this), "CBColorEach");
    layout->addRow(CBColorEach);
    auto *colour = new QHBoxLayout;
    SHBarColor = rgNamed(new TRGColorSwatch(this), "SHBarColor");
    BBarColor = rgNamed(new QPushButton(QStringLiteral("&Couleur..."), this), "BBarColor");
    colour->addWidget(SHBarColor);
    colour->addWidget(BBarColor);
    layout->addRow(colour);
    BBarPen = rgNamed(new QPushButton(QStringLiteral("&Bordure..."), this), "BBarPen");
    BBarBrush = rgNamed(new QPushButton(QStringLiteral("&Motif..."), this), "BBarBrush");
    layout->addRow(BBarPen, BBarBrush);
    CBDarkBar = rgNamed(new QCheckBox(QStringLiteral("&Coté Barre 3D Noir"), this), "CBDarkBar");
    layout->addRow(CBDarkBar);
    CBBarSideMargins = rgNamed(new QCheckBox(QStringLiteral("Marge Coté Barre "), this), "CBBarSideMargins");
    layout->addRow(CBBarSideMargins);
    CBMarksAutoPosition =
        rgNamed(new QCheckBox(QStringLiteral("&Position Marque Auto"), this), "CBMarksAutoPosition");
    layout->addRow(CBMarksAutoPosition);

    // While Filling is set the new index comes from the series itself and needs no writing back.
    // An index of -1 means no selection and has no TBarStyle value.
    connect(CBBarStyle, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!Filling && EditedSeries && index >= 0)
            EditedSeries->SetBarStyle(TBarStyle(index));
    });
    connect(SEBarwidth, &QSpinBox::valueChanged, this, [this](int value) {
        if (!Filling && EditedSeries)
            EditedSeries->SetBarWidthPercent(value);
    });
    connect(SEBarOffset, &QSpinBox::valueChanged, this, [this](int value) {
        if (!Filling && EditedSeries)
            EditedSeries->SetOffsetPercent(value);
    });
    connect(CBYOrigin, &QCheckBox::toggled, this, [this](bool on) {
        if (Filling || !EditedSeries)
            return;
        EditedSeries->SetUseYOrigin(on);
        EYOrigin->setEnabled(on);
        // Ticking the box leads straight on to typing the origin.
        if (on)
            EYOrigin->setFocus();
    });
    // Runs at each keystroke. An emptied field is ignored, so the series keeps its last origin
    // while the user clears the text to type another.
    connect(EYOrigin, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (Filling || !EditedSeries || text.isEmpty())
            return;
        // StrToFloat raises on text it cannot read, such as a lone minus sign; SetYOrigin is then
        // not reached and the origin stays as it was. Running inside runHandled keeps that
        // exception within the form's own handling.
        runHandled([&] { EditedSeries->SetYOrigin(double(StrToFloat(text))); });
    });
    RGMultiBar->OnClick = [this] {
        if (!Filling && EditedSeries && RGMultiBar->ItemIndex() >= 0)
            EditedSeries->SetMultiBar(TMultiBar(RGMultiBar->ItemIndex()));
    };
    connect(CBColorEach, &QCheckBox::toggled, this, [this](bool on) {
        if (Filling || !EditedSeries)
            return;
        EditedSeries->SetColorEachPoint(on);
        // Shows or hides the colour controls at once, to match the new setting.
        applyColorRule();
    });
    // The swatch and the button share one handler, so clicking either opens the same colour
    // choice.
    SHBarColor->OnClick = [this] { BBarColorClick(); };
    connect(BBarColor, &QPushButton::clicked, this, [this] { BBarColorClick(); });
    // The dialog receives the series' own pen by reference, so there is no result to copy back
    // here. Filling sets nothing on this button, which is why the flag is not tested; the brush
    // button works the same way.
    connect(BBarPen, &QPushButton::clicked, this, [this] {
        if (EditedSeries)
            rgUserInterface().EditPen(*EditedSeries->BarPen());
    });
    connect(BBarBrush, &QPushButton::clicked, this, [this] {
        if (EditedSeries)
            rgUserInterface().EditBrush(*EditedSeries->BarBrush());
    });
    connect(CBDarkBar, &QCheckBox::toggled, this, [this](bool on) {
        if (!Filling && EditedSeries)
            EditedSeries->SetDark3D(on);
    });
    connect(CBBarSideMargins, &QCheckBox::toggled, this, [this](bool on) {
        if (!Filling && EditedSeries)
            EditedSeries->SetSideMargins(on);
    });
    connect(CBMarksAutoPosition, &QCheckBox::toggled, this, [this](bool on) {
        if (EditedSeries)
            EditedSeries->SetAutoMarkPosition(on);
    });
}

// The cast gives null for a null Tag as well as for an object of another class. EditedSeries is
// overwritten even then, so a refused object leaves no earlier series behind for the handlers to
// change.
bool TRGGraBarSeriesEditorForm::TakeEditedObject(TPersistent *Tag)
{
    EditedSeries = dynamic_cast<TCustomBarSeries *>(Tag);
    return EditedSeries != nullptr;
}

// Setting a control emits its change signal when the value differs, so Filling should be set
// during this call; otherwise values would be written back to the series halfway through.
void TRGGraBarSeriesEditorForm::FillControls()
{
    CBBarStyle->setCurrentIndex(int(EditedSeries->BarStyle()));
    SEBarwidth->setValue(EditedSeries->BarWidthPercent());
    SEBarOffset->setValue(EditedSeries->OffsetPercent());
    CBYOrigin->setChecked(EditedSeries->UseYOrigin());
    EYOrigin->setText(FloatToStr(EditedSeries->YOrigin()));
    // Set here explicitly, because the toggled handler returns early while Filling is set and
    // would not adjust the field.
    EYOrigin->setEnabled(EditedSeries->UseYOrigin());
    RGMultiBar->SetItemIndex(int(EditedSeries->MultiBar()));
    CBColorEach->setChecked(EditedSeries->ColorEachPoint());
    CBDarkBar->setChecked(EditedSeries->Dark3D());
    CBBarSideMargins->setChecked(EditedSeries->SideMargins());
    CBMarksAutoPosition->setChecked(EditedSeries->AutoMarkPosition());
    applyColorRule();
}

// With one colour for the series, the swatch and button are visible; with a colour per bar they
// are hidden. The swatch colour is refreshed in both cases, so it is current when it reappears.
void TRGGraBarSeriesEditorForm::applyColorRule()
{
    const bool single = !EditedSeries->ColorEachPoint();
    SHBarColor->setVisible(single);
    BBarColor->setVisible(single);
    SHBarColor->SetColor(EditedSeries->SeriesColor());
}

void TRGGraBarSeriesEditorForm::BBarColorClick()
{
    if (!EditedSeries)
        return;
    // The choice starts from the present series colour, and the setter is called only when
    // ChooseColor returns true.
    TColor color = EditedSeries->SeriesColor();
    if (rgUserInterface().ChooseColor(color))
        EditedSeries->SetSeriesColor(color);
    // A colour for the whole series: each bar stops having its own.
    CBColorEach->setChecked(false);
    // Unticking the box runs its toggled handler, but Qt emits that signal only on a change. When
    // the box was already clear, the call to applyColorRule below is what brings the new colour to
    // the swatch.
    EditedSeries->SetColorEachPoint(false);
    applyColorRule();
}
