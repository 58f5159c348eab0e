/*
 * Holds generated pages, each owning a drawing that sits in memory, in a shared page store, or in
 * both once it has been read back. StoreMetafile moves the drawing out and GetMetafile brings it
 * back. Pages and links point at each other, and both destructors cut the connection, so a link
 * never points at a destroyed page.
 */
#include "TRGPageInfo.h"

#include "platform/rtl/Exceptions.h"

#include <algorithm>

TRGPageInfo::TRGPageInfo() = default;

TRGPageInfo::~TRGPageInfo()
{
    m_componentInfos.Clear();
    forgetStored();
    m_metafile.reset();
    m_deviceMode.reset();
    // Written directly, since SetPageInfo would erase from m_links during this loop.
    for (TRGPageInfoLink *link : m_links)
        link->m_pageInfo = nullptr;
    m_links.clear();
}

PageRecord &TRGPageInfo::GetMetafile()
{
    if (m_metafile)
        return *m_metafile;
    if (m_stored) {
        m_metafile = m_store->Read(*m_stored);
        m_store->NoteRestored(this);
    } else {
        m_metafile = std::make_unique<PageRecord>();
    }
    return *m_metafile;
}

void TRGPageInfo::SetMetafile(std::unique_ptr<PageRecord> record)
{
    // Without this the old stored place would survive, and ReleaseRestoredMetafile would drop the
    // new record in favour of it.
    forgetStored();
    m_metafile = std::move(record);
}

void TRGPageInfo::StoreMetafile(const std::shared_ptr<TRGPageStore> &store)
{
    if (!m_metafile || m_stored)
        return;
    // Written before any member changes, so a failed write leaves the drawing in memory.
    TRGPageStore::Place place = store->Write(*m_metafile);
    m_store = store;
    m_stored = std::move(place);
    m_metafile.reset();
}

void TRGPageInfo::ReleaseRestoredMetafile()
{
    // Without a stored copy the record in memory is the only one, so it stays.
    if (m_stored)
        m_metafile.reset();
}

void TRGPageInfo::forgetStored()
{
    // Forget needs the store, so it runs before the pointer is dropped.
    if (m_store)
        m_store->Forget(this);
    m_store.reset();
    m_stored.reset();
}

void TRGPageInfo::SetUseCurrentSettings(quint8 value, const PageSetup &current)
{
    m_useCurrentSettings = value;
    if (value)
        m_deviceMode.reset();
    else
        m_deviceMode = current;
}

TRGPageInfoLink::~TRGPageInfoLink()
{
    SetPageInfo(nullptr);
}

void TRGPageInfoLink::SetPageInfo(TRGPageInfo *pageInfo)
{
    if (m_pageInfo) {
        auto &links = m_pageInfo->m_links;
        links.erase(std::remove(links.begin(), links.end(), this), links.end());
        m_pageInfo = nullptr;
    }
    if (pageInfo) {
        pageInfo->m_links.push_back(this);
        m_pageInfo = pageInfo;
    }
}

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
    // Called for its range check, which erase lacks.
    Items(index);
    m_items.erase(m_items.begin() + index);
}

int TRGPageInfos::CountPagesOfOtherReports() const
{
    if (m_items.empty())
        return 0;
    // Report numbers 0, 0, 1 give a count of 2.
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
