#pragma once
// The generated pages of a report (the layout engine's list) or of a
// multi-report run (the run's list), in page order.
#include "TRGPageInfo.h"

#include <memory>
#include <vector>

class TRGPageInfos
{
public:
    TRGPageInfos();
    ~TRGPageInfos();
    TRGPageInfos(const TRGPageInfos &) = delete;
    TRGPageInfos &operator=(const TRGPageInfos &) = delete;

    int Count() const { return int(m_items.size()); }
    // Raise EListError outside 0 .. Count - 1.
    TRGPageInfo *Items(int index) const;
    // A new last page.
    TRGPageInfo *Add();
    // Moves a page built outside the list in as the last one.
    TRGPageInfo *Add(std::unique_ptr<TRGPageInfo> page);
    void Clear();
    void Delete(int index);

    // Pages whose report number differs from the last page's; 0 when empty.
    int CountPagesOfOtherReports() const;
    // Deletes every page but the last.
    void KeepLastOnly();

private:
    std::vector<std::unique_ptr<TRGPageInfo>> m_items;
};
