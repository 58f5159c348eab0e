#pragma once
// One coordinate of a series' points (X, Y, a pie's values): the numbers,
// whether they are date-times (days from 1899-12-30) and how new points
// are ordered by them.
#include "ChartTypes.h"
#include "TChartPersistent.h"

#include <QString>

#include <vector>

class TChartValueList : public TChartPersistent
{
    DECLARE_CLASS(TChartValueList, TChartPersistent)
public:
    // DateTime, Name, Order.
    static void PublishProperties(TPropertyPublisher<TChartValueList> &p);

    TChartValueList(const QString &name, TChartListOrder order);

    // Settings only (DateTime, Name, Order), never the values: the
    // platform's value-list assignment.
    void Assign(const TPersistent *source) override;

    bool DateTime() const { return m_dateTime; }
    void SetDateTime(bool value) { change(m_dateTime, value); }
    const QString &Name() const { return m_name; }
    void SetName(const QString &value) { change(m_name, value); }
    TChartListOrder Order() const { return m_order; }
    void SetOrder(TChartListOrder value) { change(m_order, value); }

    int Count() const { return int(m_values.size()); }
    // Raise EListError out of range.
    double Value(int index) const;
    void SetValue(int index, double value);
    const std::vector<double> &Values() const { return m_values; }
    // 0 for an empty list.
    double MinValue() const;
    double MaxValue() const;
    double Total() const;

    // For the series, which keeps its lists the same length.
    std::vector<double> &values() { return m_values; }

private:
    QString m_defaultName;
    QString m_name;
    TChartListOrder m_defaultOrder;
    TChartListOrder m_order;
    bool m_dateTime = false;
    std::vector<double> m_values;
};
