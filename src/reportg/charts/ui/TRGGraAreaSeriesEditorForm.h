#pragma once
// An area series: multiple areas, colour, pattern, stairs and the pens of
// its lines; its point marks in a further "Point" tab. No handler here is
// kept quiet while filling: each writes back the value just shown.
#include "TRGGraTypeEditorForm.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class TAreaSeries;
class TRGColorSwatch;
class TRGRadioGroup;

class TRGGraAreaSeriesEditorForm : public TRGGraTypeEditorForm
{
    Q_OBJECT

public:
    explicit TRGGraAreaSeriesEditorForm(QWidget *parent = nullptr);

    TAreaSeries *EditedSeries = nullptr;

    TRGRadioGroup *RGMultiArea = nullptr;
    QCheckBox *CBColorEach = nullptr;
    TRGColorSwatch *SHAreaColor = nullptr;
    QPushButton *BAreaColor = nullptr;
    QComboBox *CBAreaBrush = nullptr;
    QCheckBox *CBStairs = nullptr;
    QCheckBox *CBInvStairs = nullptr;
    QPushButton *BAreaLinesPen = nullptr;
    QPushButton *BAreaLinePen = nullptr;

protected:
    bool TakeEditedObject(TPersistent *Tag) override;
    void FillControls() override;
    void DoShow() override;

private:
    // Swatch and button only while each point is not coloured apart; the
    // swatch shows the area colour, the series colour standing for the
    // default one.
    void applyColorRule();
    TColor areaColor() const;
    void BAreaColorClick();
};
