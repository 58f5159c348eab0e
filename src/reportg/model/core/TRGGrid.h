#pragma once
// The design grid drawn behind a report's controls at design time. Steps are
// in centimetres; 0 means no grid lines across that axis.
#include "platform/component/Persistent.h"
#include "platform/component/PropertyPublisher.h"
#include "platform/rtl/Color.h"

class TRGReport;

class TRGGrid : public TPersistent
{
    DECLARE_CLASS(TRGGrid, TPersistent)
public:
    static void PublishProperties(TPropertyPublisher<TRGGrid> &p);

    // Gray, hidden, steps 0. report is kept, not owned.
    explicit TRGGrid(TRGReport *report);

    // Every value of another grid, repainting once; raise EConvertError
    // for other sources.
    void Assign(const TPersistent *source) override;

    TColor Color() const { return m_color; }
    // Repaints the structures when the grid is shown.
    void SetColor(TColor value);
    bool Show() const { return m_show; }
    // Always repaints the structures.
    void SetShow(bool value);
    bool SnapTo() const { return m_snapTo; }
    void SetSnapTo(bool value) { m_snapTo = value; }
    long double StepX() const { return m_stepX; }
    long double StepY() const { return m_stepY; }
    // A negative or unchanged value is ignored; the structures are repainted
    // when the grid is shown.
    void SetStepX(long double value);
    void SetStepY(long double value);

private:
    void repaintWhenShown();

    TRGReport *m_report;
    TColor m_color = clGray;
    bool m_show = false;
    bool m_snapTo = false;
    long double m_stepX = 0;
    long double m_stepY = 0;
};

// Where a control's design grid starts along one axis: the index of the
// first grid line at or after the control's form position t (pixels) and its
// offset inside the control, for a step of s pixels. Lines lie at form
// positions trunc(n x s); positions are compared with round(s), so a
// position that is a multiple of it starts there at offset 0.
struct TRGGridStart
{
    int line = 0;
    int offset = 0;
};
TRGGridStart rgGridStart(int t, long double s);
