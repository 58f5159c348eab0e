/*
 * Keeps both ends of a page link in step: attaching or detaching updates the page's m_links along
 * with the pointer.
 */
#include "TRGPageInfoLink.h"

#include "TRGPageInfo.h"

#include <algorithm>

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
