/*
 * Stores how a pie is to be drawn, on top of the common series settings. Plain values go through
 * change, while the grouping settings and the pen are owned objects, edited in place or filled
 * with Assign. The setters here pass radii, angle and explode percentage on without a range check,
 * so keeping them sensible is up to the caller.
 */
#pragma once
// A pie: one slice per point, sized by its Y value, in the point's colour.
// Radii in pixels (0: automatic), angles in degrees, ExplodeBiggest in
// percent of the radius.
#include "TChartPen.h"
#include "TChartSeries.h"
#include "TPieOtherSlice.h"

#include <memory>

class TPieSeries : public TChartSeries
{
    DECLARE_CLASS(TPieSeries, TChartSeries)
public:
    // Circled, CircleBackColor, CustomXRadius, CustomYRadius, Dark3D,
    // ExplodeBiggest, OtherSlice, PiePen, RotationAngle, UsePatterns.
    static void PublishProperties(TPropertyPublisher<TPieSeries> &p);

    explicit TPieSeries(TComponent *owner);
    ~TPieSeries() override;

    // Returns the series itself, so code that holds a TChartSeries can read the pie settings
    // without a cast.
    const TPieSeries *AsPie() const override { return this; }
    // Patterns, one per slice.
    void SetMonochromeStyle(int, TColor) override { SetUsePatterns(true); }

    bool Circled() const { return m_circled; }
    void SetCircled(bool value) { change(m_circled, value); }
    TColor CircleBackColor() const { return m_circleBackColor; }
    void SetCircleBackColor(TColor value) { change(m_circleBackColor, value); }
    int CustomXRadius() const { return m_customXRadius; }
    void SetCustomXRadius(int value) { change(m_customXRadius, value); }
    int CustomYRadius() const { return m_customYRadius; }
    void SetCustomYRadius(int value) { change(m_customYRadius, value); }
    bool Dark3D() const { return m_dark3D; }
    void SetDark3D(bool value) { change(m_dark3D, value); }
    int ExplodeBiggest() const { return m_explodeBiggest; }
    void SetExplodeBiggest(int value) { change(m_explodeBiggest, value); }
    TPieOtherSlice *OtherSlice() const { return m_otherSlice.get(); }
    // Copies style, text and value into the pie's own object; the one passed in stays with the
    // caller.
    void SetOtherSlice(const TPieOtherSlice *value) { m_otherSlice->Assign(value); }
    TChartPen *PiePen() const { return m_piePen.get(); }
    void SetPiePen(const TChartPen *value) { m_piePen->Assign(value); }
    int RotationAngle() const { return m_rotationAngle; }
    void SetRotationAngle(int value) { change(m_rotationAngle, value); }
    bool UsePatterns() const { return m_usePatterns; }
    // SetMonochromeStyle ends here too and drops its index and colour: one flag covers the whole
    // pie, so calling it for index 0 or 5 has the same effect.
    void SetUsePatterns(bool value) { change(m_usePatterns, value); }

protected:
    void AssignTypeSettings(const TChartSeries &source) override;

private:
    bool m_circled = false;
    TColor m_circleBackColor = clTeeColor;
    int m_customXRadius = 0;
    int m_customYRadius = 0;
    bool m_dark3D = true;
    int m_explodeBiggest = 0;
    // Made in the constructor and owned here. Its OnChange captures this series, so ownership must
    // not be moved elsewhere while that handler is set.
    std::unique_ptr<TPieOtherSlice> m_otherSlice;
    std::unique_ptr<TChartPen> m_piePen;
    int m_rotationAngle = 0;
    bool m_usePatterns = false;
};
