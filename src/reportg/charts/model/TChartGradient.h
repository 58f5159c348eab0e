/*
 * Holds a direction, two colours and a visibility flag as plain values; the setters go through
 * change, which stores the value and calls the holder's OnChange only if it differs.
 */
#pragma once
// The panel's colour gradient, drawn only when Visible.
#include "ChartTypes.h"
#include "TChartPersistent.h"
#include "platform/rtl/Color.h"

class TChartGradient : public TChartPersistent
{
    DECLARE_CLASS(TChartGradient, TChartPersistent)
public:
    // Direction, EndColor, StartColor, Visible.
    static void PublishProperties(TPropertyPublisher<TChartGradient> &p);

    void Assign(const TPersistent *source) override;

    TGradientDirection Direction() const { return m_direction; }
    void SetDirection(TGradientDirection value) { change(m_direction, value); }
    TColor StartColor() const { return m_startColor; }
    void SetStartColor(TColor value) { change(m_startColor, value); }
    TColor EndColor() const { return m_endColor; }
    void SetEndColor(TColor value) { change(m_endColor, value); }
    bool Visible() const { return m_visible; }
    void SetVisible(bool value) { change(m_visible, value); }

private:
    // A new gradient starts with these values; PublishProperties names the same ones as defaults,
    // so both places change together.
    TGradientDirection m_direction = gdTopBottom;
    TColor m_startColor = clWhite;
    TColor m_endColor = clYellow;
    bool m_visible = false;
};
