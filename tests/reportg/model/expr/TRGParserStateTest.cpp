// What setting an expression does to the parser and to the fields around
// it: failures change nothing, references are counted once per identifier,
// the tree travels as ExprTree bytes.
#include "reportg/model/support/RGExprFakes.h"
#include "reportg/model/support/RGExprPrint.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TMemoryStream.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/expr/TRGParser.h"

#include <gtest/gtest.h>

using namespace rgtest;

namespace {

// Starts each test from a parsed "a + b" with one reference on each field, then changes the text,
// the owner or the tree and looks at what moved. Text, tree and reference counts are compared
// together, because SetExpression replaces them as a unit. The owner's flags steer the parser:
// loading, destroying, the formula it recognises and the circular check. Trees that arrive by
// ReadExprTree or Assign hold no references until ResolveFields runs.
class ParserState : public ::testing::Test
{
protected:
    ParserState()
    {
        // The values serve the evaluation further down, where a = 2 is added to a date.
        a.number = 2;
        b.number = 5;
        parser.SetShowErrors(false);
        parser.SetExpression(QStringLiteral("a + b"));
    }

    // The parser's visible state, to compare before and after a failure.
    QString state() const
    {
        return parser.Expression() + QStringLiteral(" | ") + PrintExprTree(parser.Tree())
               + QStringLiteral(" | refs %1 %2").arg(a.refCount).arg(b.refCount);
    }

    RecordedMessages ui;
    FakeOwner owner;
    FakeField &a = owner.AddField(QStringLiteral("a"), rgdtNumeric);
    FakeField &b = owner.AddField(QStringLiteral("b"), rgdtNumeric);
    // Declared last and so destroyed first, while the owner and the fields whose references it
    // gives back still exist.
    TRGParser parser{&owner};
};

// Counting goes by identifier, not by distinct field: a * a holds two references on a, and the one
// on b is given back when the old tree goes.
TEST_F(ParserState, LinksEachIdentifierWithOneReference)
{
    EXPECT_EQ(a.refCount, 1);
    EXPECT_EQ(b.refCount, 1);
    parser.SetExpression(QStringLiteral("a * a"));
    EXPECT_EQ(a.refCount, 2);
    EXPECT_EQ(b.refCount, 0);
    EXPECT_TRUE(parser.References(&a));
    EXPECT_FALSE(parser.References(&b));
    parser.SetExpression(QString());
    EXPECT_EQ(parser.Tree(), nullptr);
    EXPECT_EQ(a.refCount, 0);
}

TEST_F(ParserState, AFailureChangesNothing)
{
    const QString before = state();
    struct Failure
    {
        const char *text;
        std::function<void()> arrange;
    };
    // One row for each stage that can fail: lookup, syntax, types, lexer and circular check. In "a
    // + zz" the field a is found before zz fails, so a reference taken early would show in the
    // counts. The circular row must stay last, because its callback remains installed on the
    // owner.
    const Failure failures[] = {
        {"a + zz", [] {}},
        {"a +", [] {}},
        {"a - \"x\"", [] {}},
        {"a # b", [] {}},
        {"b * 2", [this] { owner.checkCircular = [] { throw ERGCircularReferenceError(QStringLiteral("circulaire")); }; }},
    };
    for (const Failure &f : failures) {
        f.arrange();
        // EXPECT_THROW also accepts derived classes, so the base class covers the different errors
        // of the table.
        EXPECT_THROW(parser.SetExpression(QString::fromUtf8(f.text)), ERGParserError) << f.text;
        EXPECT_EQ(state(), before) << f.text;
    }
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(ParserState, ShownErrorsAreRaisedToo)
{
    parser.SetShowErrors(true);
    EXPECT_THROW(parser.SetExpression(QStringLiteral("zz")), ERGUnknownFieldError);
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("Erreur, champ inconnu : zz")});
}

// The owner's lookup throws std::bad_alloc in the middle of the parse. It must come out as
// EOutOfMemory after the message, with the expression still empty.
TEST_F(ParserState, OutOfMemoryIsShownThenRaised)
{
    struct Exhausted : FakeOwner
    {
        IRGExpressionField *FindField(const QString &, bool) override { throw std::bad_alloc(); }
    } exhausted;
    TRGParser other(&exhausted);
    EXPECT_THROW(other.SetExpression(QStringLiteral("a")), EOutOfMemory);
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("Pas assez de mémoire pour mettre à jour l'expression")});
    EXPECT_EQ(other.Expression(), QString());
}

