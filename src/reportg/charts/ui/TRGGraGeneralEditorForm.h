#pragma once
// "Général", a page of the chart editor bound to one chart: zoom and
// panning settings, clipping, the four margins in percent and the legend
// by field descriptions of the report chart that owns the chart. Every
// change is written to the chart at once.
#include "reportg/model/design/ui/TRGForm.h"

#include <functional>

class QCheckBox;
class QGroupBox;
class TRGChartControl;
class TRGRadioGroup;
class TRGUpDownEdit;

class TRGGraGeneralEditorForm : public TRGForm
{
    Q_OBJECT

public:
    // chart: not owned; it outlives the page.
    TRGGraGeneralEditorForm(QWidget *owner, TRGChartControl *chart);
    ~TRGGraGeneralEditorForm() override;

    TRGChartControl *Chart() const { return m_chart; }
    // True from creation until the controls are filled.
    bool Filling = true;

    void FillControls();

    QCheckBox *CBAllowZoom = nullptr;
    QCheckBox *CBAnimatedZoom = nullptr;
    TRGUpDownEdit *SEAniZoomSteps = nullptr;
    TRGRadioGroup *RGPanning = nullptr;
    QCheckBox *CBClipPoints = nullptr;
    QGroupBox *GBMargins = nullptr;
    TRGUpDownEdit *SETopMa = nullptr;
    TRGUpDownEdit *SELeftMa = nullptr;
    TRGUpDownEdit *SEBotMa = nullptr;
    TRGUpDownEdit *SERightMa = nullptr;
    QCheckBox *CBDescriptionForLegend = nullptr;

protected:
    void DoShow() override;

private:
    void buildWindow();
    // The margin rule: a margin is taken only while it and the opposite one
    // stay below 100 percent; otherwise the up-down goes back to current.
    void CheckMargin(TRGUpDownEdit *edit, int current, int opposite, const std::function<void(int)> &store);

    TRGChartControl *m_chart;
};
