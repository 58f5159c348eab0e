#pragma once
// The brush dialog: edits a brush in place (colour and pattern), so what is
// filled with it follows each change; "Annuler" puts the brush back as it
// was when the dialog opened. The brush is not owned and must outlive the
// dialog.
#include "platform/graphics/TBrush.h"
#include "reportg/model/design/ui/TRGForm.h"

class QComboBox;
class QPushButton;
class TKDButton;

class TRGBrushDialog : public TRGForm
{
    Q_OBJECT

public:
    explicit TRGBrushDialog(TBrush &Brush, QWidget *parent = nullptr);

    // Shows the dialog modally; true on OK, the brush restored otherwise.
    bool Execute();
    // Puts back the values the brush had when the dialog opened.
    void RestoreBrush();

    QComboBox *CBStyle = nullptr;
    QPushButton *BColor = nullptr;
    TKDButton *BOk = nullptr;
    TKDButton *BCancel = nullptr;

private:
    void buildWindow();
    void fillControls();
    void chooseColor();

    TBrush &m_brush;
    TColor m_color;
    TBrushStyle m_style;
    bool m_filling = false;
};
