/*
 * Builds a borderless page of controls over a chart legend and writes the user's changes straight
 * into it. Simple values go through the legend's setters, while the font and the pens are handed
 * to the shared user interface to be edited in place. FillControls loads the controls on each
 * show, with Filling raised so that the up-down edits don't write back what they are given. One
 * margin edit serves two legend margins: the legend's orientation decides which one it reads and
 * writes, so it is reloaded whenever the alignment is changed here.
 */
#include "TRGGraLegendEditorForm.h"

#include "RGChartPageControls.h"
#include "TRGUpDownEdit.h"
#include "reportg/charts/model/TChartLegend.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>

// Only the widgets are made here. EditedLegend is first read for display in FillControls, and
// Filling stays true until then, so the up-down edits write nothing before the first show.
TRGGraLegendEditorForm::TRGGraLegendEditorForm(QWidget *owner, TChartLegend *legend)
    : TRGForm(owner), EditedLegend(legend)
{
    buildWindow();
}

TRGGraLegendEditorForm::~TRGGraLegendEditorForm() = default;

void TRGGraLegendEditorForm::buildWindow()
{
    setObjectName(QStringLiteral("RGGraLegendEditorForm"));
    SetBorderless(true);
    auto *layout = new QGridLayout(this);
    CBShow = rgCheckBox(this, "CBShow", QStringLiteral("&Visible"),
                        [this] { EditedLegend->SetVisible(CBShow->isChecked()); });
    layout->addWidget(CBShow, 0, 0);
    CBResizeChart = rgCheckBox(this, "CBResizeChart", QStringLiteral("Redi&mension"),
                               [this] { EditedLegend->SetResizeChart(CBResizeChart->isChecked()); });
    layout->addWidget(CBResizeChart, 1, 0);
    CBInverted = rgCheckBox(this, "CBInverted", QStringLiteral("&Inversé"),
                            [this] { EditedLegend->SetInverted(CBInverted->isChecked()); });
    layout->addWidget(CBInverted, 2, 0);

    CBLegendStyle = rgNamed(new QComboBox(this), "CBLegendStyle");
    layout->addWidget(rgCaption(this, QStringLiteral("&Style de Légende:"), CBLegendStyle), 3, 0);
    // The item index is the enum value: the handler casts it to TLegendStyle and FillControls
    // selects by the same number. Adding or moving an item means keeping this list in step with
    // the enum.
    CBLegendStyle->addItems({QStringLiteral("Automatique"), QStringLiteral("Noms séries"),
                             QStringLiteral("Valeurs séries"), QStringLiteral("Dernières valeurs")});
    // QComboBox emits activated only when the user picks an item, not on setCurrentIndex, so this
    // handler needs no Filling check.
    connect(CBLegendStyle, &QComboBox::activated, this,
            [this](int index) { EditedLegend->SetLegendStyle(TLegendStyle(index)); });
    layout->addWidget(CBLegendStyle, 3, 1);
    CBLegStyle = rgNamed(new QComboBox(this), "CBLegStyle");
    layout->addWidget(rgCaption(this, QStringLiteral("St&yle de texte:"), CBLegStyle), 4, 0);
    // These items follow TLegendTextStyle in the same way, with the index used as the enum value
    // in both directions.
    CBLegStyle->addItems({QStringLiteral("Plain"), QStringLiteral("Valeur gauche"), QStringLiteral("Valeur droite"),
                          QStringLiteral("Pourcent. gauche"), QStringLiteral("Pourcent. droite"),
                          QStringLiteral("X Value")});
    connect(CBLegStyle, &QComboBox::activated, this,
            [this](int index) { EditedLegend->SetTextStyle(TLegendTextStyle(index)); });
    layout->addWidget(CBLegStyle, 4, 1);

    SETopPos = rgNamed(new TRGUpDownEdit(this, 0, 100), "SETopPos");
    layout->addWidget(rgCaption(this, QStringLiteral("% &Pos Haut:"), SETopPos), 5, 0);
    SETopPos->OnChange = [this] {
        if (!Filling)
            EditedLegend->SetTopPos(SETopPos->Position());
    };
    layout->addWidget(SETopPos, 5, 1);
    SEColWi = rgNamed(new TRGUpDownEdit(this, 0, 100, 5), "SEColWi");
    layout->addWidget(rgCaption(this, QStringLiteral("% &Largeur:"), SEColWi), 6, 0);
    SEColWi->OnChange = [this] {
        if (!Filling)
            EditedLegend->SetColorWidth(SEColWi->Position());
    };
    layout->addWidget(SEColWi, 6, 1);

    // The current colour is read at the time of the click, and the callback stores the chosen one,
    // so the page keeps no copy of the colour.
    BColor = rgButton(this, "BColor", QStringLiteral("Couleur Fon&d..."), [this] {
        rgChooseColor(EditedLegend->Color(), [this](TColor color) { EditedLegend->SetColor(color); });
    });
    layout->addWidget(BColor, 0, 2);
    // The dialog gets the legend's own font object by reference, so nothing is stored back here.
    // The frame and dividing-line buttons below do the same with their pens.
    BFont = rgButton(this, "BFont", QStringLiteral("P&olice..."),
                     [this] { rgUserInterface().ChooseFont(*EditedLegend->Font()); });
    layout->addWidget(BFont, 1, 2);
    BFrame = rgButton(this, "BFrame", QStringLiteral("&Cadre..."),
                      [this] { rgUserInterface().EditPen(*EditedLegend->Frame()); });
    layout->addWidget(BFrame, 2, 2);
    BDivLines = rgButton(this, "BDivLines", QStringLiteral("Lignes de &division"),
                         [this] { rgUserInterface().EditPen(*EditedLegend->DividingLines()); });
    layout->addWidget(BDivLines, 3, 2);

    auto *shadow = rgNamed(new QGroupBox(QStringLiteral("Ombre:"), this), "GBShadow");
    auto *shadowLayout = new QGridLayout(shadow);
    BShadow = rgButton(shadow, "BShadow", QStringLiteral("&Couleur..."), [this] {
        rgChooseColor(EditedLegend->ShadowColor(), [this](TColor color) { EditedLegend->SetShadowColor(color); });
    });
    shadowLayout->addWidget(BShadow, 0, 0, 1, 2);
    SEShadowSize = rgNamed(new TRGUpDownEdit(shadow, 0, 100), "SEShadowSize");
    shadowLayout->addWidget(rgCaption(shadow, QStringLiteral("Taill&e:"), SEShadowSize), 1, 0);
    SEShadowSize->OnChange = [this] {
        if (!Filling)
            EditedLegend->SetShadowSize(SEShadowSize->Position());
    };
    shadowLayout->addWidget(SEShadowSize, 1, 1);
    layout->addWidget(shadow, 4, 2, 3, 1);

    auto *position = rgNamed(new QGroupBox(QStringLiteral("Position:"), this), "GBPosition");
    auto *positionLayout = new QGridLayout(position);
    RBLeft = rgNamed(new QRadioButton(QStringLiteral("&Gauche"), position), "RBLeft");
    RBRight = rgNamed(new QRadioButton(QStringLiteral("&Droite"), position), "RBRight");
    RBTop = rgNamed(new QRadioButton(QStringLiteral("&Haut"), position), "RBTop");
    RBBottom = rgNamed(new QRadioButton(QStringLiteral("&Bas"), position), "RBBottom");
    // The array is indexed by alignment value, so its order must match the enum: left, right, top,
    // bottom. FillControls holds a second copy of this array that has to change with it.
    QRadioButton *const buttons[] = {RBLeft, RBRight, RBTop, RBBottom};
    for (int alignment = laLeft; alignment <= laBottom; ++alignment) {
        QRadioButton *button = buttons[alignment];
        positionLayout->addWidget(button, alignment, 0);
        // The alignment is captured by value, so each button keeps its own number after the loop
        // ends. The clicked signal isn't emitted by setChecked, so loading the page doesn't reach
        // alignmentClick.
        connect(button, &QRadioButton::clicked, this, [this, alignment] { alignmentClick(alignment); });
    }
    SEMargin = rgNamed(new TRGUpDownEdit(position, 0, 1000), "SEMargin");
    positionLayout->addWidget(rgCaption(position, QStringLiteral("&Marge:"), SEMargin), 4, 0);
    SEMargin->OnChange = [this] {
        if (Filling)
            return;
        // The orientation is asked at each change rather than once, because the alignment buttons
        // can alter it while the page is open. fillMargin makes the same choice when reading; the
        // two must agree, or one margin's value would be written into the other.
        if (EditedLegend->isVertical())
            EditedLegend->SetHorizMargin(SEMargin->Position());
        else
            EditedLegend->SetVertMargin(SEMargin->Position());
    };
    positionLayout->addWidget(SEMargin, 5, 0);
    layout->addWidget(position, 0, 3, 7, 1);
}

