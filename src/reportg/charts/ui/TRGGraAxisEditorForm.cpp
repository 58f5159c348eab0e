/*
 * Edits the axes of one chart through a single set of controls: the handlers act on whatever
 * EditedAxis points to when they run, and RGWhichClick moves that pointer. Just the active tab is
 * filled, on showing the page, changing the tab or choosing an axis. Filling is raised meanwhile
 * to silence the number fields; the text fields write back what they are given, so EditedAxis has
 * to be switched before a fill. On the scales tab a change goes to the axis first, then
 * recomputeRange updates automatic ends where needed, then FillScalesPage shows the result.
 */
#include "TRGGraAxisEditorForm.h"

#include "RGChartPageControls.h"
#include "TRGGraAxisIncrementDialog.h"
#include "TRGGraAxisRangeDialog.h"
#include "TRGRadioGroup.h"
#include "TRGUpDownEdit.h"
#include "kordan/app/kdHandleException.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"
#include "reportg/charts/model/TChartAxis.h"
#include "reportg/charts/model/TCustomChart.h"
#include "reportg/charts/render/ChartAxisScale.h"
#include "reportg/charts/report/RGAxisIncrementText.h"
#include "reportg/charts/report/RGAxisLabelFormats.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QString limitText(bool isDateTime, const TChartAxis &axis, double value)
{
    // A date-time counts days, with the time of day as its fraction: 1.25 is shown as a date with
    // six in the morning, while 0.25, less than one day, is shown as the time alone.
    if (isDateTime)
        return value >= 1 ? DateTimeToStr(value) : TimeToStr(value);
    return FormatFloat(axis.AxisValuesFormat(), value);
}

// The number field of a tab: its label on the left.
TRGUpDownEdit *numberField(QWidget *tab, QGridLayout *layout, int row, const QString &caption, const char *name,
                           int max, int increment)
{
    auto *label = new QLabel(caption, tab);
    layout->addWidget(label, row, 0);
    // The lower end is fixed at 0 for each of these fields; the caller chooses the upper end and
    // the step, so an angle field made with 360 and 90 goes 0, 90, 180, 270, 360.
    auto *edit = rgNamed(new TRGUpDownEdit(tab, 0, max, increment), name);
    label->setBuddy(edit->Edit());
    layout->addWidget(edit, row, 1);
    return edit;
}

} // namespace

TRGGraAxisEditorForm::TRGGraAxisEditorForm(QWidget *owner, TCustomChart *chart, TChartAxis *axis)
    : TRGForm(owner), EditedAxis(axis), m_chart(chart)
{
    // Chart and axis are held as plain pointers and must outlive the page. The axis given is just
    // the first one shown.
    buildWindow();
}

TRGGraAxisEditorForm::~TRGGraAxisEditorForm() = default;

void TRGGraAxisEditorForm::buildWindow()
{
    setObjectName(QStringLiteral("RGGraAxisEditorForm"));
    SetBorderless(true);
    auto *layout = new QGridLayout(this);
    CBShow = rgCheckBox(this, "CBShow", QStringLiteral("&Voir les axes"),
                        [this] { m_chart->SetAxisVisible(CBShow->isChecked()); });
    layout->addWidget(CBShow, 0, 0);
    // Item order has to be that of TChartAxisKind, since FillControls and RGWhichClick cast
    // between index and kind.
    RGWhich = rgNamed(new TRGRadioGroup(this, QStringLiteral("Axes:"),
                                        {QStringLiteral("&Gauche"), QStringLiteral("&Droit"), QStringLiteral("&Haut"),
                                         QStringLiteral("&Bas"), QStringLiteral("&Profond.")}),
                      "RGWhich");
    RGWhich->OnClick = [this] { RGWhichClick(); };
    layout->addWidget(RGWhich, 1, 0);
    CBVisible = rgCheckBox(this, "CBVisible", QStringLiteral("&Visible"),
                           [this] { EditedAxis->SetVisible(CBVisible->isChecked()); });
    layout->addWidget(CBVisible, 2, 0);

    PageControl = rgNamed(new QTabWidget(this), "PageControl");
    // The tabs are added in the order of TabScales, TabTitle, TabLabels and TabTicks, which are
    // compared with the tab index.
    PageControl->addTab(buildScalesTab(), QStringLiteral("Echelles"));
    PageControl->addTab(buildTitleTab(), QStringLiteral("Titre"));
    PageControl->addTab(buildLabelsTab(), QStringLiteral("Etiquettes"));
    PageControl->addTab(buildTicksTab(), QStringLiteral("Traits"));
    layout->addWidget(PageControl, 0, 1, 4, 1);
    // Connected after the tabs are added: the first addTab makes its page current and emits
    // currentChanged, which would start a fill while the window is still being built.
    connect(PageControl, &QTabWidget::currentChanged, this, [this] { tabChanged(); });
}

