/*
 * Finds a row in a picker's list: Find decides the order in which rows are visited, starting near
 * the selection and wrapping once, and asks Matches about each.
 */
#include "TRGPickerSearch.h"

#include "platform/rtl/SysUtils.h"

namespace {

QString searchKey(const TRGPickerRow &row, int kind)
{
    switch (kind) {
    case 2: return row.Description;
    case 3: return row.TypeName;
    // Takes 0, 1 and unknown kinds alike.
    default: return row.Name;
    }
}

} // namespace

bool TRGPickerSearch::Matches(const TRGPickerRow &Row, const QString &Text, const TRGPickerSearchOptions &Options)
{
    QString key = searchKey(Row, Options.SearchKind);
    QString text = Text;
    if (!Options.MatchCase) {
        key = AnsiUpperCase(key);
        text = AnsiUpperCase(text);
    }
    if (!Options.PartialMatch && key == text)
        return true;
    if (Options.PartialMatch && !Options.FromSearchBox && key.contains(text))
        return true;
    return Options.FromSearchBox && key.startsWith(text);
}

int TRGPickerSearch::Find(const QList<TRGPickerRow> &Rows, int Selected, const QString &Text,
                          const TRGPickerSearchOptions &Options)
{
    const int count = int(Rows.size());
    // A selection beyond the list, as after it has shrunk, counts as none.
    if (Selected >= count)
        Selected = -1;
    const bool selected = Selected >= 0;
    if (Options.Forward) {
        // With row 2 of 5 selected, the search box tries 2, 3, 4, 0, 1, while the dialog tries 3,
        // 4, 0, 1 and so moves on from the current match.
        const int start = selected && Options.FromSearchBox ? Selected : Selected + 1;
        for (int i = start; i < count; ++i)
            if (Matches(Rows.at(i), Text, Options))
                return i;
        // Wraps once, up to the selected row.
        const int end = selected ? Selected : count;
        for (int i = 0; i < end; ++i)
            if (Matches(Rows.at(i), Text, Options))
                return i;
        return -1;
    }
    // With row 2 of 5 selected this visits 1, 0, then 4, 3 below. Without a selection it does
    // nothing and the second loop covers the list.
    for (int i = Selected - 1; i >= 0; --i)
        if (Matches(Rows.at(i), Text, Options))
            return i;
    const int end = selected ? Selected : -1;
    for (int i = count - 1; i > end; --i)
        if (Matches(Rows.at(i), Text, Options))
            return i;
    return -1;
}
