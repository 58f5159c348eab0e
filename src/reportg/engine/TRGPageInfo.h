#pragma once
// One generated page (its record, the page setup it was laid out with, its
// geometry, titles and numbers, and its field areas), and the list of them.
#include "TRGComponentInfos.h"
#include "TRGPageStore.h"
#include "platform/print/PageRecord.h"
#include "platform/print/PageSetup.h"
#include "platform/controls/TAlignment.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class TRGPageInfoLink;

class TRGPageInfo
{
public:
    TRGPageInfo();
    // Frees the field areas (releasing their editors) and the record, then
    // cuts every link.
    ~TRGPageInfo();
    TRGPageInfo(const TRGPageInfo &) = delete;
    TRGPageInfo &operator=(const TRGPageInfo &) = delete;

    TRGComponentInfos &ComponentInfos() { return m_componentInfos; }
    const TRGComponentInfos &ComponentInfos() const { return m_componentInfos; }
    // The page's drawing, created on first request; a drawing kept in a
    // page store is read back (raise EInOutError when it cannot be), and
    // stays valid until a few other pages of the store are read back.
    PageRecord &GetMetafile();
    bool HasMetafile() const { return m_metafile || m_stored; }
    // Whether the drawing is in memory now: not in a store, or read back.
    bool IsMetafileInMemory() const { return bool(m_metafile); }
    void SetMetafile(std::unique_ptr<PageRecord> record);
    // Moves the drawing of the finished page into store, out of memory.
    // Raise EInOutError when the store cannot write it: the page keeps it.
    void StoreMetafile(const std::shared_ptr<TRGPageStore> &store);
    // Lets a drawing read back from the store go; the store keeps it.
    void ReleaseRestoredMetafile();

    // A copy of the printer's setup when the page was generated; none while
    // UseCurrentSettings is set.
    const std::optional<PageSetup> &DeviceMode() const { return m_deviceMode; }
    quint8 UseCurrentSettings() const { return m_useCurrentSettings; }
    // Set: the page keeps no setup. Clear: the page keeps a copy of
    // current, the setup in force (the caller reads it from the printer).
    void SetUseCurrentSettings(quint8 value, const PageSetup &current);

    int PageNumber() const { return m_pageNumber; }
    void SetPageNumber(int value) { m_pageNumber = value; }

    const std::vector<TRGPageInfoLink *> &Links() const { return m_links; }

    // Printable width and height, and the printer's unprintable top and
    // left margins.
    int PageWidth = 0;
    int PageHeight = 0;
    int TopWaste = 0;
    int LeftWaste = 0;
    QString Title;
    // Smallest left and largest right edge of what was drawn.
    int ContentLeft = 0;
    int ContentRight = 0;
    TAlignment Alignment = taLeftJustify;
    int ReportNumber = 0;
    int PageNumberInReport = 0;
    QString PageTitle;
    QString OutputFileName;
    // The physical page.
    int TotalPageHeight = 0;
    int TotalPageWidth = 0;

private:
    friend class TRGPageInfoLink;

    TRGComponentInfos m_componentInfos;
    void forgetStored();

    std::unique_ptr<PageRecord> m_metafile;
    // Set once the drawing is in the store; m_metafile then holds it only
    // while read back.
    std::shared_ptr<TRGPageStore> m_store;
    std::optional<TRGPageStore::Place> m_stored;
    std::optional<PageSetup> m_deviceMode;
    quint8 m_useCurrentSettings = 0;
    int m_pageNumber = 0;
    std::vector<TRGPageInfoLink *> m_links;
};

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

// The generated pages of a report (the layout engine's list) or of a
// multi-report run (the run's list), in page order.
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