QWidget *TRGGraAxisEditorForm::buildScalesTab()
{
    auto *tab = rgNamed(new QWidget(this), "TabScales");
    auto *layout = new QGridLayout(tab);
    CBAutomatic = rgCheckBox(tab, "CBAutomatic", QStringLiteral("&Automatique"), [this] { CBAutomaticClick(); });
    layout->addWidget(CBAutomatic, 0, 0, 1, 4);

    layout->addWidget(new QLabel(QStringLiteral("Maximum:"), tab), 1, 0);
    LAxisMax = rgNamed(new QLabel(tab), "LAxisMax");
    layout->addWidget(LAxisMax, 1, 1);
    CBAutoMax = rgCheckBox(tab, "CBAutoMax", QStringLiteral("A&uto"), [this] { CBAutoMaxClick(); });
    layout->addWidget(CBAutoMax, 1, 2);
    BAxisMax = rgButton(tab, "BAxisMax", QStringLiteral("C&hanger..."), [this] { BAxisMaxClick(); });
    layout->addWidget(BAxisMax, 1, 3);

    layout->addWidget(new QLabel(QStringLiteral("Minimum:"), tab), 2, 0);
    LAxisMin = rgNamed(new QLabel(tab), "LAxisMin");
    layout->addWidget(LAxisMin, 2, 1);
    CBAutoMin = rgCheckBox(tab, "CBAutoMin", QStringLiteral("Aut&o"), [this] { CBAutoMinClick(); });
    layout->addWidget(CBAutoMin, 2, 2);
    BAxisMin = rgButton(tab, "BAxisMin", QStringLiteral("Chan&ger..."), [this] { BAxisMinClick(); });
    layout->addWidget(BAxisMin, 2, 3);

    layout->addWidget(new QLabel(QStringLiteral("Increment Désiré:"), tab), 3, 0);
    LAxisIncre = rgNamed(new QLabel(tab), "LAxisIncre");
    layout->addWidget(LAxisIncre, 3, 1, 1, 2);
    BIncre = rgButton(tab, "BIncre", QStringLiteral("&Changer..."), [this] { BIncreClick(); });
    layout->addWidget(BIncre, 3, 3);

    CBLogarithmic = rgCheckBox(tab, "CBLogarithmic", QStringLiteral("Logarith&mique"), [this] { CBLogarithmicClick(); });
    layout->addWidget(CBLogarithmic, 4, 0, 1, 2);
    CBInverted = rgCheckBox(tab, "CBInverted", QStringLiteral("&Inversé"),
                            [this] { EditedAxis->SetInverted(CBInverted->isChecked()); });
    layout->addWidget(CBInverted, 4, 2, 1, 2);
    return tab;
}

