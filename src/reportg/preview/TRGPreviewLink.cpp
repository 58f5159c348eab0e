/*
 * Keeps a link registered with at most one preview, leaving the old one before joining the new;
 * destruction leaves it too.
 */
#include "TRGPreviewLink.h"

#include "TRGPreviewScrollBox.h"

TRGPreviewLink::~TRGPreviewLink()
{
    SetPreview(nullptr);
}

void TRGPreviewLink::SetPreview(TRGPreviewScrollBox *preview)
{
    if (m_preview == preview)
        return;
    if (m_preview)
        m_preview->removeLink(this);
    m_preview = preview;
    if (m_preview)
        m_preview->addLink(this);
}

void TRGPreviewLink::Notify(quint8 event, TRGPageInfo *pageInfo)
{
    Q_UNUSED(event);
    Q_UNUSED(pageInfo);
}
