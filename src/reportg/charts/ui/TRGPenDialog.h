#pragma once
// The pen dialog: edits a pen in place (colour, style, width, and the
// visibility of a chart pen), so what is drawn with it follows each change;
// "Annuler" puts the pen back as it was when the dialog opened. The pen is
// not owned and must outlive the dialog.
#include "platform/graphics/TPen.h"
#include "reportg/model/design/ui/TRGForm.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
class TChartPen;
class TKDButton;

class TRGPenDialog : public TRGForm
{
    Q_OBJECT

public:
    explicit TRGPenDialog(TPen &Pen, QWidget *parent = nullptr);

    // Shows the dialog modally; true on OK, the pen restored otherwise.
    bool Execute();
    // Puts back the values the pen had when the dialog opened.
    void RestorePen();

    // Hidden for a plain pen, which has no visibility.
    QCheckBox *CBVisible = nullptr;
    QComboBox *CBStyle = nullptr;
    QSpinBox *SEWidth = nullptr;
    QPushButton *BColor = nullptr;
    TKDButton *BOk = nullptr;
    TKDButton *BCancel = nullptr;

private:
    void buildWindow();
    void fillControls();
    void chooseColor();

    TPen &m_pen;
    TChartPen *m_chartPen;
    TColor m_color;
    TPenStyle m_style;
    TPenMode m_mode;
    int m_width;
    bool m_visible;
    bool m_filling = false;
};