QWidget *TRGGraAxisEditorForm::buildTitleTab()
{
    auto *tab = rgNamed(new QWidget(this), "TabTitle");
    auto *layout = new QGridLayout(tab);
    auto *label = new QLabel(QStringLiteral("T&itre:"), tab);
    layout->addWidget(label, 0, 0);
    ETitle = rgNamed(new QLineEdit(tab), "ETitle");
    label->setBuddy(ETitle);
    // Runs for setText too: FillTitlePage thus writes the caption back to the axis it was just
    // read from, as EditedAxis is already the new one.
    connect(ETitle, &QLineEdit::textChanged, this, [this] { EditedAxis->Title()->SetCaption(ETitle->text()); });
    layout->addWidget(ETitle, 0, 1);
    BTitleFont = rgButton(tab, "BTitleFont", QStringLiteral("P&olice..."),
                          [this] { rgUserInterface().ChooseFont(*EditedAxis->Title()->Font()); });
    layout->addWidget(BTitleFont, 0, 2);
    SETitleAngle = numberField(tab, layout, 1, QStringLiteral("&Angle:"), "SETitleAngle", 360, 90);
    // While Filling is set a reported change comes from a fill and not from the user, so the axis
    // is left alone; the other number fields follow the same rule.
    SETitleAngle->OnChange = [this] {
        if (!Filling)
            EditedAxis->Title()->SetAngle(SETitleAngle->Position());
    };
    SETitleSize = numberField(tab, layout, 2, QStringLiteral("Taille:"), "SETitleSize", 1000, 1);
    SETitleSize->OnChange = [this] {
        if (!Filling)
            EditedAxis->SetTitleSize(SETitleSize->Position());
    };
    return tab;
}

QWidget *TRGGraAxisEditorForm::buildLabelsTab()
{
    auto *tab = rgNamed(new QWidget(this), "TabLabels");
    auto *layout = new QGridLayout(tab);
    CBLabels = rgCheckBox(tab, "CBLabels", QStringLiteral("V&isible"),
                          [this] { EditedAxis->SetLabels(CBLabels->isChecked()); });
    layout->addWidget(CBLabels, 0, 0);
    CBOnAxis = rgCheckBox(tab, "CBOnAxis", QStringLiteral("Etiquette sur A&xe"),
                          [this] { EditedAxis->SetLabelsOnAxis(CBOnAxis->isChecked()); });
    layout->addWidget(CBOnAxis, 1, 0);
    CBRoundFirst = rgCheckBox(tab, "CBRoundFirst", QStringLiteral("Arrondi premier"),
                              [this] { EditedAxis->SetRoundFirstLabel(CBRoundFirst->isChecked()); });
    layout->addWidget(CBRoundFirst, 2, 0);
    CBMultiline = rgCheckBox(tab, "CBMultiline", QStringLiteral("Multi-lign&e"),
                             [this] { EditedAxis->SetLabelsMultiLine(CBMultiline->isChecked()); });
    layout->addWidget(CBMultiline, 3, 0);
    RGLabelStyle = rgNamed(new TRGRadioGroup(tab, QStringLiteral("St&yle:"),
                                             {QStringLiteral("Auto"), QStringLiteral("Aucune"), QStringLiteral("Valeur"),
                                              QStringLiteral("Marque"), QStringLiteral("Etiquette")},
                                             3),
                           "RGLabelStyle");
    // The five items stand in the order of TAxisLabelStyle: the index is cast as it is, "Valeur"
    // being TAxisLabelStyle(2).
    RGLabelStyle->OnClick = [this] { EditedAxis->SetLabelStyle(TAxisLabelStyle(RGLabelStyle->ItemIndex())); };
    layout->addWidget(RGLabelStyle, 4, 0, 1, 3);

    auto *numbers = new QGridLayout;
    layout->addLayout(numbers, 0, 1, 4, 2);
    SELabelsAngle = numberField(tab, numbers, 0, QStringLiteral("&Angle:"), "SELabelsAngle", 360, 90);
    SELabelsAngle->OnChange = [this] {
        if (!Filling)
            EditedAxis->SetLabelsAngle(SELabelsAngle->Position());
    };
    SESepar = numberField(tab, numbers, 1, QStringLiteral("Min. Se&paration %:"), "SESepar", 100, 10);
    SESepar->OnChange = [this] {
        if (!Filling)
            EditedAxis->SetLabelsSeparation(SESepar->Position());
    };
    SELabelsSize = numberField(tab, numbers, 2, QStringLiteral("Taille:"), "SELabelsSize", 1000, 1);
    SELabelsSize->OnChange = [this] {
        if (!Filling)
            EditedAxis->SetLabelsSize(SELabelsSize->Position());
    };
    BLabelsFont = rgButton(tab, "BLabelsFont", QStringLiteral("P&olice..."),
                           [this] { rgUserInterface().ChooseFont(*EditedAxis->LabelsFont()); });
    numbers->addWidget(BLabelsFont, 3, 1);

    LabelAxisFormat = rgNamed(new QLabel(QStringLiteral("For&mat des valeurs :"), tab), "LabelAxisFormat");
    layout->addWidget(LabelAxisFormat, 5, 0);
    EValuesFormat = rgNamed(new QLineEdit(tab), "EValuesFormat");
    LabelAxisFormat->setBuddy(EValuesFormat);
    // Not guarded: showing the tab stores the format it shows.
    connect(EValuesFormat, &QLineEdit::textChanged, this, [this] { EValuesFormatChange(); });
    layout->addWidget(EValuesFormat, 5, 1, 1, 2);
    return tab;
}

