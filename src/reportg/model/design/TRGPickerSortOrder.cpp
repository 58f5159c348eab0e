/*
 * Orders a picker's rows without moving them: Apply sets kind and direction, and Sorted returns
 * row indexes arranged by Compare.
 */
#include "TRGPickerSortOrder.h"

#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <numeric>

namespace {

// Shared by every instance, unlike m_kind.
int lastSortKind = 0;

} // namespace

void TRGPickerSortOrder::Apply(int Kind)
{
    // Must run before m_kind is overwritten. Kinds 2, 2, 3 in turn give ascending, descending,
    // ascending.
    m_ascending = Kind == m_kind ? !m_ascending : true;
    m_kind = Kind;
    lastSortKind = Kind;
}

QString TRGPickerSortOrder::Key(const TRGPickerRow &Row, int Column)
{
    switch (Column) {
    case 0: return Row.Name;
    case 1: return Row.Description + QLatin1Char('|') + Row.Name;
    case 2: return Row.TypeName + QLatin1Char('|') + Row.Name;
    default: return QString();
    }
}

int TRGPickerSortOrder::Compare(const TRGPickerRow &a, const TRGPickerRow &b) const
{
    const int column = Column();
    const int r = AnsiCompareStr(Key(a, column), Key(b, column));
    return m_ascending ? r : -r;
}

QList<int> TRGPickerSortOrder::Sorted(const QList<TRGPickerRow> &Rows) const
{
    QList<int> order(Rows.size());
    std::iota(order.begin(), order.end(), 0);
    if (Column() < 0)
        return order;
    // Rows with equal keys keep their original order, in descending sorts too, since negating 0
    // changes nothing.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return Compare(Rows.at(a), Rows.at(b)) < 0; });
    return order;
}

int TRGPickerSortOrder::LastKind()
{
    return lastSortKind;
}

void TRGPickerSortOrder::SetLastKind(int Kind)
{
    lastSortKind = Kind;
}
