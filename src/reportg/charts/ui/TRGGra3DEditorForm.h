#pragma once
// "3D", a page of the chart editor bound to one chart: the 3D view, its
// depth, zoom, rotation, elevation and offsets. Rotation is offered only
// where the chart editor allows it (AllowRotation) and the view is not
// orthogonal; angles start at 270 when the renderer cannot turn a chart
// freely.
#include "reportg/model/design/ui/TRGForm.h"

class QCheckBox;
class QLabel;
class QScrollBar;
class TCustomChart;
class TRGUpDownEdit;

class TRGGra3DEditorForm : public TRGForm
{
    Q_OBJECT

public:
    // chart: not owned; it outlives the page.
    TRGGra3DEditorForm(QWidget *owner, TCustomChart *chart);
    ~TRGGra3DEditorForm() override;

    TCustomChart *Chart() const { return m_chart; }
    // True from creation until the controls are filled.
    bool Filling = true;
    // Set by the chart editor each time the page's tab becomes active, then
    // UpdateRotationControls.
    bool AllowRotation = true;

    void FillControls();
    // "&Orthogonal" available while 3D and rotation is allowed; rotation
    // while "&Orthogonal" is available and not ticked.
    void UpdateRotationControls();

    QCheckBox *CBView3d = nullptr;
    TRGUpDownEdit *SE3d = nullptr;
    QCheckBox *CBOrthogonal = nullptr;
    QScrollBar *SBZoom = nullptr;
    QLabel *LZoom = nullptr;
    QScrollBar *SBRotation = nullptr;
    QLabel *LRotation = nullptr;
    QScrollBar *SBElevation = nullptr;
    QLabel *LElevation = nullptr;
    QScrollBar *SBHOffset = nullptr;
    QLabel *LHOffset = nullptr;
    QScrollBar *SBVOffset = nullptr;
    QLabel *LVOffset = nullptr;

protected:
    void DoShow() override;

private:
    void buildWindow();
    QScrollBar *scrollBar(const char *name, int min, int max);
    void updateAvailability();

    TCustomChart *m_chart;
};