QWidget *TRGGraAxisEditorForm::buildTicksTab()
{
    auto *tab = rgNamed(new QWidget(this), "TabTicks");
    auto *layout = new QGridLayout(tab);
    BAxisPen = rgButton(tab, "BAxisPen", QStringLiteral("Bordure &Axe..."),
                        [this] { rgUserInterface().EditPen(*EditedAxis->Axis()); });
    layout->addWidget(BAxisPen, 0, 0);
    BGridPen = rgButton(tab, "BGridPen", QStringLiteral("Bordure &Grille..."),
                        [this] { rgUserInterface().EditPen(*EditedAxis->Grid()); });
    layout->addWidget(BGridPen, 0, 2);
    BTicksPen = rgButton(tab, "BTicksPen", QStringLiteral("T&raits..."),
                         [this] { rgUserInterface().EditPen(*EditedAxis->Ticks()); });
    layout->addWidget(BTicksPen, 1, 0);
    layout->addWidget(new QLabel(QStringLiteral("Long:"), tab), 1, 1);
    SEAxisTickLength = rgNamed(new TRGUpDownEdit(tab, 0, 1000), "SEAxisTickLength");
    layout->addWidget(SEAxisTickLength, 1, 2);
    BTicksInnerPen = rgButton(tab, "BTicksInnerPen", QStringLiteral("I&nternes..."),
                              [this] { rgUserInterface().EditPen(*EditedAxis->TicksInner()); });
    layout->addWidget(BTicksInnerPen, 2, 0);
    layout->addWidget(new QLabel(QStringLiteral("Long:"), tab), 2, 1);
    SEInnerTicksLength = rgNamed(new TRGUpDownEdit(tab, 0, 1000), "SEInnerTicksLength");
    layout->addWidget(SEInnerTicksLength, 2, 2);
    BMinorTicksPen = rgButton(tab, "BMinorTicksPen", QStringLiteral("&Mineur..."),
                              [this] { rgUserInterface().EditPen(*EditedAxis->MinorTicks()); });
    layout->addWidget(BMinorTicksPen, 3, 0);
    layout->addWidget(new QLabel(QStringLiteral("Long:"), tab), 3, 1);
    SEMinorTickLength = rgNamed(new TRGUpDownEdit(tab, 0, 1000), "SEMinorTickLength");
    layout->addWidget(SEMinorTickLength, 3, 2);
    SEMinorCount = rgNamed(new TRGUpDownEdit(tab, 0, 1000), "SEMinorCount");
    layout->addWidget(rgCaption(tab, QStringLiteral("&Nombre:"), SEMinorCount), 4, 1);
    layout->addWidget(SEMinorCount, 4, 2);
    CBTickOnLabels = rgCheckBox(tab, "CBTickOnLabels", QStringLiteral("Etiquettes Seules"),
                                [this] { EditedAxis->SetTickOnLabelsOnly(CBTickOnLabels->isChecked()); });
    layout->addWidget(CBTickOnLabels, 5, 0);
    CBGridCentered = rgCheckBox(tab, "CBGridCentered", QStringLiteral("C&entré"),
                                [this] { EditedAxis->SetGridCentered(CBGridCentered->isChecked()); });
    layout->addWidget(CBGridCentered, 5, 2);

    SEAxisTickLength->OnChange = [this] {
        if (!Filling)
            EditedAxis->SetTickLength(SEAxisTickLength->Position());
    };
    SEInnerTicksLength->OnChange = [this] {
        if (!Filling)
            EditedAxis->SetTickInnerLength(SEInnerTicksLength->Position());
    };
    SEMinorTickLength->OnChange = [this] {
        if (!Filling)
            EditedAxis->SetMinorTickLength(SEMinorTickLength->Position());
    };
    SEMinorCount->OnChange = [this] {
        if (!Filling)
            EditedAxis->SetMinorTickCount(SEMinorCount->Position());
    };
    return tab;
}

