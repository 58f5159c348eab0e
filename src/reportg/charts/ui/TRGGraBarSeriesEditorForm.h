/*
 * Declares a type-editor page that plugs into TRGGraTypeEditorForm through two overrides: one
 * takes the edited object from a tag, the other loads the controls from it.
 */
#pragma once
// A bar series (vertical or horizontal): style, width and offset, origin,
// multiple bars, colours, border, pattern and marks position.
#include "TRGGraTypeEditorForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TCustomBarSeries;
class TRGColorSwatch;
class TRGRadioGroup;

class TRGGraBarSeriesEditorForm : public TRGGraTypeEditorForm
{
    Q_OBJECT

public:
    explicit TRGGraBarSeriesEditorForm(QWidget *parent = nullptr);

    // Null until a bar series has been taken. The class is only forward-declared here, so code
    // that reaches into the series must include its header itself.
    TCustomBarSeries *EditedSeries = nullptr;

    QComboBox *CBBarStyle = nullptr;
    QSpinBox *SEBarwidth = nullptr;
    QSpinBox *SEBarOffset = nullptr;
    QCheckBox *CBYOrigin = nullptr;
    QLineEdit *EYOrigin = nullptr;
    TRGRadioGroup *RGMultiBar = nullptr;
    QCheckBox *CBColorEach = nullptr;
    TRGColorSwatch *SHBarColor = nullptr;
    QPushButton *BBarColor = nullptr;
    QPushButton *BBarPen = nullptr;
    QPushButton *BBarBrush = nullptr;
    QCheckBox *CBDarkBar = nullptr;
    QCheckBox *CBBarSideMargins = nullptr;
    QCheckBox *CBMarksAutoPosition = nullptr;

protected:
    bool TakeEditedObject(TPersistent *Tag) override;
    void FillControls() override;

private:
    void applyColorRule();
    void BBarColorClick();
};
