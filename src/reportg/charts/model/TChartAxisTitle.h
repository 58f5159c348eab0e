#pragma once
// The caption of an axis, its font and its angle in degrees.
#include "TChartPersistent.h"
#include "platform/graphics/TFont.h"

#include <memory>

class TChartAxisTitle : public TChartPersistent
{
    DECLARE_CLASS(TChartAxisTitle, TChartPersistent)
public:
    // Angle, Caption, Font.
    static void PublishProperties(TPropertyPublisher<TChartAxisTitle> &p);

    // Vertical axes write their caption upwards (90 degrees).
    explicit TChartAxisTitle(int angle = 0);
    ~TChartAxisTitle() override;

    void Assign(const TPersistent *source) override;

    int Angle() const { return m_angle; }
    void SetAngle(int value) { change(m_angle, value); }
    const QString &Caption() const { return m_caption; }
    void SetCaption(const QString &value) { change(m_caption, value); }
    TFont *Font() const { return m_font.get(); }
    void SetFont(const TFont *value) { m_font->Assign(value); }

private:
    int m_defaultAngle;
    int m_angle;
    QString m_caption;
    std::unique_ptr<TFont> m_font;
};