void TRGGraAxisEditorForm::DoShow()
{
    TRGForm::DoShow();
    FillControls();
}

void TRGGraAxisEditorForm::FillControls()
{
    Filling = true;
    RGWhich->SetItemIndex(int(EditedAxis->Kind()));
    CBShow->setChecked(m_chart->AxisVisible());
    CBVisible->setChecked(EditedAxis->Visible());
    // setCurrentIndex emits currentChanged just when the index changes. From another tab,
    // tabChanged does the fill and already lowers Filling; with the scales tab in front no signal
    // comes, so the page is filled directly.
    if (PageControl->currentIndex() != TabScales)
        PageControl->setCurrentIndex(TabScales);
    else
        FillScalesPage();
    Filling = false;
}

// A tab is filled when it comes to the front, so a hidden one may still show an earlier axis or
// old values until then.
void TRGGraAxisEditorForm::tabChanged()
{
    Filling = true;
    fillActiveTab();
    Filling = false;
}

void TRGGraAxisEditorForm::fillActiveTab()
{
    switch (PageControl->currentIndex()) {
    case TabScales:
        FillScalesPage();
        break;
    case TabTitle:
        FillTitlePage();
        break;
    case TabLabels:
        FillLabelsPage();
        break;
    case TabTicks:
        FillTicksPage();
        break;
    default:
        break;
    }
}

void TRGGraAxisEditorForm::RGWhichClick()
{
    const int index = RGWhich->ItemIndex();
    // An index that is no axis kind, as a negative one when nothing is chosen, leaves the current
    // axis in place.
    if (index < akLeft || index > akDepth)
        return;
    // Switched before the fill: the title and format fields store the text a fill gives them, and
    // it has to land in the axis it was read from.
    EditedAxis = m_chart->Axis(TChartAxisKind(index));
    CBVisible->setChecked(EditedAxis->Visible());
    Filling = true;
    fillActiveTab();
    Filling = false;
}

bool TRGGraAxisEditorForm::isDateTimeAxis() const
{
    // A new scale is built at each call, so the answer follows the chart's present state and not
    // what held when the page was filled.
    return ChartAxisScale(*m_chart, *EditedAxis).DateTime();
}

void TRGGraAxisEditorForm::FillScalesPage()
{
    const TChartAxis &axis = *EditedAxis;
    const bool dateTime = isDateTimeAxis();
    LAxisMax->setText(limitText(dateTime, axis, axis.Maximum()));
    LAxisMin->setText(limitText(dateTime, axis, axis.Minimum()));
    QString increment;
    FormatAxisIncrement(dateTime, true, increment, axis.AxisValuesFormat(), axis.Increment());
    LAxisIncre->setText(increment);
    CBAutomatic->setChecked(axis.Automatic());
    CBAutoMax->setChecked(axis.AutomaticMaximum());
    CBAutoMin->setChecked(axis.AutomaticMinimum());
    // Automatic overrules both ends, so ticked it greys the two boxes and both buttons. Unticked,
    // a button is enabled only for a fixed end: with an automatic maximum and a fixed minimum,
    // BAxisMin can be clicked and BAxisMax cannot.
    CBAutoMax->setEnabled(!axis.Automatic());
    CBAutoMin->setEnabled(!axis.Automatic());
    BAxisMax->setEnabled(!axis.Automatic() && !axis.AutomaticMaximum());
    BAxisMin->setEnabled(!axis.Automatic() && !axis.AutomaticMinimum());
    CBLogarithmic->setChecked(axis.Logarithmic());
    CBLogarithmic->setEnabled(!axis.IsDepthAxis());
    CBInverted->setChecked(axis.Inverted());
}

