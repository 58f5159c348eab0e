#pragma once
// Lines of text of a chart part (a title's Text), streamed as "Strings".
#include "TChartPersistent.h"

#include <QStringList>

class TChartStrings : public TChartPersistent
{
    DECLARE_CLASS(TChartStrings, TChartPersistent)
public:
    // The "Strings" entry, written when there is a line.
    static void PublishProperties(TPropertyPublisher<TChartStrings> &p);

    void Assign(const TPersistent *source) override;

    const QStringList &Lines() const { return m_lines; }
    void SetLines(const QStringList &lines) { change(m_lines, lines); }
    int Count() const { return int(m_lines.size()); }
    QString Text() const { return m_lines.join(QLatin1Char('\n')); }
    void SetText(const QString &text);

private:
    QStringList m_lines;
};
