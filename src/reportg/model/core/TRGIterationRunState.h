#pragma once
// What the layout engine keeps on an iteration while a report is generated:
// the occurrence counters and the look-ahead of the current page.
#include <QString>

#include <cstdint>

struct TRGIterationRunState
{
    // Occurrences accepted so far.
    std::uint32_t OccurrenceNumber = 0;
    // The occurrence number last asked from the host.
    std::uint32_t OccurrencesAsked = 0;
    // OccurrencesAsked when an occurrence was started or deferred.
    std::uint32_t AskedAtPageStart = 0;
    // The next occurrence was already fetched (a low group testing for a
    // break) and waits to be laid out.
    bool LookAheadFetched = false;
    // LookAheadFetched, kept while an occurrence continues on the next page.
    bool LookAheadSaved = false;
    // Set when the host had no further occurrence; it is not asked again.
    std::uint8_t NoMoreOccurrences = 0;
    // Written to the event trace after the occurrence, then cleared.
    QString TraceLine;
    // The graphic-style identifier the host gave with the occurrence.
    QString StyleId;
};