void TRGGraAxisEditorForm::FillTitlePage()
{
    ETitle->setText(EditedAxis->Title()->Caption());
    SETitleAngle->SetPosition(EditedAxis->Title()->Angle());
    SETitleSize->SetPosition(EditedAxis->TitleSize());
}

void TRGGraAxisEditorForm::FillLabelsPage()
{
    const TChartAxis &axis = *EditedAxis;
    CBLabels->setChecked(axis.Labels());
    CBOnAxis->setChecked(axis.LabelsOnAxis());
    CBRoundFirst->setChecked(axis.RoundFirstLabel());
    CBMultiline->setChecked(axis.LabelsMultiLine());
    RGLabelStyle->SetItemIndex(int(axis.LabelStyle()));
    SELabelsAngle->SetPosition(axis.LabelsAngle());
    SESepar->SetPosition(axis.LabelsSeparation());
    SELabelsSize->SetPosition(axis.LabelsSize());
    // One edit field serves two properties: the date-time format or the number format, chosen by
    // the axis's present type. EValuesFormatChange makes the same choice when storing, so the two
    // must stay in step.
    if (isDateTimeAxis()) {
        LabelAxisFormat->setText(QStringLiteral("For&mat DateHeure :"));
        if (axis.DateTimeFormat().isEmpty()) {
            const ChartAxisScale scale(*m_chart, axis);
            // The default depends on the span of the axis, taken from the computed scale and in
            // days: an axis over one week passes 7. EValuesFormatChange below stores the text, so
            // the axis then has a format of its own.
            EValuesFormat->setText(rgDefaultDateTimeFormat(scale.Maximum() - scale.Minimum()));
        } else {
            EValuesFormat->setText(axis.DateTimeFormat());
        }
    } else {
        LabelAxisFormat->setText(QStringLiteral("For&mat des valeurs :"));
        EValuesFormat->setText(rgShownValuesFormat(axis.AxisValuesFormat(), FormatSettings()));
    }
    // The text may not change from the last axis shown: store it all the same.
    EValuesFormatChange();
}

void TRGGraAxisEditorForm::FillTicksPage()
{
    const TChartAxis &axis = *EditedAxis;
    // The four number fields are silenced by Filling, which the callers raise; the pens have no
    // control to fill, as their buttons open an editor for them.
    SEAxisTickLength->SetPosition(axis.TickLength());
    SEInnerTicksLength->SetPosition(axis.TickInnerLength());
    SEMinorTickLength->SetPosition(axis.MinorTickLength());
    SEMinorCount->SetPosition(axis.MinorTickCount());
    CBTickOnLabels->setChecked(axis.TickOnLabelsOnly());
    CBGridCentered->setChecked(axis.GridCentered());
}

// Brings the stored limits into line with the automatic flags, so the callers set the flags first.
// Only an automatic end takes the scale's value: with a minimum fixed at 10, an automatic maximum
// and a scale ending at 80, the axis gets 10 to 80.
void TRGGraAxisEditorForm::recomputeRange()
{
    TChartAxis &axis = *EditedAxis;
    const bool autoMax = axis.Automatic() || axis.AutomaticMaximum();
    const bool autoMin = axis.Automatic() || axis.AutomaticMinimum();
    if (!autoMax && !autoMin)
        return;
    const ChartAxisScale scale(*m_chart, axis);
    // Both ends go in together, so no half-changed pair has to be in order: from 0..10 to 50..80,
    // setting the minimum first would pass through 50..10.
    axis.SetLimitsUnchecked(autoMin ? scale.Minimum() : axis.Minimum(), autoMax ? scale.Maximum() : axis.Maximum());
}

void TRGGraAxisEditorForm::CBAutomaticClick()
{
    EditedAxis->SetAutomatic(CBAutomatic->isChecked());
    if (CBAutomatic->isChecked()) {
        recomputeRange();
    } else {
        // Nothing is recomputed here: the ends stop being automatic and the axis keeps the limits
        // it has at that moment, now as fixed ones that the buttons can change.
        EditedAxis->SetAutomaticMaximum(false);
        EditedAxis->SetAutomaticMinimum(false);
    }
    FillScalesPage();
}

