#pragma once
// "Légende", a page of the chart editor bound to the chart's legend. Every
// change is written at once; "&Marge:" edits the margin of the legend's
// orientation (horizontal beside the chart, vertical above or below).
#include "reportg/model/design/ui/TRGForm.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class TChartLegend;
class TRGUpDownEdit;

class TRGGraLegendEditorForm : public TRGForm
{
    Q_OBJECT

public:
    // legend: not owned; it outlives the page.
    TRGGraLegendEditorForm(QWidget *owner, TChartLegend *legend);
    ~TRGGraLegendEditorForm() override;

    TChartLegend *EditedLegend = nullptr;
    // True from creation until the controls are filled.
    bool Filling = true;

    void FillControls();

    QCheckBox *CBShow = nullptr;
    QCheckBox *CBResizeChart = nullptr;
    QCheckBox *CBInverted = nullptr;
    QComboBox *CBLegendStyle = nullptr;
    QComboBox *CBLegStyle = nullptr;
    TRGUpDownEdit *SETopPos = nullptr;
    TRGUpDownEdit *SEColWi = nullptr;
    QPushButton *BColor = nullptr;
    QPushButton *BFont = nullptr;
    QPushButton *BFrame = nullptr;
    QPushButton *BDivLines = nullptr;
    QPushButton *BShadow = nullptr;
    TRGUpDownEdit *SEShadowSize = nullptr;
    QRadioButton *RBLeft = nullptr;
    QRadioButton *RBRight = nullptr;
    QRadioButton *RBTop = nullptr;
    QRadioButton *RBBottom = nullptr;
    TRGUpDownEdit *SEMargin = nullptr;

protected:
    void DoShow() override;

private:
    void buildWindow();
    void alignmentClick(int alignment);
    void fillMargin();
};
