#include "TRGPageInfo.h"

#include <algorithm>

TRGPageInfo::TRGPageInfo() = default;

TRGPageInfo::~TRGPageInfo()
{
    m_componentInfos.Clear();
    forgetStored();
    m_metafile.reset();
    m_deviceMode.reset();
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
    forgetStored();
    m_metafile = std::move(record);
}

void TRGPageInfo::StoreMetafile(const std::shared_ptr<TRGPageStore> &store)
{
    if (!m_metafile || m_stored)
        return;
    TRGPageStore::Place place = store->Write(*m_metafile);
    m_store = store;
    m_stored = std::move(place);
    m_metafile.reset();
}

void TRGPageInfo::ReleaseRestoredMetafile()
{
    if (m_stored)
        m_metafile.reset();
}

void TRGPageInfo::forgetStored()
{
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
