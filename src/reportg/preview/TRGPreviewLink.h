#pragma once
// The link of a frame (tool bar, explorer) to the preview it follows. The
// preview sends each link its events while no update bracket is open.
#include <QtGlobal>

class TRGPageInfo;
class TRGPreviewScrollBox;

// The events a preview sends its links.
enum TRGPreviewLinkEvent : quint8 {
    rgpePageChanged = 0,
    // The print stored a new page (PageInfo), or its pages went (null).
    rgpePageAdded = 1,
    rgpeZoomChanged = 2,
    rgpeUpdateEnded = 3,
    rgpeQuit = 4,
};

class TRGPreviewLink
{
public:
    TRGPreviewLink() = default;
    // Detaches the link from its preview.
    virtual ~TRGPreviewLink();
    TRGPreviewLink(const TRGPreviewLink &) = delete;
    TRGPreviewLink &operator=(const TRGPreviewLink &) = delete;

    TRGPreviewScrollBox *Preview() const { return m_preview; }
    // Leaves the current preview's links and joins preview's (null: none).
    void SetPreview(TRGPreviewScrollBox *preview);
    virtual void Notify(quint8 event, TRGPageInfo *pageInfo);

private:
    friend class TRGPreviewScrollBox;
    TRGPreviewScrollBox *m_preview = nullptr;
};
