#pragma once
// The search of a field picker's list, apart from its window. Typing in the
// search box finds the first row whose key starts with the text (the
// selected row while it still does); the find dialog finds a whole key, or
// a key containing the text when whole word is off. The search wraps once
// around the list.
#include "RGPickerRow.h"

#include <QList>

struct TRGPickerSearchOptions
{
    // 0 or 1 the name, 2 the description, 3 the type name.
    int SearchKind = 1;
    // The find dialog's whole-word option is off.
    bool PartialMatch = false;
    // The text comes from the search box (which is not empty).
    bool FromSearchBox = false;
    bool MatchCase = false;
    bool Forward = true;
};

class TRGPickerSearch
{
public:
    // The row found from Selected (-1: none selected), -1 when none matches.
    static int Find(const QList<TRGPickerRow> &Rows, int Selected, const QString &Text,
                    const TRGPickerSearchOptions &Options);
    static bool Matches(const TRGPickerRow &Row, const QString &Text, const TRGPickerSearchOptions &Options);
};
