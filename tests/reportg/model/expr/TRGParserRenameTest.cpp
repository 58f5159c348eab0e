// Renaming a field in an expression: every reference follows, in its own
// form (plain or after its iteration), and the rest of the text stays.
#include "reportg/model/support/RGExprFakes.h"

#include "platform/rtl/Exception.h"
#include "reportg/model/expr/RGReplaceFieldInParser.h"
#include "reportg/model/expr/TRGParser.h"

#include <gtest/gtest.h>

using namespace rgtest;

namespace {

// Parses a text against a small set of fields, renames one by name or by field object, and
// compares the rewritten text. The table cases then parse the result afresh and check that the
// edited tree refers to the new field just as the fresh one does. The last test follows reference
// counts from the old field to the new one.
struct RenameCase
{
    const char *text;
    const char *oldName;
    const char *newName;
    const char *renamed;
};

class ExprRename : public ::testing::TestWithParam<RenameCase>
{
};

TEST_P(ExprRename, RewritesEveryReference)
{
    FakeOwner owner;
    // The names contain one another, so matching by prefix would spoil Total1x when Total1 is
    // renamed. Their lengths differ too, so a rename can shorten or lengthen the text.
    for (const char *name : {"Total1", "Total22", "T", "Total1x"})
        owner.AddField(QString::fromLatin1(name), rgdtNumeric);
    // Both the old and the new name belong to I1, so a reference written after its iteration can
    // keep that prefix.
    owner.AddField(QStringLiteral("Qte"), rgdtNumeric).iterationName = QStringLiteral("I1");
    owner.AddField(QStringLiteral("Quantite"), rgdtNumeric).iterationName = QStringLiteral("I1");
    TRGParser parser(&owner);
    parser.SetExpression(QString::fromUtf8(GetParam().text));
    parser.ReplaceIdentifier(QString::fromUtf8(GetParam().oldName), QString::fromUtf8(GetParam().newName));
    EXPECT_EQ(parser.Expression(), QString::fromUtf8(GetParam().renamed));
    // The tree follows without a new parse, and evaluates as the text reads.
    TRGParser reparsed(&owner);
    reparsed.SetExpression(parser.Expression());
    EXPECT_EQ(parser.References(owner.FindField(QString::fromUtf8(GetParam().newName), false)),
              reparsed.References(owner.FindField(QString::fromUtf8(GetParam().newName), false)));
}

// In the first case the second reference starts at offset 9, but at 10 once the first has grown by
// one character, so later positions must follow each replacement. Matching ignores case, and
// quotes around a name are kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExprRename,
    ::testing::Values(RenameCase{"Total1 + Total1 * 2", "Total1", "Total22", "Total22 + Total22 * 2"},
                      RenameCase{"total1+1-TOTAL1", "Total1", "T", "T+1-T"},
                      RenameCase{"si(Total1x > 0, Total1, 0)", "Total1", "T", "si(Total1x > 0, T, 0)"},
                      RenameCase{"'Total1' + Total1x", "Total1", "Total22", "'Total22' + Total1x"},
                      RenameCase{"I1.Qte * 2 + Qte", "Qte", "Quantite", "I1.Quantite * 2 + Quantite"},
                      RenameCase{"Total1 +\r\nTotal1\n+ 1", "Total1", "Total22", "Total22 + Total22\n+ 1"},
                      // A new name that names no field leaves the references alone.
                      RenameCase{"Total1 + 1", "Total1", "Nothing", "Total1 + 1"}));

TEST(ExprRename, ReferencesMoveToTheNewField)
{
    FakeOwner owner;
    FakeField &oldField = owner.AddField(QStringLiteral("Total1"), rgdtNumeric);
    FakeField &newField = owner.AddField(QStringLiteral("Total2"), rgdtNumeric);
    TRGParser parser(&owner);
    parser.SetExpression(QStringLiteral("Total1 * Total1"));
    rgReplaceFieldInParser(&parser, &oldField, &newField);
    EXPECT_EQ(parser.Expression(), QStringLiteral("Total2 * Total2"));
    // Two identifiers name the field, so two references move, not one.
    EXPECT_EQ(oldField.refCount, 0);
    EXPECT_EQ(newField.refCount, 2);

    // Application fields are named by their application names.
    oldField.applicationName = QStringLiteral("Total2");
    // The application names are crossed on purpose: the old field now answers to Total2, which the
    // text holds, and the new one to Total1. Using the plain names would search for Total1 and
    // change nothing.
    newField.applicationName = QStringLiteral("Total1");
    rgReplaceFieldInParser(&parser, &oldField, &newField);
    EXPECT_EQ(parser.Expression(), QStringLiteral("Total1 * Total1"));
    // With no new field there is no name to write, so the text stays.
    rgReplaceFieldInParser(&parser, &oldField, nullptr);
    EXPECT_EQ(parser.Expression(), QStringLiteral("Total1 * Total1"));
    // An empty old name is an error, not a rename without effect.
    EXPECT_THROW(parser.ReplaceIdentifier(QString(), QStringLiteral("x")), Exception);
}

} // namespace
