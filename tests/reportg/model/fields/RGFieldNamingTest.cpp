// Names given to new report objects, and the split of a field reference
// into its iteration and field parts.
#include "reportg/model/support/ReportFieldsFixture.h"
#include "reportg/model/fields/RGFieldLookup.h"
#include "reportg/model/core/RGIterationRoutines.h"
#include "reportg/model/design/RGUniqueName.h"
#include "reportg/model/controls/TRGCondition.h"
#include "reportg/model/core/TRGStructure.h"

#include <gtest/gtest.h>

using namespace reporttest;

namespace {

// Iterations count from I0 and conditions from C0, each prefix on its own, while other components
// share one counter kept by the report. A number already in use is skipped, and a component that
// already bears a suitable name keeps it, so naming the same object twice is harmless.
TEST(RGUniqueName, EachClassCountsFromItsOwnPrefix)
{
    ReportForm f;
    auto *first = new TRGIteration(f.form.get());
    rgSetUniqueName(first);
    auto *second = new TRGIteration(f.form.get());
    rgSetUniqueName(second);
    auto *condition = new TRGCondition(f.form.get());
    rgSetUniqueName(condition);
    EXPECT_EQ(first->Name(), QStringLiteral("I0"));
    EXPECT_EQ(second->Name(), QStringLiteral("I1"));
    EXPECT_EQ(condition->Name(), QStringLiteral("C0"));

    // Others: "_O" from the report's counter, which moves past the number.
    f.report->SetUniqueNameCounter(4);
    // Takes the number the counter points at. The next name must therefore skip 4 and use 5, which
    // leaves the counter at 6.
    auto *band = new TRGStructure(f.form.get());
    band->SetName(QStringLiteral("_O4"));
    auto *other = new TRGStructure(f.form.get());
    rgSetUniqueName(other);
    EXPECT_EQ(other->Name(), QStringLiteral("_O5"));
    EXPECT_EQ(f.report->UniqueNameCounter(), 6);

    // A component keeps a number it already bears.
    rgSetUniqueName(first);
    EXPECT_EQ(first->Name(), QStringLiteral("I0"));

    // Without an owner there are no neighbours to clash with, so I0 is free here although the form
    // has one.
    TRGIteration loose(nullptr);
    rgSetUniqueName(&loose);
    EXPECT_EQ(loose.Name(), QStringLiteral("I0"));
}

// The number follows the class name without its leading T and starts at 1. Each class is counted
// separately: the taken unique field pushes the next one to 2 but leaves the iterate field at 1.
TEST(RGUniqueName, ClassBasedNamesSkipTakenNumbers)
{
    ReportForm f;
    auto *taken = new TRGUniqueField(f.form.get());
    taken->SetName(QStringLiteral("RGUniqueField1"));
    auto *field = new TRGUniqueField(f.form.get());
    rgSetClassBasedName(field);
    EXPECT_EQ(field->Name(), QStringLiteral("RGUniqueField2"));
    auto *iterate = new TRGIterateField(f.form.get());
    rgSetClassBasedName(iterate);
    EXPECT_EQ(iterate->Name(), QStringLiteral("RGIterateField1"));
}

// Only the first dot can split, and only if the trimmed text before it names an iteration of the
// owner. The match ignores letter case, yet the part is returned as written: "i1.QTE.X" gives "i1"
// and "QTE.X".
TEST(RGSplitFieldReference, OnlyAnIterationOfTheOwnerIsSplitOff)
{
    struct SplitCase
    {
        const char *name;
        const char *iteration;
        const char *field;
    };
    const SplitCase cases[] = {
        {"I1.QTE", "I1", "QTE"},
        {"i1.QTE.X", "i1", "QTE.X"},
        {" I1 .QTE", "I1", "QTE"},
        {"U1.QTE", "", "U1.QTE"}, // a field, not an iteration
        {"I9.QTE", "", "I9.QTE"},
        {"QTE", "", "QTE"},
        {".QTE", "", ".QTE"},
    };
    ReportFieldsForm f;
    f.addIteration("I1", QStringLiteral("LIGNES"));
    f.addField<TRGUniqueField>("U1", QStringLiteral("U"), rgdtNumeric);
    for (const SplitCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A leftover value shows that the iteration part is cleared when nothing is split off.
        QString iteration = QStringLiteral("stale");
        QString field;
        rgSplitFieldReference(f.form.get(), QString::fromLatin1(c.name), iteration, field);
        EXPECT_EQ(iteration, QString::fromLatin1(c.iteration));
        EXPECT_EQ(field, QString::fromLatin1(c.field));
    }
}

// The search starts at the component itself, so an iteration is its own answer. It climbs until it
// meets an iteration, and gives null when there is none or when the component is null.
TEST(RGGetParentIteration, StopsAtTheForm)
{
    ReportFieldsForm f;
    TRGIteration *outer = f.addIteration("I1", QStringLiteral("LIGNES"));
    auto *band = f.add<TRGCondition>("C1", outer);
    auto *top = f.add<TRGCondition>("C2");
    EXPECT_EQ(rgGetParentIteration(band), outer);
    EXPECT_EQ(rgGetParentIteration(outer), outer);
    EXPECT_EQ(rgGetParentIteration(top), nullptr);
    EXPECT_EQ(rgGetParentIteration(nullptr), nullptr);
}

} // namespace
