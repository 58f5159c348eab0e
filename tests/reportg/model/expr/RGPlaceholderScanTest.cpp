// The placeholders a text field's text holds, as its reference count and
// its reference list see them.
#include "reportg/model/expr/RGPlaceholderScan.h"

#include <gtest/gtest.h>

namespace {

TEST(RGPlaceholderScan, FindsEveryPair)
{
    struct Case {
        const char *text;
        QStringList names;
    } cases[] = {
        {"no placeholder", {}},
        {"", {}},
        {"Total : <|Total|> €", {"Total"}},
        {"<|A|> et <|A|>", {"A", "A"}},
        {"<|A|><|B|>", {"A", "B"}},
        // An unterminated opening ends the scan; what came before stays found.
        {"<|A|> puis <|B", {"A"}},
        {"fin <|", {}},
        {"<||>", {""}},
        {"<|>", {""}},
        // The closing marker found first closes the pair, whatever lies inside.
        {"<|a<|b|>", {"a<|b"}},
        {"|> <|x|>", {"x"}},
        {"<|Inconnu|>", {"Inconnu"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(rgScanPlaceholders(QString::fromUtf8(c.text)), c.names);
    }
}

} // namespace