void TRGGraLegendEditorForm::DoShow()
{
    TRGForm::DoShow();
    FillControls();
}

// Copies the legend's state into the controls. It is public, so it can also be called to refresh
// the page outside a show.
void TRGGraLegendEditorForm::FillControls()
{
    Filling = true;
    CBShow->setChecked(EditedLegend->Visible());
    CBResizeChart->setChecked(EditedLegend->ResizeChart());
    CBInverted->setChecked(EditedLegend->Inverted());
    CBLegendStyle->setCurrentIndex(int(EditedLegend->LegendStyle()));
    CBLegStyle->setCurrentIndex(int(EditedLegend->TextStyle()));
    SETopPos->SetPosition(EditedLegend->TopPos());
    SEColWi->SetPosition(EditedLegend->ColorWidth());
    SEShadowSize->SetPosition(EditedLegend->ShadowSize());
    QRadioButton *const buttons[] = {RBLeft, RBRight, RBTop, RBBottom};
    // Radio buttons with the same parent exclude one another, so checking this one clears the
    // other three. The alignment indexes the array directly and must lie in the range laLeft to
    // laBottom.
    buttons[EditedLegend->Alignment()]->setChecked(true);
    // Called before Filling drops, so setting the margin edit here isn't taken for a user's
    // change.
    fillMargin();
    Filling = false;
}

void TRGGraLegendEditorForm::fillMargin()
{
    // A vertical legend shows its horizontal margin, otherwise the vertical one is shown.
    SEMargin->SetPosition(EditedLegend->isVertical() ? EditedLegend->HorizMargin() : EditedLegend->VertMargin());
}

// The alignment has to be stored before the margin is reloaded, since fillMargin asks the legend
// for its orientation. Going from left to top, for example, the edit switches from the horizontal
// margin to the vertical one. Filling is false here, so a change reported by the edit would be
// written, but to the same margin it was just read from.
void TRGGraLegendEditorForm::alignmentClick(int alignment)
{
    EditedLegend->SetAlignment(TLegendAlignment(alignment));
    fillMargin();
}
