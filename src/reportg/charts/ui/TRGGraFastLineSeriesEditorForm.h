#pragma once
// A fast-line series: its colour and the pen of its line, which always
// takes the series colour.
#include "TRGGraTypeEditorForm.h"

class QPushButton;
class TFastLineSeries;
class TRGColorSwatch;

class TRGGraFastLineSeriesEditorForm : public TRGGraTypeEditorForm
{
    Q_OBJECT

public:
    explicit TRGGraFastLineSeriesEditorForm(QWidget *parent = nullptr);

    TFastLineSeries *EditedSeries = nullptr;

    TRGColorSwatch *SHColor = nullptr;
    QPushButton *BLinePen = nullptr;

protected:
    bool TakeEditedObject(TPersistent *Tag) override;
    void FillControls() override;

private:
    void SHColorClick();
    void BLinePenClick();
};
