#pragma once
// The axis value sources of a report series in order, X then Y (a pie has
// X only); the label source is not among them. Holds links only: the
// series owns the sources.
#include <QList>

class TRGSeriesValue;

class TRGSeriesValueList
{
public:
    int Count() const { return int(m_items.size()); }
    // Raise EListError out of range.
    TRGSeriesValue *Items(int index) const;
    void Add(TRGSeriesValue *value) { m_items.append(value); }
    void Clear() { m_items.clear(); }

private:
    QList<TRGSeriesValue *> m_items;
};
