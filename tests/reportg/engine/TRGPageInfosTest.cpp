// The page list, page links and the page setup kept with a page.
#include "platform/print/VirtualPrinter.h"
#include "platform/rtl/Exceptions.h"
#include "reportg/engine/TRGPageInfo.h"

#include <gtest/gtest.h>

// Checks the list of generated pages and what each page carries: its report number, the links
// pointing at it, its printer setup and its drawing. Pages are made by the list's Add and reached
// by an index from zero, while page numbers start at one. Links and pages know each other, so
// destroying or moving either side must update the other.
TEST(TRGPageInfos, CountPagesOfOtherReports)
{
    const struct
    {
        std::vector<int> reportNumbers;
        int others;
    } cases[] = {
        {{}, 0},
        {{1, 1, 1}, 0},
        {{0, 0, 1, 1, 1}, 2},
        {{0, 1, 0}, 1}, // counted against the last page's report
    };
    for (const auto &c : cases) {
        TRGPageInfos pages;
        for (int n : c.reportNumbers)
            pages.Add()->ReportNumber = n;
        // For 0, 0, 1, 1, 1 the last page belongs to report 1 and two pages do not, hence 2. An
        // empty list has no last page and gives 0.
        EXPECT_EQ(pages.CountPagesOfOtherReports(), c.others);
    }
}

TEST(TRGPageInfos, KeepLastOnlyAndLookUpsPastTheEnd)
{
    TRGPageInfos pages;
    for (int i = 1; i <= 3; ++i)
        pages.Add()->SetPageNumber(i);
    // With three pages the valid indexes are 0 to 2, so 3 is the first one refused.
    EXPECT_THROW(pages.Items(3), EListError);
    EXPECT_THROW(pages.Items(-1), EListError);
    EXPECT_THROW(pages.Delete(5), EListError);
    pages.KeepLastOnly();
    ASSERT_EQ(pages.Count(), 1);
    EXPECT_EQ(pages.Items(0)->PageNumber(), 3);
    TRGPageInfos empty;
    empty.KeepLastOnly();
    EXPECT_EQ(empty.Count(), 0);
}

TEST(TRGPageInfos, LinksAreCutWithTheirPage)
{
    TRGPageInfos pages;
    TRGPageInfo *first = pages.Add();
    TRGPageInfo *second = pages.Add();
    TRGPageInfoLink a(first);
    TRGPageInfoLink b;
    b.SetPageInfo(first);
    EXPECT_EQ(first->Links().size(), 2u);
    {
        TRGPageInfoLink c(second);
        EXPECT_EQ(second->Links().size(), 1u);
    }
    EXPECT_TRUE(second->Links().empty()) << "a destroyed link leaves its page";
    // Pointing b at another page must take it off the first one's list, which leaves a alone
    // there.
    b.SetPageInfo(second);
    EXPECT_EQ(first->Links().size(), 1u);
    b.SetPageInfo(first);
    // The page goes while a and b are both linked to it, and each must end up null instead of
    // pointing at a freed page.
    pages.Delete(0);
    EXPECT_EQ(a.PageInfo(), nullptr);
    EXPECT_EQ(b.PageInfo(), nullptr);
    // b has no page any more, so clearing it once more must not try to leave one.
    b.SetPageInfo(nullptr);
}

TEST(TRGPageInfo, UseCurrentSettingsKeepsNoSetupAndClearingCopiesTheOneGiven)
{
    PageSetup current = VirtualPrinter::defaultSetup(VirtualPrinter::a4At600());
    current.DriverBytes = QByteArray("pilote", 6);
    TRGPageInfo page;
    // Zero stores a copy of the setup given with the page. The value 1 used further down drops
    // that copy, even though a setup is passed along with it.
    page.SetUseCurrentSettings(0, current);
    ASSERT_TRUE(page.DeviceMode().has_value());
    EXPECT_EQ(*page.DeviceMode(), current);
    current.Orientation = 2;
    EXPECT_NE(*page.DeviceMode(), current) << "a copy";
    page.SetUseCurrentSettings(1, current);
    EXPECT_FALSE(page.DeviceMode().has_value());
    EXPECT_EQ(page.UseCurrentSettings(), 1);
}

TEST(TRGPageInfo, TheRecordIsCreatedOnFirstRequest)
{
    TRGPageInfo page;
    EXPECT_FALSE(page.HasMetafile());
    PageRecord &record = page.GetMetafile();
    // A second request must return the same record and not start a fresh one, or anything drawn
    // through the first reference would be lost.
    EXPECT_EQ(&record, &page.GetMetafile());
    EXPECT_TRUE(page.HasMetafile());
}
