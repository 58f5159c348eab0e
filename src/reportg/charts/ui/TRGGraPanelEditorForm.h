#pragma once
// "Panneau", a page of the chart editor bound to one chart: bevels, border,
// colour, gradient and back image of the chart's panel. Every change is
// written at once; bevels and widths only when they differ.
#include "reportg/model/design/ui/TRGForm.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class TCustomChart;
class TRGColorSwatch;
class TRGRadioGroup;
class TRGUpDownEdit;

class TRGGraPanelEditorForm : public TRGForm
{
    Q_OBJECT

public:
    // chart: not owned; it outlives the page.
    TRGGraPanelEditorForm(QWidget *owner, TCustomChart *chart);
    ~TRGGraPanelEditorForm() override;

    TCustomChart *Chart() const { return m_chart; }
    // True from creation until the controls are filled.
    bool Filling = true;

    void FillControls();

    TRGRadioGroup *RGBevelIn = nullptr;
    TRGRadioGroup *RGBevelOut = nullptr;
    QCheckBox *CBPanelBorder = nullptr;
    TRGUpDownEdit *SEPanelWi = nullptr;
    TRGUpDownEdit *SEPanelBor = nullptr;
    QPushButton *BPanelColor = nullptr;
    QCheckBox *CBGradVisible = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QPushButton *BGradientStart = nullptr;
    TRGColorSwatch *Shape1 = nullptr;
    QPushButton *BGradientEnd = nullptr;
    TRGColorSwatch *Shape2 = nullptr;
    TRGRadioGroup *RGBitmap = nullptr;
    QCheckBox *CBImageInside = nullptr;
    QPushButton *BBrowseImage = nullptr;

protected:
    void DoShow() override;

private:
    void buildWindow();
    void fillGradient();
    // The image button's caption and what hangs on a loaded image.
    void fillBackImage();
    void BBrowseImageClick();

    TCustomChart *m_chart;
};
