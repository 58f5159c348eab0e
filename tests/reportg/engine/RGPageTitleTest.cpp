// Page titles over successive pages, as a table.
#include "reportg/engine/TRGPrint.h"

#include <gtest/gtest.h>

#include <array>

namespace {

struct TitleCase
{
    const char *first;
    // Titles of pages 1 to 4.
    std::array<const char *, 4> pages;
};

class PageTitleTable : public testing::TestWithParam<TitleCase>
{
};

// Each page's title is worked out from the previous page's, as the engine
// keeps it.
TEST_P(PageTitleTable, FollowsFromPageToPage)
{
    QString running = QString::fromUtf8(GetParam().first);
    for (int page = 0; page < 4; ++page) {
        running = rgPageTitle(running, page);
        EXPECT_EQ(running, QString::fromUtf8(GetParam().pages[page])) << "page " << page + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Titles, PageTitleTable,
    testing::Values(TitleCase{"Liste", {"Liste", "Liste - 2", "Liste - 3", "Liste - 4"}},
                    TitleCase{"", {"", "", "", ""}},
                    // A number after the last " - " is counted on, a year too.
                    TitleCase{"Ventes - 2024", {"Ventes - 2024", "Ventes - 2025", "Ventes - 2026", "Ventes - 2027"}},
                    TitleCase{"Ventes - 3", {"Ventes - 3", "Ventes - 4", "Ventes - 5", "Ventes - 6"}},
                    // No number after " - ": " - 2" is added, then counted on.
                    TitleCase{"A - B", {"A - B", "A - B - 2", "A - B - 3", "A - B - 4"}},
                    TitleCase{"A - 1 - x", {"A - 1 - x", "A - 1 - x - 2", "A - 1 - x - 3", "A - 1 - x - 4"}}));

TEST(PageTitle, NextTitleBeforeAnyPageKeepsTheText)
{
    EXPECT_EQ(rgNextPageTitle(QStringLiteral("A - B"), 0), QStringLiteral("A - B"));
}

TEST(PageTitle, WaitMessagesNameThePass)
{
    EXPECT_EQ(rgGenerationWaitMessage(0), QStringLiteral("Veuillez patienter, génération de la page %d en cours ..."));
    EXPECT_TRUE(rgGenerationWaitMessage(1).contains(QStringLiteral("de la première passe")));
    EXPECT_TRUE(rgGenerationWaitMessage(2).contains(QStringLiteral("de la deuxième passe")));
}

} // namespace
