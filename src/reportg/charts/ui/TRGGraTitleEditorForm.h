#pragma once
// "Titres", a page of the chart editor bound to the chart's title or foot,
// which the page may switch. Every change is written at once; the text is
// written only when its lines differ from the title's.
#include "reportg/model/design/ui/TRGForm.h"

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class TChartTitle;
class TCustomChart;
class TRGRadioGroup;

class TRGGraTitleEditorForm : public TRGForm
{
    Q_OBJECT

public:
    // chart and title (its Title or Foot): not owned; they outlive the page.
    TRGGraTitleEditorForm(QWidget *owner, TCustomChart *chart, TChartTitle *title);
    ~TRGGraTitleEditorForm() override;

    TCustomChart *Chart() const { return m_chart; }
    TChartTitle *EditedTitle = nullptr;

    void FillControls();

    QComboBox *CBTitles = nullptr;
    QCheckBox *CBVisible = nullptr;
    QCheckBox *CBAdjust = nullptr;
    QPushButton *BFont = nullptr;
    QPushButton *BFrame = nullptr;
    QPushButton *BBrush = nullptr;
    TRGRadioGroup *RGAlign = nullptr;
    QPlainTextEdit *MText = nullptr;

protected:
    void DoShow() override;

private:
    void buildWindow();
    void CBTitlesChange();
    void RGAlignClick();
    void MTextChange();
    void showFont();

    TCustomChart *m_chart;
    bool m_fillingText = false;
};
