/*
 * Owns pages in order through unique pointers, so a page keeps its address while others are added
 * or deleted.
 */
#include "TRGPageInfos.h"

#include "platform/rtl/Exceptions.h"

TRGPageInfos::TRGPageInfos() = default;

TRGPageInfos::~TRGPageInfos() = default;

TRGPageInfo *TRGPageInfos::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("Index de liste hors limites (%1)").arg(index));
    return m_items[size_t(index)].get();
}

TRGPageInfo *TRGPageInfos::Add()
{
    return Add(std::make_unique<TRGPageInfo>());
}

TRGPageInfo *TRGPageInfos::Add(std::unique_ptr<TRGPageInfo> page)
{
    // A null page becomes a fresh one, so the list holds no null entries.
    if (!page)
        page = std::make_unique<TRGPageInfo>();
    m_items.push_back(std::move(page));
    return m_items.back().get();
}

void TRGPageInfos::Clear()
{
    m_items.clear();
}

void TRGPageInfos::Delete(int index)
{
    // Called for its range check; erase has none.
    Items(index);
    m_items.erase(m_items.begin() + index);
}

int TRGPageInfos::CountPagesOfOtherReports() const
{
    if (m_items.empty())
        return 0;
    // With report numbers 0, 0, 1 the last is 1 and the count is 2.
    const int last = m_items.back()->ReportNumber;
    int count = 0;
    for (const auto &page : m_items) {
        if (page->ReportNumber != last)
            ++count;
    }
    return count;
}

void TRGPageInfos::KeepLastOnly()
{
    if (m_items.size() > 1)
        m_items.erase(m_items.begin(), m_items.end() - 1);
}
