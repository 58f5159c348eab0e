#pragma once
// A reference to a generated page that is cut when the page is destroyed:
// the layout engine holds one for its current page, each explorer node one.
class TRGPageInfo;

class TRGPageInfoLink
{
public:
    TRGPageInfoLink() = default;
    explicit TRGPageInfoLink(TRGPageInfo *pageInfo) { SetPageInfo(pageInfo); }
    ~TRGPageInfoLink();
    TRGPageInfoLink(const TRGPageInfoLink &) = delete;
    TRGPageInfoLink &operator=(const TRGPageInfoLink &) = delete;

    TRGPageInfo *PageInfo() const { return m_pageInfo; }
    // Detaches from the current page, then attaches to pageInfo (none when
    // null).
    void SetPageInfo(TRGPageInfo *pageInfo);

private:
    friend class TRGPageInfo;
    TRGPageInfo *m_pageInfo = nullptr;
};