TEST_F(ParserState, TheSameTextParsesOnceUntilAFieldIsForgotten)
{
    // The owner's lookup count reveals whether a parse took place, since parsing "a + b" has to
    // look up its names.
    const int lookups = owner.lookups;
    parser.SetExpression(QStringLiteral("a + b"));
    EXPECT_EQ(owner.lookups, lookups);

    // False means that the tree does not use the field, so nothing is reset and the next call
    // still finds a typed tree.
    EXPECT_FALSE(parser.ForgetField(&owner.AddField(QStringLiteral("other"), rgdtNumeric)));
    EXPECT_TRUE(parser.ForgetField(&a));
    EXPECT_EQ(parser.ResultType(), rgdtNone);
    EXPECT_EQ(a.refCount, 0);
    EXPECT_TRUE(parser.EvaluateAsBoolean(nullptr)); // an untyped root is not evaluated

    // The text is unchanged, but the tree lost its type with the forgotten field, so it is parsed
    // again. The count of 1 on b shows that the old tree's reference was given back and not added
    // to.
    parser.SetExpression(QStringLiteral("a + b"));
    EXPECT_GT(owner.lookups, lookups);
    EXPECT_EQ(parser.ResultType(), rgdtNumeric);
    EXPECT_EQ(a.refCount, 1);
    EXPECT_EQ(b.refCount, 1);
}

// Even malformed text is accepted while loading, and the former tree stays beside it, so text and
// tree may disagree until loading ends.
TEST_F(ParserState, WhileLoadingOnlyTheTextIsStored)
{
    owner.loading = true;
    parser.SetExpression(QStringLiteral("zz +"));
    EXPECT_EQ(parser.Expression(), QStringLiteral("zz +"));
    EXPECT_EQ(PrintExprTree(parser.Tree()), QStringLiteral("(@a:N 20 @b:N):N"));
}

TEST_F(ParserState, ACalculatedFieldTakesItsFormulasType)
{
    TRGParser formula(&owner);
    // Makes the owner recognise this parser as a calculated field's formula. That is what lets
    // compteurpage() through and sends the result type to the owner; clearing the text sends
    // rgdtNone.
    owner.formula = &formula;
    formula.SetExpression(QStringLiteral("compteurpage() + a"));
    EXPECT_EQ(owner.formulaType, rgdtNumeric);
    formula.SetExpression(QString());
    EXPECT_EQ(owner.formulaType, rgdtNone);
}

TEST_F(ParserState, ReferencesAreNotGivenBackWhileTheFormGoesAway)
{
    {
        TRGParser other(&owner);
        other.SetExpression(QStringLiteral("a"));
        EXPECT_EQ(a.refCount, 2);
        // Set before the scope closes, so that the destructor of the inner parser already sees it.
        // The count stays at 2, one for each parser.
        owner.destroying = true;
    }
    EXPECT_EQ(a.refCount, 2);
    // Cleared again so that the fixture's own parser is torn down in the normal way.
    owner.destroying = false;
}

// chaine(a + {02/01/1900}, "dd"): every kind of node, and a date constant
// (serial 3) kept as its 64-bit value.
const unsigned char goldenTree[] = {
    0x02, 0x01, 0x18,                                     // chaine, text
    0x01, 0x00, 0x03, 0x00,                               // separator
    0x01, 0x03, 0x14, 0x00,                               // +, date
    0x04, 0x02, 0x01, 0x00, 0x00, 0x00, 'a',              // a, numeric
    0x03, 0x03, 0, 0, 0, 0, 0, 0, 0x08, 0x40,             // 3.0
    0x03, 0x01, 0x02, 0x00, 0x00, 0x00, 'd', 'd'};        // "dd"

// Pins the format byte for byte, then reads it into a second parser. With a = 2 the date is serial
// 2 + 3 = 5, which is 04/01/1900 counted from 30/12/1899, so the day prints as "04".
TEST_F(ParserState, ExprTreeBytesAreExactAndReadBackEvaluatingEqual)
{
    parser.SetExpression(QStringLiteral("chaine(a + {02/01/1900}, \"dd\")"));
    TMemoryStream written;
    parser.WriteExprTree(written);
    const QByteArray golden(reinterpret_cast<const char *>(goldenTree), sizeof goldenTree);
    // Compared as spaced hex so that a failure shows which byte differs.
    EXPECT_EQ(QByteArray(static_cast<const char *>(written.Memory()), qsizetype(written.Size())).toHex(' '),
              golden.toHex(' '));

    TRGParser copy(&owner);
    written.SetPosition(0);
    copy.ReadExprTree(written);
    EXPECT_EQ(a.refCount, 1); // read trees are not linked
    copy.ResolveFields();
    EXPECT_EQ(a.refCount, 2);
    // Both trees are evaluated because Text on the root is only filled by evaluation.
    parser.EvaluateAsBoolean(nullptr);
    copy.EvaluateAsBoolean(nullptr);
    EXPECT_EQ(copy.Tree()->Text, QStringLiteral("04"));
    EXPECT_EQ(copy.Tree()->Text, parser.Tree()->Text);
}

TEST_F(ParserState, AssignCopiesTheTreeUnlinked)
{
    TRGParser copy(&owner);
    copy.Assign(&parser);
    EXPECT_EQ(copy.Expression(), QStringLiteral("a + b"));
    EXPECT_EQ(PrintExprTree(copy.Tree()), PrintExprTree(parser.Tree()));
    EXPECT_FALSE(copy.References(&a));
    copy.ResolveFields();
    EXPECT_TRUE(copy.References(&a));
    // One reference from the fixture's parser and one from the copy, which took its own only in
    // ResolveFields.
    EXPECT_EQ(a.refCount, 2);
}

} // namespace
