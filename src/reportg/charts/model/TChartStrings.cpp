/*
 * Streams a chart part's lines of text and fills them from another such object or from one string,
 * with each of these paths storing through SetLines.
 */
#include "TChartStrings.h"

#include "ChartStringListEntry.h"
#include "reportg/model/base/RGOfClass.h"

void TChartStrings::PublishProperties(TPropertyPublisher<TChartStrings> &p)
{
    p.entry(
        "Strings", [](TChartStrings *s, TReader &reader) { s->SetLines(ReadStringListEntry(reader)); },
        [](const TChartStrings *s, TWriter &writer) { WriteStringListEntry(writer, s->m_lines); },
        [](const TChartStrings *s) { return !s->m_lines.isEmpty(); });
}

void TChartStrings::Assign(const TPersistent *source)
{
    if (const auto *strings = rgOfClass<TChartStrings>(source)) {
        SetLines(strings->m_lines);
        return;
    }
    TChartPersistent::Assign(source);
}

void TChartStrings::SetText(const QString &text)
{
    // Splitting an empty string would give one empty line, so it is turned into no lines here;
    // "a\n" still gives two, "a" and an empty one.
    SetLines(text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')));
}
