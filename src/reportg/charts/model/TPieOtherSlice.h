#pragma once
// How a pie groups its small slices into one: none, those below Value
// percent, or those below Value; the grouped slice is labelled Text.
#include "ChartTypes.h"
#include "TChartPersistent.h"

#include <QString>

class TPieOtherSlice : public TChartPersistent
{
    DECLARE_CLASS(TPieOtherSlice, TChartPersistent)
public:
    // Style, Text, Value.
    static void PublishProperties(TPropertyPublisher<TPieOtherSlice> &p);

    void Assign(const TPersistent *source) override;

    TPieOtherStyle Style() const { return m_style; }
    void SetStyle(TPieOtherStyle value) { change(m_style, value); }
    const QString &Text() const { return m_text; }
    void SetText(const QString &value) { change(m_text, value); }
    double Value() const { return m_value; }
    void SetValue(double value) { change(m_value, value); }

private:
    TPieOtherStyle m_style = poNone;
    QString m_text;
    double m_value = 0;
};
