#pragma once
// The bookmark tree of a PDF document being written: bookmarks are added
// while pages are generated, written into the outline when their page is,
// and then dropped, except the open levels that later bookmarks go into.
#include <QString>

#include <functional>
#include <memory>
#include <vector>

struct TRGPageBookmark;
using TRGPageBookmarkList = std::vector<std::unique_ptr<TRGPageBookmark>>;

struct TRGPageBookmark
{
    // Null for a leaf; a level's items otherwise.
    std::unique_ptr<TRGPageBookmarkList> Children;
    // 0 until written.
    int PDFId = 0;
    // Device pixels on the page.
    int X = 0;
    int Y = 0;
    // Identifies a bookmark that opens a level.
    QString LevelKey;
    bool Closed = false;
    QString Text;
};

class TRGPageBookmarks
{
public:
    // Appends to the current level; with opensLevel the bookmark opens a
    // level that receives the next ones.
    void AddBookmark(const QString &text, int x, int y, bool opensLevel, const QString &levelKey);
    // Closes the deepest open level when its key is levelKey: later
    // bookmarks go to its parent's level. With another key they go into
    // that deepest level; with none open, to the top.
    void CloseBookmarkLevel(const QString &levelKey);

    // Writes every bookmark not yet written, parents first: write receives
    // the bookmark and its parent's identifier (0 at the top) and returns
    // the bookmark's own. Then drops the written leaves and closed levels.
    void WriteAndPrune(const std::function<int(const TRGPageBookmark &, int parentId)> &write);

    bool isEmpty() const { return m_root.empty(); }
    const TRGPageBookmarkList &Root() const { return m_root; }

private:
    TRGPageBookmarkList &current() { return m_current ? *m_current : m_root; }
    // The deepest open level (an item with children, not closed, searched
    // from the last item back) and its parent; nulls when none is open.
    std::pair<TRGPageBookmark *, TRGPageBookmark *> deepestOpenLevel();

    TRGPageBookmarkList m_root;
    // Null for the root.
    TRGPageBookmarkList *m_current = nullptr;
};
