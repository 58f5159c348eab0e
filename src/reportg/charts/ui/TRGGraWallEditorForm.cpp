/*
 * Builds the wall page's controls and ties them to the wall EditedWall points at. buildWindow only
 * creates and connects; values arrive when the page is shown, through FillControls and then
 * fillWall. A tab switch moves EditedWall and runs fillWall again, and the handlers look
 * EditedWall up when they run, so one set of controls serves the three walls.
 */
#include "TRGGraWallEditorForm.h"

#include "RGChartPageControls.h"
#include "TRGColorSwatch.h"
#include "TRGUpDownEdit.h"
#include "reportg/charts/model/TChartWall.h"
#include "reportg/charts/model/TCustomChart.h"

#include <QGridLayout>
#include <QTabBar>
#include <QVBoxLayout>

TRGGraWallEditorForm::TRGGraWallEditorForm(QWidget *owner, TCustomChart *chart, TChartWall *wall)
    : TRGForm(owner), EditedWall(wall), m_chart(chart)
{
    buildWindow();
}

TRGGraWallEditorForm::~TRGGraWallEditorForm() = default;

void TRGGraWallEditorForm::buildWindow()
{
    setObjectName(QStringLiteral("RGGraWallEditorForm"));
    SetBorderless(true);
    auto *layout = new QVBoxLayout(this);
    CBView3dWalls = rgCheckBox(this, "CBView3dWalls", QStringLiteral("Parois &Visibles"),
                               [this] { m_chart->SetView3DWalls(CBView3dWalls->isChecked()); });
    layout->addWidget(CBView3dWalls);
    TabSubWalls = rgNamed(new QTabBar(this), "TabSubWalls");
    TabSubWalls->addTab(QStringLiteral("Paroi gauche"));
    TabSubWalls->addTab(QStringLiteral("Parois Bas"));
    TabSubWalls->addTab(QStringLiteral("Paroi Fond"));
    layout->addWidget(TabSubWalls);

    auto *wall = new QGridLayout;
    layout->addLayout(wall);
    BWallColor = rgButton(this, "BWallColor", QStringLiteral("&Fond"), [this] {
        rgChooseColor(EditedWall->Color(), [this](TColor color) {
            EditedWall->SetColor(color);
            SHWallColor->SetColor(color);
        });
    });
    wall->addWidget(BWallColor, 0, 0);
    SHWallColor = rgNamed(new TRGColorSwatch(this), "SHWallColor");
    SHWallColor->OnClick = [this] { BWallColor->click(); };
    wall->addWidget(SHWallColor, 0, 1);
    BWallPen = rgButton(this, "BWallPen", QStringLiteral("B&ordure..."),
                        [this] { rgUserInterface().EditPen(*EditedWall->Pen()); });
    wall->addWidget(BWallPen, 1, 0);
    BWallBrush = rgButton(this, "BWallBrush", QStringLiteral("&Motif..."), [this] {
        // CBWallTransp is created further down; the member is read when the button is pressed, not
        // when the lambda is made.
        if (rgUserInterface().EditBrush(*EditedWall->Brush()))
            CBWallTransp->setChecked(EditedWall->Brush()->Style() == bsClear);
    });
    wall->addWidget(BWallBrush, 2, 0);
    SEWallSize = rgNamed(new TRGUpDownEdit(this, 0, 100), "SEWallSize");
    wall->addWidget(rgCaption(this, QStringLiteral("Taill&e"), SEWallSize), 3, 0);
    // Setting the position from code raises OnChange too, so Filling keeps FillControls from
    // writing back. Position is already clamped: typing 250 stores 100.
    SEWallSize->OnChange = [this] {
        if (!Filling)
            EditedWall->SetSize(SEWallSize->Position());
    };
    wall->addWidget(SEWallSize, 3, 1);
    CBWallTransp = rgCheckBox(this, "CBWallTransp", QStringLiteral("&Transparent"), [this] { CBWallTranspClick(); });
    wall->addWidget(CBWallTransp, 4, 0);
    // Connected after the tabs are added: the first addTab makes tab 0 current and signals it,
    // which would replace the constructor's wall with the left one.
    connect(TabSubWalls, &QTabBar::currentChanged, this, [this] { TabSubWallsChange(); });
}

void TRGGraWallEditorForm::DoShow()
{
    TRGForm::DoShow();
    FillControls();
}

void TRGGraWallEditorForm::FillControls()
{
    Filling = true;
    CBView3dWalls->setChecked(m_chart->View3DWalls());
    const int tab = EditedWall == m_chart->LeftWall() ? 0 : EditedWall == m_chart->BottomWall() ? 1 : 2;
    if (TabSubWalls->currentIndex() != tab)
        TabSubWalls->setCurrentIndex(tab);
    // When the tab was already right no signal came, so the wall is still to be read.
    fillWall();
    Filling = false;
}

void TRGGraWallEditorForm::fillWall()
{
    SHWallColor->SetColor(EditedWall->Color());
    SEWallSize->SetPosition(EditedWall->Size());
    CBWallTransp->setChecked(EditedWall->Brush()->Style() == bsClear);
}

void TRGGraWallEditorForm::TabSubWallsChange()
{
    switch (TabSubWalls->currentIndex()) {
    case 0:
        EditedWall = m_chart->LeftWall();
        break;
    case 1:
        EditedWall = m_chart->BottomWall();
        break;
    default:
        EditedWall = m_chart->BackWall();
        break;
    }
    // EditedWall must be the new wall by now: Filling is false on a user's switch, so the size box
    // writes back through EditedWall as it is refilled.
    fillWall();
}

void TRGGraWallEditorForm::CBWallTranspClick()
{
    // The style alone changes: a bitmap the brush holds stays.
    EditedWall->Brush()->SetStyle(CBWallTransp->isChecked() ? bsClear : bsSolid);
    // A wall made opaque while its colour is clTeeColor turns silver; another colour is kept.
    if (!CBWallTransp->isChecked() && EditedWall->Color() == clTeeColor) {
        EditedWall->SetColor(clSilver);
        SHWallColor->SetColor(clSilver);
    }
}
