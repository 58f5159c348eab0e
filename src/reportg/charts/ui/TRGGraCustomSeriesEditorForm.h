#pragma once
// A line series: colour, each point coloured, and, for the line family,
// its border, pattern, stairs and dark 3D; its point marks in a further
// "Point" tab once the form sits in a tab.
#include "TRGGraTypeEditorForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class TCustomSeries;
class TRGColorSwatch;

class TRGGraCustomSeriesEditorForm : public TRGGraTypeEditorForm
{
    Q_OBJECT

public:
    explicit TRGGraCustomSeriesEditorForm(QWidget *parent = nullptr);

    // Any series; LineSeries is set for one of the line family only.
    TChartSeries *EditedSeries = nullptr;
    TCustomSeries *LineSeries = nullptr;

    QCheckBox *CBColorEach = nullptr;
    TRGColorSwatch *ShColor = nullptr;
    QPushButton *BLineColor = nullptr;
    QGroupBox *GBLine = nullptr;
    QPushButton *BLineBorder = nullptr;
    QComboBox *CBLineBrush = nullptr;
    QCheckBox *CBStairs = nullptr;
    QCheckBox *CBInvStairs = nullptr;
    QCheckBox *CBDark3D = nullptr;

protected:
    bool TakeEditedObject(TPersistent *Tag) override;
    void FillControls() override;
    void DoShow() override;

private:
    void chooseColor();
};
