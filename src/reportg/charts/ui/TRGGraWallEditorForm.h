#pragma once
// "Parois", a page of the chart editor bound to one wall of a chart (left,
// bottom or back), which its tabs switch. Every change is written at once.
#include "reportg/model/design/ui/TRGForm.h"

class QCheckBox;
class QPushButton;
class QTabBar;
class TChartWall;
class TCustomChart;
class TRGColorSwatch;
class TRGUpDownEdit;

class TRGGraWallEditorForm : public TRGForm
{
    Q_OBJECT

public:
    // chart and wall (one of chart's): not owned; they outlive the page.
    TRGGraWallEditorForm(QWidget *owner, TCustomChart *chart, TChartWall *wall);
    ~TRGGraWallEditorForm() override;

    TCustomChart *Chart() const { return m_chart; }
    TChartWall *EditedWall = nullptr;
    // True from creation until the controls are filled.
    bool Filling = true;

    void FillControls();

    QCheckBox *CBView3dWalls = nullptr;
    QTabBar *TabSubWalls = nullptr;
    QPushButton *BWallColor = nullptr;
    TRGColorSwatch *SHWallColor = nullptr;
    QPushButton *BWallPen = nullptr;
    QPushButton *BWallBrush = nullptr;
    TRGUpDownEdit *SEWallSize = nullptr;
    QCheckBox *CBWallTransp = nullptr;

protected:
    void DoShow() override;

private:
    void buildWindow();
    void fillWall();
    void TabSubWallsChange();
    void CBWallTranspClick();

    TCustomChart *m_chart;
};
