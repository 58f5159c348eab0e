/*
 * Grows, writes out and trims a tree of bookmarks whose open levels outlive a page. AddBookmark
 * appends to the list m_current points at, and CloseBookmarkLevel moves that pointer. The pointer
 * refers to a list owned by an item of the tree, so WriteAndPrune sets it again after erasing
 * items.
 */
#include "TRGPageBookmarks.h"

#include <algorithm>

namespace {

// Scans a whole level before going deeper, so a parent has its identifier before its children are
// reached. With A holding a1, followed by B, the order is A, B, a1.
TRGPageBookmark *firstUnwritten(TRGPageBookmarkList &level, int parentId, int &foundParentId)
{
    for (auto &item : level)
        if (item->PDFId == 0) {
            foundParentId = parentId;
            return item.get();
        }
    for (auto &item : level)
        if (item->Children)
            if (TRGPageBookmark *found = firstUnwritten(*item->Children, item->PDFId, foundParentId))
                return found;
    return nullptr;
}

// Erases without looking at PDFId, so it must run after everything is written. Going backwards
// keeps the indexes still to be visited valid. An open level stays even when its list becomes
// empty.
void pruneBookmarkLevel(TRGPageBookmarkList &level)
{
    for (auto i = level.size(); i-- > 0;) {
        TRGPageBookmark &item = *level[i];
        if (!item.Children) {
            level.erase(level.begin() + qsizetype(i));
        } else {
            pruneBookmarkLevel(*item.Children);
            if (item.Closed)
                level.erase(level.begin() + qsizetype(i));
        }
    }
}

TRGPageBookmark *lastOpenItem(TRGPageBookmarkList &level)
{
    for (auto i = level.size(); i-- > 0;)
        if (level[i]->Children && !level[i]->Closed)
            return level[i].get();
    return nullptr;
}

} // namespace

void TRGPageBookmarks::AddBookmark(const QString &text, int x, int y, bool opensLevel, const QString &levelKey)
{
    auto item = std::make_unique<TRGPageBookmark>();
    item->Text = text;
    item->X = x;
    item->Y = y;
    TRGPageBookmarkList &level = current();
    if (opensLevel) {
        item->Children = std::make_unique<TRGPageBookmarkList>();
        item->LevelKey = levelKey;
        // The new item itself still goes into the old level, taken above. The child list is a
        // separate heap object, so this pointer survives the move of the item.
        m_current = item->Children.get();
    }
    level.push_back(std::move(item));
}

std::pair<TRGPageBookmark *, TRGPageBookmark *> TRGPageBookmarks::deepestOpenLevel()
{
    TRGPageBookmark *parent = nullptr;
    TRGPageBookmark *level = lastOpenItem(m_root);
    while (level) {
        TRGPageBookmark *deeper = lastOpenItem(*level->Children);
        if (!deeper)
            break;
        parent = level;
        level = deeper;
    }
    return {level, parent};
}

void TRGPageBookmarks::CloseBookmarkLevel(const QString &levelKey)
{
    if (m_root.empty())
        return;
    // With B open inside A, the key of B closes B and returns to A's list; the key of A closes
    // nothing and selects B's list.
    const auto [level, parent] = deepestOpenLevel();
    if (!level) {
        m_current = nullptr;
    } else if (level->LevelKey == levelKey) {
        level->Closed = true;
        m_current = parent ? parent->Children.get() : nullptr;
    } else {
        m_current = level->Children.get();
    }
}

void TRGPageBookmarks::WriteAndPrune(const std::function<int(const TRGPageBookmark &, int parentId)> &write)
{
    if (m_root.empty())
        return;
    int parentId = 0;
    // Each round restarts from the root and ends because every written item gets a nonzero
    // identifier.
    while (TRGPageBookmark *item = firstUnwritten(m_root, 0, parentId))
        item->PDFId = std::max(1, write(*item, parentId)); // 0 would mean "not written"

    pruneBookmarkLevel(m_root);
    TRGPageBookmark *level = deepestOpenLevel().first;
    m_current = level ? level->Children.get() : nullptr;
}