// Ticked, the maximum is taken from the scale. Unticked, recomputeRange leaves it at its present
// value and it becomes the fixed one, though a minimum still automatic is worked out again.
void TRGGraAxisEditorForm::CBAutoMaxClick()
{
    EditedAxis->SetAutomaticMaximum(CBAutoMax->isChecked());
    recomputeRange();
    FillScalesPage();
}

void TRGGraAxisEditorForm::CBAutoMinClick()
{
    EditedAxis->SetAutomaticMinimum(CBAutoMin->isChecked());
    recomputeRange();
    FillScalesPage();
}

void TRGGraAxisEditorForm::BAxisMaxClick()
{
    changeLimit(true);
}

void TRGGraAxisEditorForm::BAxisMinClick()
{
    changeLimit(false);
}

// Asks for one end of the axis and makes it a fixed one. The dialog starts from the stored limit,
// and anything but OK leaves the axis unchanged.
void TRGGraAxisEditorForm::changeLimit(bool maximum)
{
    TChartAxis &axis = *EditedAxis;
    TRGGraAxisRangeDialog dialog(nullptr,
                                 (maximum ? QStringLiteral("Maximum ") : QStringLiteral("Minimum ")) +
                                     axis.Title()->Caption(),
                                 isDateTimeAxis(), maximum ? axis.Maximum() : axis.Minimum());
    if (dialog.ShowModal() != mrOk)
        return;
    // The setter throws on limits out of order, such as a maximum of 5 over a minimum of 10. The
    // early return then also leaves the automatic flag and the box as they were.
    try {
        if (maximum)
            axis.SetMaximum(dialog.Value());
        else
            axis.SetMinimum(dialog.Value());
    } catch (const std::exception &) {
        // Limits out of order: the axis keeps its own.
        kdHandleException(maximum ? BAxisMax : BAxisMin);
        return;
    }
    // The box unticked, as the user would: the end is fixed now.
    (maximum ? CBAutoMax : CBAutoMin)->setChecked(false);
    // Set on the axis directly as well: the button is enabled when the box is already unticked,
    // and setChecked then emits nothing.
    if (maximum)
        axis.SetAutomaticMaximum(false);
    else
        axis.SetAutomaticMinimum(false);
    FillScalesPage();
}

void TRGGraAxisEditorForm::BIncreClick()
{
    const QString title =
        QStringLiteral("Incrément %1 désiré").arg(QStringLiteral("Maximum ") + EditedAxis->Title()->Caption());
    // The dialog gets plain values and not the axis, so a cancelled dialog has nothing to undo.
    // The step found for the increment goes in beside it, and both results are stored together
    // after OK.
    TRGGraAxisIncrementDialog dialog(nullptr, title, isDateTimeAxis(), EditedAxis->ExactDateTime(),
                                     EditedAxis->Increment(), FindDateTimeStep(EditedAxis->Increment()));
    if (dialog.ShowModal() != mrOk)
        return;
    EditedAxis->SetIncrement(dialog.Increment());
    EditedAxis->SetExactDateTime(dialog.ExactDateTime());
    FillScalesPage();
}

void TRGGraAxisEditorForm::CBLogarithmicClick()
{
    try {
        EditedAxis->SetLogarithmic(CBLogarithmic->isChecked());
    } catch (const std::exception &) {
        // The axis refused the change. Axis and box are both put back to off before the exception
        // is reported, so that they agree by then.
        EditedAxis->SetLogarithmic(false);
        CBLogarithmic->setChecked(false);
        // Called inside the catch block, where the exception is still the current one: only the
        // control is passed.
        kdHandleException(CBLogarithmic);
    }
}

// Stores the text on every change, in the property FillLabelsPage showed. A number format goes
// through rgStoredValuesFormat, the way back from rgShownValuesFormat, so the text is not stored
// in its displayed form; a date-time format is stored as typed.
void TRGGraAxisEditorForm::EValuesFormatChange()
{
    if (isDateTimeAxis())
        EditedAxis->SetDateTimeFormat(EValuesFormat->text());
    else
        EditedAxis->SetAxisValuesFormat(rgStoredValuesFormat(EValuesFormat->text(), FormatSettings()));
}
