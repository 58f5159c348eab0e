#include "TRGPageInfo.h"

#include "TRGPageInfoLink.h"

TRGPageInfo::TRGPageInfo() = default;

TRGPageInfo::~TRGPageInfo()
{
    m_componentInfos.Clear();
    m_metafile.reset();
    m_deviceMode.reset();
    for (TRGPageInfoLink *link : m_links)
        link->m_pageInfo = nullptr;
    m_links.clear();
}

PageRecord &TRGPageInfo::GetMetafile()
{
    if (!m_metafile)
        m_metafile = std::make_unique<PageRecord>();
    return *m_metafile;
}

void TRGPageInfo::SetUseCurrentSettings(quint8 value, const PageSetup &current)
{
    m_useCurrentSettings = value;
    if (value)
        m_deviceMode.reset();
    else
        m_deviceMode = current;
}
