// Tags in texts ("<|Total|>"): how they are found and replaced, what a text
// field's parser records of them, and the parser that accepts texts only.
#include "reportg/model/support/RGExprFakes.h"

#include "platform/rtl/Exception.h"
#include "reportg/model/expr/IRGFieldReferenceList.h"
#include "reportg/model/expr/TRGAlphaNumericParser.h"
#include "reportg/model/expr/TRGRTFParser.h"
#include "reportg/model/expr/TTagParser.h"

#include <gtest/gtest.h>

#include <QList>

using namespace rgtest;

namespace {

// Runs texts through the tag scanner with a handler that decides, tag by tag, whether its
// replacement is used. A recording pass must leave the text alone, and a replacing pass then works
// on that same text. The later tests go up a level: one parser keeps the tag names found by
// SetExpression and looks up fields from them, the other is an ordinary expression parser that
// admits only text results.
struct TagScanCase
{
    const char *text;
    const char *names; // recorded, joined by "|"
    const char *replaced; // each tag replaced by its name in brackets
};

class TagScan : public ::testing::TestWithParam<TagScanCase>
{
};

TEST_P(TagScan, FindsAndReplacesTags)
{
    QStringList seen;
    TTagParser recorder(QStringLiteral("<|"), QStringLiteral("|>"));
    // The result flag is left untouched, so the scanner keeps each tag as it stands.
    recorder.OnTag = [&](TTagParser *, const QString &name, QString &, bool &) { seen << name; };
    QString text = QString::fromUtf8(GetParam().text);
    recorder.Execute(text);
    // One empty name joins to the same string as no names at all, so only the replaced column
    // tells "<||>x" from a text without tags.
    EXPECT_EQ(seen.join(QLatin1Char('|')), QString::fromUtf8(GetParam().names));
    EXPECT_EQ(text, QString::fromUtf8(GetParam().text)); // nothing replaced

    TTagParser replacer(QStringLiteral("<|"), QStringLiteral("|>"));
    replacer.OnTag = [](TTagParser *, const QString &name, QString &replacement, bool &result) {
        replacement = QLatin1Char('[') + name + QLatin1Char(']');
        result = true;
    };
    replacer.Execute(text);
    EXPECT_EQ(text, QString::fromUtf8(GetParam().replaced));
}

// A tag runs from the last opening before a closing mark, so "<|A<|B|>C|>" yields B. Scanning goes
// on after the replacement, which leaves the outer marks as plain text while a later <|D|> is
// still found. In "<|>" both marks share the bar, giving an empty name.
INSTANTIATE_TEST_SUITE_P(Cases, TagScan,
                         ::testing::Values(TagScanCase{"no tag", "", "no tag"},
                                           TagScanCase{"open <|only", "", "open <|only"},
                                           TagScanCase{"<|A|> and <|Bee|>.", "A|Bee", "[A] and [Bee]."},
                                           // The inner tag is taken; the enclosing one is not scanned again.
                                           TagScanCase{"<|A<|B|>C|>", "B", "<|A[B]C|>"},
                                           TagScanCase{"<|A<|B|>C|> <|D|>", "B|D", "<|A[B]C|> [D]"},
                                           TagScanCase{"<||>x", "", "[]x"},
                                           TagScanCase{"<|>x", "", "[]x"}));

// A tag met without a handler is an error, not something to skip. rgPosAt counts from 1: from 3 it
// finds the b at 4, from 5, past the end, it returns 0, and a start of 0 throws.
TEST(TagScan, ErrorsOfTheTools)
{
    TTagParser parser(QStringLiteral("<|"), QStringLiteral("|>"));
    QString text = QStringLiteral("<|A|>");
    try {
        parser.Execute(text);
        ADD_FAILURE();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TTagParser.DoTag error : OnTag = nil"));
    }
    EXPECT_EQ(rgPosAt(QStringLiteral("b"), QStringLiteral("abcb"), 3), 4);
    EXPECT_EQ(rgPosAt(QStringLiteral("b"), QStringLiteral("abcb"), 5), 0);
    EXPECT_THROW(rgPosAt(QStringLiteral("b"), QStringLiteral("abcb"), 0), Exception);
}

class Collected : public IRGFieldReferenceList
{
public:
    int IndexOf(const IRGExpressionField *field) const override { return int(fields.indexOf(field)); }
    // Keeps duplicates and nulls, so the list shows each call exactly as the parser made it.
    void Add(IRGExpressionField *field) override { fields << field; }
    QList<const IRGExpressionField *> fields;
};

TEST(RTFParser, CollectsAndRenamesTags)
{
    FakeOwner owner;
    FakeField &total = owner.AddField(QStringLiteral("Total1"), rgdtNumeric);
    TRGRTFParser parser(&owner);
    parser.SetExpression(QStringLiteral("Sum <|total1|>, <|Missing|>, <||> and <|TOTAL1|>"));
    // Names are recorded as typed, with their case, repeats and the empty one.
    EXPECT_EQ(parser.TagNames(), (QStringList{"total1", "Missing", "", "TOTAL1"}));
    Collected fields;
    parser.FillRGRefCustomFields(&fields);
    // Four tags give three entries: the empty name is skipped, the unknown one is passed as null,
    // and the repeated field is added twice.
    EXPECT_EQ(fields.fields, (QList<const IRGExpressionField *>{&total, nullptr, &total}));
    owner.loading = true;
    Collected whileLoading;
    parser.FillRGRefCustomFields(&whileLoading);
    // While loading no field is resolved, but each named tag still adds its null entry.
    EXPECT_EQ(whileLoading.fields, (QList<const IRGExpressionField *>{nullptr, nullptr, nullptr}));

    // Tags match whatever their case, and Grand need not be an existing field, unlike a rename in
    // an expression. The recorded names are not refreshed, so the first is still total1.
    parser.ReplaceIdentifier(QStringLiteral("Total1"), QStringLiteral("Grand"));
    EXPECT_EQ(parser.Expression(), QStringLiteral("Sum <|Grand|>, <|Missing|>, <||> and <|Grand|>"));
    EXPECT_EQ(parser.TagNames().first(), QStringLiteral("total1"));
    EXPECT_THROW(parser.FillRGRefCustomFields(nullptr), Exception);
}

// A numeric result is refused without an exception: the message is the only sign, and the earlier
// text and type stay in place.
TEST(AlphaNumericParser, RefusesOtherTypesWithAMessageOnly)
{
    RecordedMessages ui;
    FakeOwner owner;
    TRGAlphaNumericParser parser(&owner);
    parser.SetExpression(QStringLiteral("\"export\" + \".txt\""));
    parser.SetExpression(QStringLiteral("1 + 2"));
    EXPECT_EQ(parser.Expression(), QStringLiteral("\"export\" + \".txt\""));
    EXPECT_EQ(parser.ResultType(), rgdtAlphanumeric);
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("L'expression doit être du type alphanumérique")});

    // While loading the text is stored without the type check, so the message count stays at 1.
    owner.loading = true;
    parser.SetExpression(QStringLiteral("1 + 2"));
    EXPECT_EQ(parser.Expression(), QStringLiteral("1 + 2"));
    EXPECT_EQ(ui.messages.size(), 1);
}

} // namespace
