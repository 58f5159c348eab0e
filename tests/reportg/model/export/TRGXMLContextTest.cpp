// The XML context path and the writer base.
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/export/TRGXMLCustomWriter.h"
#include "support/RaisedMessage.h"

#include <gtest/gtest.h>

using testsupport::raisedMessage;

namespace {

// Checks how a slash-separated context path is split into levels, compared, cut and popped, and
// how the writer base uses such a path to place what it writes. The path tests parse with
// contextOf and read the levels back by index with levelsOf, so the split and the rejoined text
// are checked against one expected list. Their parameterised fixtures hold no state, since the
// case rows carry input and expected result. The writer tests go through a subclass that logs the
// virtual calls it gets, in order, so an expectation is a list of calls.
TRGXMLContext contextOf(const QString &path)
{
    TRGXMLContext context;
    context.SetText(path);
    return context;
}

QStringList levelsOf(const TRGXMLContext &context)
{
    QStringList levels;
    // Reads by index because the text alone can hide a wrong split: a single level "a/b" and the
    // two levels "a" and "b" both join to "a/b".
    for (int i = 0; i < context.GetCount(); ++i)
        levels << context.GetLevel(i);
    return levels;
}

struct TextCase
{
    // GoogleTest takes this as the test's suffix, so it must be unique within the suite and hold
    // only letters, digits or underscores.
    const char *name;
    QString path;
    QStringList levels;
};

class TRGXMLContextText : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(TRGXMLContextText, SplitsIntoLevels)
{
    const TRGXMLContext context = contextOf(GetParam().path);
    EXPECT_EQ(levelsOf(context), GetParam().levels);
    // The text is rebuilt from the levels, not kept from the input: "/a//b/" comes back as "a/b",
    // and "a b/c" as "a/b/c".
    EXPECT_EQ(context.GetText(), GetParam().levels.join(u'/'));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, TRGXMLContextText,
    ::testing::Values(TextCase{"OuterSlashesAndDoubled", QStringLiteral("/a//b/"), {"a", "b"}},
                      // One pass: "///" leaves "//", an empty level.
                      TextCase{"TripleSlash", QStringLiteral("a///b"), {"a", "", "b"}},
                      TextCase{"Plain", QStringLiteral("Etat/Ligne/Montant"), {"Etat", "Ligne", "Montant"}},
                      // The delimited-text reading also splits at blanks.
                      TextCase{"Blank", QStringLiteral("a b/c"), {"a", "b", "c"}},
                      TextCase{"Empty", QString(), {}},
                      TextCase{"OnlySlash", QStringLiteral("/"), {}}),
    [](const auto &info) { return std::string(info.param.name); });

struct DivergenceCase
{
    const char *name;
    QString self;
    QString other;
    // Zero-based level at which self leaves other, or -1 when self ends without a difference.
    int index;
};

class TRGXMLContextDivergence : public ::testing::TestWithParam<DivergenceCase>
{
};

TEST_P(TRGXMLContextDivergence, FindsTheFirstDifferentLevel)
{
    // The comparison is not symmetric. "a/b/c" against "a/b/c/d" gives -1, but the other way round
    // gives 3, the first level the shorter path lacks.
    EXPECT_EQ(contextOf(GetParam().self).DivergenceIndex(contextOf(GetParam().other)), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, TRGXMLContextDivergence,
    ::testing::Values(DivergenceCase{"PrefixOfOther", QStringLiteral("a/b/c"), QStringLiteral("a/b/c/d"), -1},
                      DivergenceCase{"Equal", QStringLiteral("a/b"), QStringLiteral("a/b"), -1},
                      DivergenceCase{"OtherIsPrefix", QStringLiteral("a/b/c/d"), QStringLiteral("a/b/c"), 3},
                      DivergenceCase{"DiffersInside", QStringLiteral("a/x"), QStringLiteral("a/b/c"), 1},
                      // Levels compare with regard to case.
                      DivergenceCase{"CaseCounts", QStringLiteral("a/B"), QStringLiteral("a/b"), 1},
                      DivergenceCase{"EmptyAgainstAny", QString(), QStringLiteral("a"), -1}),
    [](const auto &info) { return std::string(info.param.name); });

struct TruncateCase
{
    const char *name;
    // Levels to keep, not levels to remove. A count past the end changes nothing, and zero or less
    // empties the path.
    int count;
    QString text;
};

class TRGXMLContextTruncate : public ::testing::TestWithParam<TruncateCase>
{
};

TEST_P(TRGXMLContextTruncate, KeepsTheFirstLevels)
{
    TRGXMLContext context = contextOf(QStringLiteral("a/b/c"));
    context.Truncate(GetParam().count);
    EXPECT_EQ(context.GetText(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Counts, TRGXMLContextTruncate,
                         ::testing::Values(TruncateCase{"Two", 2, QStringLiteral("a/b")},
                                           TruncateCase{"MoreThanThere", 5, QStringLiteral("a/b/c")},
                                           TruncateCase{"Zero", 0, QString()},
                                           TruncateCase{"Negative", -1, QString()}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TRGXMLContext, PushAndPop)
{
    TRGXMLContext context;
    context.Push(QStringLiteral("Etat"));
    context.Push(QStringLiteral("Ligne"));
    EXPECT_EQ(context.GetText(), QStringLiteral("Etat/Ligne"));
    EXPECT_EQ(context.Pop(), QStringLiteral("Ligne"));
    EXPECT_EQ(context.Pop(), QStringLiteral("Etat"));
    // An empty path makes Pop raise instead of returning an empty string, and the count stays at
    // zero rather than going below it.
    EXPECT_EQ(raisedMessage<ERGException>([&] { context.Pop(); }), QStringLiteral("La chaine de contexte est vide"));
    EXPECT_EQ(context.GetCount(), 0);
    // A bad index raises EListError, not the ERGException of an empty Pop, so a caller has to
    // handle the two separately.
    EXPECT_THROW(context.GetLevel(0), EListError);
}

TEST(rgXMLParentContext, DropsTheLastLevel)
{
    EXPECT_EQ(rgXMLParentContext(QStringLiteral("a/b/c")), QStringLiteral("a/b"));
    // A single level has an empty parent and raises nothing; only a path that is already empty is
    // refused.
    EXPECT_EQ(rgXMLParentContext(QStringLiteral("a")), QString());
    EXPECT_EQ(raisedMessage<ERGException>([] { rgXMLParentContext(QString()); }),
              QStringLiteral("La chaine de contexte est vide"));
}

// A writer that records what the base asks of it.
class RecordingWriter : public TRGXMLCustomWriter
{
public:
    // Holds attribute, text, context and save calls in order. The overrides with empty bodies add
    // nothing, so a list cannot tell whether they were called.
    QStringList calls;

    void WriteAttribute(const QString &name, const QString &value) override
    {
        calls << QStringLiteral("attribute %1=%2").arg(name, value);
    }
    void WriteText(const QString &value) override { calls << QStringLiteral("text ") + value; }
    void FindContext(const QString &) override {}
    void SetContext(const QString &context) override
    {
        // The entry is added last, so a context that raises in the base or while being parsed
        // leaves no trace in the list.
        TRGXMLCustomWriter::SetContext(context);
        CurrentContext().SetText(context);
        calls << QStringLiteral("context ") + context;
    }
    void LoadDocument(const QString &, const QString &, const QString &, const QString &) override {}
    void WriteProcessingInstruction(const QString &, const QString &) override {}
    void SaveDocument() override { calls << QStringLiteral("save"); }
    bool IsDocumentEmpty() override { return true; }
};

TEST(TRGXMLCustomWriter, WritesAtAContext)
{
    RecordingWriter writer;
    writer.CreateDocument(QStringLiteral("export.xml"), QStringLiteral("1.0"), QStringLiteral("windows-1252"));
    writer.WriteAttributeAt(QStringLiteral("Etat/Ligne"), QStringLiteral("Code"), QStringLiteral("N"));
    writer.WriteTextAt(QStringLiteral("Etat/Total"), QStringLiteral("12"));
    // The context is set before the matching write, and CreateDocument adds no entry of its own.
    EXPECT_EQ(writer.calls, (QStringList{"context Etat/Ligne", "attribute Code=N", "context Etat/Total", "text 12"}));
    // Writing at a context moves the writer there for good; the former context is not restored
    // afterwards.
    EXPECT_EQ(writer.GetContext(), QStringLiteral("Etat/Total"));
    EXPECT_EQ(writer.FileName(), QStringLiteral("export.xml"));
    EXPECT_EQ(writer.Encoding(), QStringLiteral("windows-1252"));

    writer.CreateDocument(QStringLiteral("autre.xml"), QStringLiteral("1.0"), QStringLiteral("UTF-8"));
    // Creating a second document clears the "Etat/Total" left by the first, so a context never
    // carries over here.
    EXPECT_TRUE(writer.GetContext().isEmpty());
}

TEST(TRGXMLCustomWriter, AnEmptyContextSavesThenRefuses)
{
    RecordingWriter writer;
    writer.SetContext(QStringLiteral("Etat"));
    // Drops the entry logged by SetContext above, so the list holds just what WriteTextAt causes.
    writer.calls.clear();
    EXPECT_EQ(raisedMessage<ERGException>([&] { writer.WriteTextAt(QString(), QStringLiteral("x")); }),
              QStringLiteral("La chaine de contexte est vide"));
    // The base saves the document before it raises. Neither SetContext nor WriteText is reached,
    // which is why the former context survives.
    EXPECT_EQ(writer.calls, QStringList{"save"});
    EXPECT_EQ(writer.GetContext(), QStringLiteral("Etat"));
}

TEST(TRGXMLCustomWriter, TheBaseRefusesSchemas)
{
    RecordingWriter writer;
    // RecordingWriter does not override AddRefXSD, so the call lands in the base, whose message
    // names the method to override.
    EXPECT_EQ(raisedMessage<ERGException>([&] { writer.AddRefXSD(QStringLiteral("etat.xsd")); }),
              QStringLiteral("La méthode \"AddRefXSD\" doit être surchargée!"));
}

} // namespace
