#pragma once
// The system's paper-source numbers for a queue's sources. Keywords the
// system has a number for take it (upper 1, lower 2, middle 3, manual 4,
// envelope 5, auto 7, large capacity 11, cassette 14); any other source is
// numbered 256 + its place in the queue's list (from 0), so that its number
// stays the same as long as the queue lists its sources in the same order.
#include "PaperSource.h"

namespace PaperSourceNumbers {

// The standard number of a keyword (case, "-", "_" and blanks ignored); 0
// when the system has none.
int standardNumber(const QString &keyword);

// The sources with their numbers, in the queue's order. A source without a
// keyword is left out, and so is one whose number an earlier source took
// (the same keyword twice, or "top" after "upper"). A source without a name
// is named by its keyword.
PaperSources numbered(const PaperSources &queueSources);

} // namespace PaperSourceNumbers
