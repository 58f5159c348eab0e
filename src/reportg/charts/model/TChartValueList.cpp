/*
 * Keeps a list of numbers with its name, order and date-time flag, and computes minimum, maximum
 * and sum afresh on each call. The name and order given at construction are remembered, and only a
 * departure from them is streamed.
 */
#include "TChartValueList.h"

#include "ChartIdentNames.h"
#include "platform/rtl/Exceptions.h"
#include "reportg/model/base/RGOfClass.h"

#include <algorithm>
#include <numeric>

void TChartValueList::PublishProperties(TPropertyPublisher<TChartValueList> &p)
{
    using V = TChartValueList;
    p.boolean("DateTime", &V::DateTime, &V::SetDateTime).byDefault(false);
    // The default differs from list to list, so it is compared with m_defaultName; a name cleared
    // on purpose also differs and is written as empty.
    p.string("Name", &V::Name, &V::SetName)
        .storedWhen([](const V *v) { return v->m_name != v->m_defaultName; })
        .writtenWhenEmpty();
    p.enumeration("Order", &V::Order, &V::SetOrder, ChartIdentNames::ListOrder())
        .storedWhen([](const V *v) { return v->m_order != v->m_defaultOrder; });
}

TChartValueList::TChartValueList(const QString &name, TChartListOrder order) : m_defaultName(name), m_name(name), m_defaultOrder(order), m_order(order) {}

void TChartValueList::Assign(const TPersistent *source)
{
    const auto *list = rgOfClass<TChartValueList>(source);
    if (!list) {
        TChartPersistent::Assign(source);
        return;
    }
    SetDateTime(list->m_dateTime);
    SetName(list->m_name);
    // The defaults of this list stay its own, so a copied order or name is streamed if it differs
    // from them.
    SetOrder(list->m_order);
}

double TChartValueList::Value(int index) const
{
    // Tested before the cast, as -1 would become a huge size_t.
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("Indice de liste hors limites (%1)").arg(index));
    return m_values[size_t(index)];
}

void TChartValueList::SetValue(int index, double value)
{
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("Indice de liste hors limites (%1)").arg(index));
    change(m_values[size_t(index)], value);
}

double TChartValueList::MinValue() const
{
    return m_values.empty() ? 0.0 : *std::min_element(m_values.begin(), m_values.end());
}

double TChartValueList::MaxValue() const
{
    return m_values.empty() ? 0.0 : *std::max_element(m_values.begin(), m_values.end());
}

double TChartValueList::Total() const
{
    // The 0.0 seed makes the sum a double; an int 0 would cut 0.5 + 0.5 down to 0.
    return std::accumulate(m_values.begin(), m_values.end(), 0.0);
}
