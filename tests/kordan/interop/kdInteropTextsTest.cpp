#include "kordan/interop/kdInteropTexts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Each read answers the text it was given, whatever was kept before: the
// same text again, one of the same length, a longer one sharing its start,
// a kept one after others pushed it out, and texts never kept.
TEST(InteropTexts, KeptTextsAlwaysReadAsSent)
{
    TKDKeptInteropTexts kept;
    const std::string longestKept(64, 'k');
    const std::string longText(65, 'x');
    struct Step
    {
        const char *why;
        const char *bytes;
        QString expected;
    };
    const Step steps[] = {
        {"first read", "Valider", QStringLiteral("Valider")},
        {"read again", "Valider", QStringLiteral("Valider")},
        {"same length, other last byte", "Validez", QStringLiteral("Validez")},
        {"a kept text's start", "Valid", QStringLiteral("Valid")},
        {"longer, starting as the last one", "Validation", QStringLiteral("Validation")},
        {"the last one's start", "Vali", QStringLiteral("Vali")},
        {"CP1252 bytes", "\x80 \xE9t\xE9", QStringLiteral("€ été")},
        {"empty", "", QString()},
        {"longest kept", longestKept.c_str(), QString::fromStdString(longestKept)},
        {"longest kept, again", longestKept.c_str(), QString::fromStdString(longestKept)},
        {"longer than kept", longText.c_str(), QString::fromStdString(longText)},
        {"longer than kept, again", longText.c_str(), QString::fromStdString(longText)},
        {"1", "1", QStringLiteral("1")},
        {"2", "2", QStringLiteral("2")},
        {"3", "3", QStringLiteral("3")},
        {"4", "4", QStringLiteral("4")},
        {"5", "5", QStringLiteral("5")},
        {"6", "6", QStringLiteral("6")},
        {"7", "7", QStringLiteral("7")},
        {"pushed out by eight others", "Valider", QStringLiteral("Valider")},
        {"kept at its new place", "Valider", QStringLiteral("Valider")},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.why);
        EXPECT_EQ(kept.read(step.bytes), step.expected);
    }
    EXPECT_TRUE(kept.read(nullptr).isEmpty());
}

// A text handed out stays as it was when the place that kept it is taken.
TEST(InteropTexts, AKeptTextHandedOutOutlivesItsPlace)
{
    TKDKeptInteropTexts kept;
    const QString first = kept.read("Premier");
    for (int i = 0; i < 20; ++i)
        kept.read(std::to_string(i).c_str());
    EXPECT_EQ(first, QStringLiteral("Premier"));
}

// While a text is lent for a call, a call made meanwhile reads its own
// texts, misses included, and the lent one does not change under it.
TEST(InteropTexts, ALentTextHoldsWhileNestedCallsRead)
{
    TKDKeptInteropTexts kept;
    const TKDKeptInteropTexts::TLent outer(kept, "Valider");
    for (int i = 0; i < 20; ++i) {
        const std::string nested = "Imbriqu\xE9 " + std::to_string(i);
        const TKDKeptInteropTexts::TLent inner(kept, nested.c_str());
        EXPECT_EQ(inner.text(), QStringLiteral("Imbriqué %1").arg(i));
    }
    EXPECT_EQ(outer.text(), QStringLiteral("Valider"));
    EXPECT_EQ(kept.read("Valider"), QStringLiteral("Valider"));
}

// Texts handed to the host are CP1252 and zero-terminated, however short.
TEST(InteropTexts, TextsOutAreCp1252Blocks)
{
    struct Case
    {
        QString text;
        std::string bytes;
    };
    const Case cases[] = {
        {QString(), ""},
        {QStringLiteral(""), ""},
        {QStringLiteral("1"), "1"},
        {QStringLiteral("é"), "\xE9"},
        {QStringLiteral("€"), "\x80"},
        {QStringLiteral("ok"), "ok"},
        {QStringLiteral("Société"), "Soci\xE9t\xE9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes);
        char *block = InteropTextOut(c.text);
        EXPECT_EQ(std::string(block), c.bytes);
        std::free(block);
    }
}

} // namespace
