#pragma once
// The point marks of a point, line or area series: visibility, 3D, size,
// style, margins, border and fill colour. Tag is the pointer, or a series
// whose Pointer is edited.
#include "TRGGraTypeEditorForm.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

class TRGGraSeriesPointerEditorForm : public TRGGraTypeEditorForm
{
    Q_OBJECT

public:
    explicit TRGGraSeriesPointerEditorForm(QWidget *parent = nullptr);

    TSeriesPointer *EditedSeries = nullptr;

    QCheckBox *CBDrawPoint = nullptr;
    QCheckBox *CB3dPoint = nullptr;
    QSpinBox *SEPointHorizSize = nullptr;
    QSpinBox *SEPointVertSize = nullptr;
    QComboBox *CBPointStyle = nullptr;
    QCheckBox *CBInflate = nullptr;
    QPushButton *BPoinPenCol = nullptr;
    QPushButton *BPointFillColor = nullptr;
    QCheckBox *CBDefBrushColor = nullptr;

protected:
    bool TakeEditedObject(TPersistent *Tag) override;
    void FillControls() override;

private:
    // "&3D" is available only for a visible pointer of a 3D chart whose
    // style is a square or a triangle.
    void apply3DRule();
    void BPointFillColorClick();
};
