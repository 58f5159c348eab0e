// The bookmark tree: which bookmarks each page writes, under which parent,
// and which levels stay open for the next page.
#include "reportg/engine/TRGPageBookmarks.h"

#include <gtest/gtest.h>

namespace {

// "Text<parent text" for each bookmark written, in writing order.
QStringList bookmarksWrittenByPage(TRGPageBookmarks &tree, QStringList &names)
{
    QStringList written;
    tree.WriteAndPrune([&](const TRGPageBookmark &b, int parentId) {
        written << b.Text + (parentId ? QStringLiteral("<") + names.at(parentId - 1) : QString());
        names << b.Text;
        return int(names.size());
    });
    return written;
}

TEST(TRGPageBookmarksTest, PagesWriteTheirBookmarksUnderTheLevelsStillOpen)
{
    const struct
    {
        const char *what;
        std::function<void(TRGPageBookmarks &)> page1;
        std::function<void(TRGPageBookmarks &)> page2;
        QStringList written1;
        QStringList written2;
    } cases[] = {
        {"a closed level",
         [](TRGPageBookmarks &t) {
             t.AddBookmark("A", 0, 0, true, "K");
             t.AddBookmark("B", 0, 0, false, "");
             t.CloseBookmarkLevel("K");
             t.AddBookmark("C", 0, 0, false, "");
         },
         {}, {"A", "C", "B<A"}, {}},
        // A level open at the end of a page receives the next page's bookmarks.
        {"a level across pages",
         [](TRGPageBookmarks &t) {
             t.AddBookmark("A", 0, 0, true, "K");
             t.AddBookmark("B", 0, 0, false, "");
         },
         [](TRGPageBookmarks &t) {
             t.AddBookmark("B2", 0, 0, false, "");
             t.CloseBookmarkLevel("K");
             t.AddBookmark("C", 0, 0, false, "");
         },
         {"A", "B<A"}, {"C", "B2<A"}},
        // Closing with another key steps into the deepest open level instead.
        {"another key",
         [](TRGPageBookmarks &t) {
             t.AddBookmark("A", 0, 0, true, "K");
             t.AddBookmark("A1", 0, 0, true, "L");
             t.CloseBookmarkLevel("X");
             t.AddBookmark("A1a", 0, 0, false, "");
             t.CloseBookmarkLevel("L");
             t.AddBookmark("A2", 0, 0, false, "");
         },
         {}, {"A", "A1<A", "A2<A", "A1a<A1"}, {}},
        {"nothing open", [](TRGPageBookmarks &t) { t.CloseBookmarkLevel("K"); }, {}, {}, {}},
    };
    for (const auto &c : cases) {
        TRGPageBookmarks tree;
        QStringList names;
        c.page1(tree);
        EXPECT_EQ(bookmarksWrittenByPage(tree, names), c.written1) << c.what;
        if (c.page2)
            c.page2(tree);
        EXPECT_EQ(bookmarksWrittenByPage(tree, names), c.written2) << c.what;
    }
}

} // namespace
