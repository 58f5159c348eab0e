#pragma once
// The sort of a field picker's list, apart from its window: the sort kind
// (0 none, 1 by name, 2 by description, 3 by type), its direction, and the
// last kind chosen in any picker, which the next picker opens with.
#include "RGPickerRow.h"

#include <QList>

class TRGPickerSortOrder
{
public:
    // The same kind again flips the direction; another kind sorts
    // ascending. Any kind becomes the current and the last one; a kind
    // above 3 sorts nothing.
    void Apply(int Kind);
    int Kind() const { return m_kind; }
    bool Ascending() const { return m_ascending; }
    // The list column sorted (Kind - 1), -1 for none.
    int Column() const { return m_kind >= 1 && m_kind <= 3 ? m_kind - 1 : -1; }

    // A row's key for a column: the name for column 0; the description or
    // type name, "|" and the name for columns 1 and 2 (so equal values fall
    // back to the name); empty for any other column.
    static QString Key(const TRGPickerRow &Row, int Column);
    // Below 0 when a goes before b in the current sort: keys compared with
    // the locale's case-sensitive comparison, negated when descending.
    int Compare(const TRGPickerRow &a, const TRGPickerRow &b) const;
    // The order of Rows' indexes after sorting; unchanged for kind 0 or a
    // kind above 3.
    QList<int> Sorted(const QList<TRGPickerRow> &Rows) const;

    // Kept for the life of the process; 0 at start.
    static int LastKind();
    static void SetLastKind(int Kind);

private:
    int m_kind = 0;
    bool m_ascending = false;
};
