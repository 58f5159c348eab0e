#pragma once
// "Axes", a page of the chart editor bound to one axis of a chart, which
// the page may switch: scales, title, labels and ticks, each tab filled
// only when it becomes active. Every change is written to the axis at once.
#include "reportg/model/design/ui/TRGForm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TChartAxis;
class TCustomChart;
class TRGRadioGroup;
class TRGUpDownEdit;

class TRGGraAxisEditorForm : public TRGForm
{
    Q_OBJECT

public:
    // chart and axis (one of chart's): not owned; they outlive the page.
    TRGGraAxisEditorForm(QWidget *owner, TCustomChart *chart, TChartAxis *axis);
    ~TRGGraAxisEditorForm() override;

    TCustomChart *Chart() const { return m_chart; }
    TChartAxis *EditedAxis = nullptr;
    // True from creation until the controls are filled, and while the page
    // switches axis or tab.
    bool Filling = true;

    // The tabs, in their order.
    enum Tab { TabScales, TabTitle, TabLabels, TabTicks };

    void FillControls();
    void FillScalesPage();
    void FillTitlePage();
    void FillLabelsPage();
    void FillTicksPage();

    QCheckBox *CBShow = nullptr;
    TRGRadioGroup *RGWhich = nullptr;
    QCheckBox *CBVisible = nullptr;
    QTabWidget *PageControl = nullptr;

    // "Echelles"
    QLabel *LAxisMax = nullptr;
    QLabel *LAxisMin = nullptr;
    QLabel *LAxisIncre = nullptr;
    QCheckBox *CBAutomatic = nullptr;
    QCheckBox *CBAutoMax = nullptr;
    QCheckBox *CBAutoMin = nullptr;
    QPushButton *BAxisMax = nullptr;
    QPushButton *BAxisMin = nullptr;
    QPushButton *BIncre = nullptr;
    QCheckBox *CBLogarithmic = nullptr;
    QCheckBox *CBInverted = nullptr;

    // "Titre"
    QLineEdit *ETitle = nullptr;
    QPushButton *BTitleFont = nullptr;
    TRGUpDownEdit *SETitleAngle = nullptr;
    TRGUpDownEdit *SETitleSize = nullptr;

    // "Etiquettes"
    QCheckBox *CBLabels = nullptr;
    QCheckBox *CBOnAxis = nullptr;
    QCheckBox *CBRoundFirst = nullptr;
    QCheckBox *CBMultiline = nullptr;
    TRGRadioGroup *RGLabelStyle = nullptr;
    TRGUpDownEdit *SELabelsAngle = nullptr;
    TRGUpDownEdit *SESepar = nullptr;
    TRGUpDownEdit *SELabelsSize = nullptr;
    QPushButton *BLabelsFont = nullptr;
    QLabel *LabelAxisFormat = nullptr;
    QLineEdit *EValuesFormat = nullptr;

    // "Traits"
    QPushButton *BAxisPen = nullptr;
    QPushButton *BTicksPen = nullptr;
    QPushButton *BTicksInnerPen = nullptr;
    QPushButton *BMinorTicksPen = nullptr;
    QPushButton *BGridPen = nullptr;
    TRGUpDownEdit *SEAxisTickLength = nullptr;
    TRGUpDownEdit *SEInnerTicksLength = nullptr;
    TRGUpDownEdit *SEMinorTickLength = nullptr;
    TRGUpDownEdit *SEMinorCount = nullptr;
    QCheckBox *CBTickOnLabels = nullptr;
    QCheckBox *CBGridCentered = nullptr;

protected:
    void DoShow() override;

private:
    void buildWindow();
    QWidget *buildScalesTab();
    QWidget *buildTitleTab();
    QWidget *buildLabelsTab();
    QWidget *buildTicksTab();
    void fillActiveTab();
    void tabChanged();
    void RGWhichClick();
    void CBAutomaticClick();
    void CBAutoMaxClick();
    void CBAutoMinClick();
    void BAxisMaxClick();
    void BAxisMinClick();
    // The range dialog on the maximum or the minimum.
    void changeLimit(bool maximum);
    void BIncreClick();
    void CBLogarithmicClick();
    void EValuesFormatChange();
    // The automatic ends of the axis take the data's range again.
    void recomputeRange();
    bool isDateTimeAxis() const;

    TCustomChart *m_chart;
};
