#pragma once
// A pie series: shape, 3D, rotation, border, patterns, radii ("Auto" for a
// radius of 0), grouped slices, the biggest slice exploded and the order
// of the values.
#include "TRGGraTypeEditorForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TPieSeries;

class TRGGraPieSeriesEditorForm : public TRGGraTypeEditorForm
{
    Q_OBJECT

public:
    explicit TRGGraPieSeriesEditorForm(QWidget *parent = nullptr);

    TPieSeries *EditedSeries = nullptr;

    QCheckBox *CBCircled = nullptr;
    QCheckBox *CB3D = nullptr;
    QSpinBox *SERotation = nullptr;
    QPushButton *BPiePen = nullptr;
    QCheckBox *CBDark3d = nullptr;
    QCheckBox *CBPatterns = nullptr;
    QPushButton *BBackPieColor = nullptr;
    QSpinBox *SEXRadius = nullptr;
    QCheckBox *CBAutoXR = nullptr;
    QSpinBox *SEYRadius = nullptr;
    QCheckBox *CBAutoYR = nullptr;
    QComboBox *CBOther = nullptr;
    QLineEdit *EOtherValue = nullptr;
    QLineEdit *EOtherLabel = nullptr;
    QSpinBox *SEExpBig = nullptr;
    QComboBox *CBOrder = nullptr;

protected:
    bool TakeEditedObject(TPersistent *Tag) override;
    void FillControls() override;

private:
    void orderChanged(int index);
};
