// Iterations: slot sizing (the model's figures and ours), bad sizes, sort
// fields, the choice of the application iteration, the stream form with its
// legacy entries, and the parent iteration's pull.
#include "reportg/model/support/ReportFieldsFixture.h"
#include "support/RaisedMessage.h"
#include "reportg/model/support/ScriptedDesigning.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/core/RGIterationRoutines.h"
#include "reportg/model/controls/TRGCondition.h"
#include "reportg/model/core/TRGCustomCanvas.h"
#include "platform/graphics/RecordingCanvas.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <functional>

using namespace reporttest;
using testsupport::raisedMessage;

namespace {

// A band whose height a fixed iteration keeps apart from its slots.
class IterationTestGroup : public TRGCustomControl
{
public:
    using TRGCustomControl::TRGCustomControl;
    // Answering true makes the iteration treat this control as a group: its height is taken off
    // the box before slots are counted, so a 200-pixel box with a 20-pixel group has 180 pixels
    // left for slots.
    bool IsGroup() const override { return true; }
};

struct SlotForm : ReportFieldsForm
{
    // A fixed iteration as a stream leaves it, with a 20-pixel group child.
    TRGIteration *fixedIteration(bool vertical, int size, int width, int height, bool withGroup = true)
    {
        TRGIteration *it = addIteration("I1", QStringLiteral("LIGNES"));
        it->BeginLoading();
        it->SetBounds(0, 10, width, height);
        it->SetFixed(true);
        it->SetVertical(vertical);
        it->SetOccurrenceSize(size);
        it->Loaded();
        // The group joins after the iteration has loaded, so the box keeps its height and the
        // group only counts in later slot sums. Pass false where plain slot arithmetic is wanted.
        if (withGroup) {
            auto *group = new IterationTestGroup(form.get());
            group->SetName(QStringLiteral("Groupe1"));
            group->SetParent(it);
            group->BeginLoading();
            group->SetBounds(0, 0, width, 20);
            group->Loaded();
        }
        return it;
    }
};

struct SizingCase
{
    const char *what;
    bool vertical;
    // Zero and negative sizes are allowed here; they stand for an iteration with no usable slot.
    int size;
    int width;
    int height;
    // The one change made after loading; an empty function checks the box just as it was loaded.
    std::function<void(TRGIteration *)> act;
    int expectedWidth;
    int expectedHeight;
    // Compared with GetMaxOccurrencesPerPage, which gives 0 when the slot size is not positive.
    int expectedSlots;
};

TEST(TRGIteration, FixedSlotsFollowTheSizingRules)
{
    // A stacked box is the group plus whole slots. Resized to 140: 140 - 20 = 120 holds 2 slots of
    // 45, so the height becomes 20 + 90 = 110. Resized to 30, only 10 pixels remain, yet one slot
    // is kept: 20 + 45 = 65. Changing the slot size keeps the count instead: 4 slots of 30 plus 20
    // give 140. In a vertical box the slots divide the width and the group height plays no part:
    // 100 / 45 gives 2 slots, 90 wide.
    const SizingCase cases[] = {
        {"200 high, a 20-pixel group, slots of 45: 4 slots", false, 45, 300, 200, [](TRGIteration *) {}, 300, 200, 4},
        {"resized to 140: snapped to the group and 2 slots", false, 45, 300, 200,
         [](TRGIteration *it) { it->SetBounds(it->Left(), it->Top(), it->Width(), 140); }, 300, 110, 2},
        {"resized below one slot: one slot kept", false, 45, 300, 200,
         [](TRGIteration *it) { it->SetBounds(it->Left(), it->Top(), it->Width(), 30); }, 300, 65, 1},
        {"vertical 180 wide, slots 45 then 30: 4 slots 120 wide", true, 45, 180, 100,
         [](TRGIteration *it) { it->SetOccurrenceSize(30); }, 120, 100, 4},
        {"vertical resized to 100: whole slots", true, 45, 180, 100,
         [](TRGIteration *it) { it->SetBounds(it->Left(), it->Top(), 100, it->Height()); }, 90, 100, 2},
        // Ours: the group height is added back, so the slot count stays.
        {"200 high with a group, slots 45 then 30: 140 high, 4 slots", false, 45, 300, 200,
         [](TRGIteration *it) { it->SetOccurrenceSize(30); }, 300, 140, 4},
        // Ours: without a slot size the bounds are applied as asked.
        {"slot size 0: resized as asked", false, 0, 300, 200,
         [](TRGIteration *it) { it->SetBounds(it->Left(), it->Top(), it->Width(), 137); }, 300, 137, 0},
        {"slot size -5: resized as asked", true, -5, 300, 200,
         [](TRGIteration *it) { it->SetBounds(it->Left(), it->Top(), 77, it->Height()); }, 77, 200, 0},
        {"a slot size of 0 set later leaves the box", false, 45, 300, 200,
         [](TRGIteration *it) { it->SetOccurrenceSize(0); }, 300, 200, 0},
        {"a negative slot size set later leaves the box", true, 45, 180, 100,
         [](TRGIteration *it) { it->SetOccurrenceSize(-30); }, 180, 100, 0},
    };
    for (const SizingCase &c : cases) {
        SCOPED_TRACE(c.what);
        // A new form for each case, so that neither the name I1 nor a size left by the previous
        // case carries over.
        SlotForm f;
        TRGIteration *it = f.fixedIteration(c.vertical, c.size, c.width, c.height);
        c.act(it);
        EXPECT_EQ(it->Width(), c.expectedWidth);
        EXPECT_EQ(it->Height(), c.expectedHeight);
        EXPECT_EQ(it->GetMaxOccurrencesPerPage(), c.expectedSlots);
    }
}

TEST(TRGIteration, AFixedChildStaysInsideItsParentsSlot)
{
    SlotForm f;
    // No group here, so the child is measured against the bare slot of 45 pixels.
    TRGIteration *parent = f.fixedIteration(false, 45, 300, 200, false);
    TRGIteration *child = f.addIteration("I2", QStringLiteral("INTERNE"), parent);
    child->BeginLoading();
    child->SetBounds(0, 0, 299, 20);
    child->SetOccurrenceSize(20);
    child->SetFixed(true);
    child->Loaded();
    child->SetBounds(0, 0, 299, 40);
    EXPECT_EQ(child->Height(), 40) << "two slots fit in the parent's 45";
    // 60 pixels would be three slots of 20, more than the parent's 45, so the child drops to two
    // slots and 40 pixels.
    child->SetBounds(0, 0, 299, 60);
    EXPECT_EQ(child->Height(), 40) << "three would overflow: one slot less";
    // The width is checked as it stood before the change: a box made too
    // wide is brought back by the next change.
    child->SetBounds(0, 0, 350, 40);
    EXPECT_EQ(child->Width(), 350);
    // The same bounds are sent a second time on purpose: the 350 now in place is what the check
    // sees, and it is cut to the parent's 300.
    child->SetBounds(0, 0, 350, 40);
    EXPECT_EQ(child->Width(), 300) << "no wider than the parent";

    // In a vertical parent, an unchanged width is brought within its slot.
    parent->SetVertical(true);
    // A vertical parent's slot is measured across, so its 45 pixels now limit the child's width.
    // Sending the current bounds back is enough to trigger the check.
    child->SetBounds(0, 0, child->Width(), child->Height());
    EXPECT_EQ(child->Width(), 45);
}

TEST(TRGIteration, AnIterationThatIsNotFixedSpansItsParentAndIgnoresSlotSizes)
{
    SlotForm f;
    TRGIteration *it = f.addIteration("I1", QStringLiteral("LIGNES"));
    // Left and width are overridden whatever is asked, while the height of 80 is kept. At the top
    // level the width becomes 592; nested in another iteration it is the parent's width less 1.
    it->SetBounds(30, 10, 100, 80);
    EXPECT_EQ(it->Left(), 0);
    EXPECT_EQ(it->Width(), 600 - 8);
    // Slot sizes are refused while the iteration is not fixed, so the size still reads 0 and the
    // box does not move.
    it->SetOccurrenceSize(20);
    EXPECT_EQ(it->OccurrenceSize(), 0);
    EXPECT_EQ(it->Height(), 80);
    EXPECT_EQ(it->GetMaxOccurrencesPerPage(), 0);
    TRGIteration *inner = f.addIteration("I2", QStringLiteral("INTERNE"), it);
    EXPECT_EQ(inner->Width(), it->Width() - 1);

    // Made fixed: the slot is the box less the groups.
    it->SetFixed(true);
    // The nested iteration is not a group and takes nothing off, so the whole 80 pixels become one
    // slot. Unfixing sets the size back to 0.
    EXPECT_EQ(it->OccurrenceSize(), 80);
    it->SetFixed(false);
    EXPECT_EQ(it->OccurrenceSize(), 0);
}

// Each separator lies on the last pixel of its slot, at 45 * n - 1: 44, 89, 134, 179. The stacked
// box is 200 high, so a line also follows the fourth slot. The side by side box is exactly 180
// wide, its frame already runs along 179, and only three lines are drawn.
TEST(TRGIteration, AFixedFrameShowsItsSlotSeparators)
{
    struct FrameCase
    {
        const char *what;
        bool vertical;
        int width;
        int height;
        QStringList separators;
    };
    const FrameCase cases[] = {
        {"stacked slots", false, 300, 200,
         {"Line(0, 44, 300, 44)", "Line(0, 89, 300, 89)", "Line(0, 134, 300, 134)", "Line(0, 179, 300, 179)"}},
        {"side by side", true, 180, 100, {"Line(44, 0, 44, 100)", "Line(89, 0, 89, 100)", "Line(134, 0, 134, 100)"}},
    };
    for (const FrameCase &c : cases) {
        SCOPED_TRACE(c.what);
        SlotForm f;
        TRGIteration *it = f.fixedIteration(c.vertical, 45, c.width, c.height, false);
        it->SetBorderStyle(bsSingle);
        // The drawn operations can only be read back from a recording canvas, so the test stops
        // here if the control paints on another kind.
        auto *canvas = dynamic_cast<RecordingCanvas *>(it->Canvas()->Canvas());
        ASSERT_NE(canvas, nullptr);
        // Drops anything recorded while the control was being set up, so that the list starts with
        // PaintFrame's own first operation.
        canvas->clear();
        it->PaintFrame();
        const QString frame = QStringLiteral("Rectangle(0, 0, %1, %2)").arg(c.width - 1).arg(c.height - 1);
        // The frame is drawn both before and after the separators, which puts the first separator
        // at index 1, where the pen is checked below.
        const QStringList expected = QStringList{frame} + c.separators + QStringList{frame};
        QStringList drawn;
        // Cuts each operation before its pen details, leaving only the shape and coordinates to
        // compare.
        for (const QString &operation : canvas->operations())
            drawn << operation.section(QStringLiteral(" pen="), 0, 0);
        EXPECT_EQ(drawn, expected) << drawn.join(QLatin1Char(' ')).toStdString();
        // The separators are dashed (pen style 1), the frame dotted.
        EXPECT_TRUE(canvas->operations().at(1).contains(QLatin1String("pen=12632256/1/1")));
    }
}

TEST(TRGIteration, OccurrenceBoundsExistOnlyForAFixedIteration)
{
    SlotForm f;
    TRGIteration *loose = f.addIteration("I0", QStringLiteral("LIBRE"));
    // Without fixed slots there is no occurrence to measure, so both calls raise an exception
    // naming the method instead of returning a figure.
    EXPECT_EQ(raisedMessage<Exception>([&] { loose->GetOccurenceBottom(); }),
              QStringLiteral("TRGIteration.GetOccurenceBottom access error"));
    EXPECT_EQ(raisedMessage<Exception>([&] { loose->GetOccurenceRight(); }),
              QStringLiteral("TRGIteration.GetOccurenceRight access error"));
    TRGIteration *it = f.fixedIteration(false, 45, 300, 200);
    // The bottom includes the iteration's top of 10, giving 55, and the 20-pixel group is not
    // added. Across the slots the full box counts, so the right edge is 300; turning the iteration
    // vertical swaps the two roles.
    EXPECT_EQ(it->GetOccurenceBottom(), 10 + 45);
    EXPECT_EQ(it->GetOccurenceRight(), 300);
    it->SetVertical(true);
    EXPECT_EQ(it->GetOccurenceBottom(), 10 + it->Height());
    EXPECT_EQ(it->GetOccurenceRight(), 45);
}

// The child becomes fixed as a side effect of GetParentIteration, so Fixed has to be checked
// before that call as well as after it. Swapping the lines would hide the change.
TEST(TRGIteration, AFixedParentMakesItsChildFixedAndGivesItsSlotCount)
{
    SlotForm f;
    TRGIteration *parent = f.fixedIteration(false, 45, 300, 200, false);
    TRGIteration *child = f.addIteration("I2", QStringLiteral("INTERNE"), parent);
    // A free value, accepted while the child is not fixed; once it is, the figure read and written
    // comes from the slots per page.
    child->SetMaxOccurrences(9);
    EXPECT_FALSE(child->Fixed());
    EXPECT_EQ(child->GetParentIteration(), parent);
    EXPECT_TRUE(child->Fixed()) << "asking for the parent fixes the child";

    // MaxOccurrences reads as the slot count, and is written so.
    child->SetOccurrenceSize(child->Height());
    EXPECT_EQ(child->GetMaxOccurrences(), std::uint32_t(child->GetMaxOccurrencesPerPage()));
    const QStringList lines = propertyLines(text(written(*f.form)), QStringLiteral("I2"));
    EXPECT_TRUE(lines.contains(QStringLiteral("MaxOccurrences = %1").arg(child->GetMaxOccurrencesPerPage())))
        << lines.join(QLatin1Char('\n')).toStdString();
    // The routine starts its search at the control it is given, so an iteration yields itself,
    // unlike the method, which gives the enclosing one. Outside any iteration the result is null.
    EXPECT_EQ(rgGetParentIteration(parent), parent);
    EXPECT_EQ(rgGetParentIteration(f.form.get()), nullptr);
}

// ApplicationName is derived: it gives the alias when one is set and the iteration name otherwise.
// It is therefore not written itself, and neither is the slot count per page.
TEST(TRGIteration, TheStreamHoldsTheIterationNameAndReadsLegacyEntries)
{
    SlotForm f;
    TRGIteration *it = f.addIteration("I1", QStringLiteral("LIGNES"));
    it->SetDescription(QStringLiteral("Lignes de facture"));
    EXPECT_EQ(it->ApplicationName(), QStringLiteral("LIGNES"));
    // Kept as a modifiable string because the legacy entries are spliced into it further down.
    QString streamText = text(written(*f.form));
    const QStringList lines = propertyLines(streamText, QStringLiteral("I1"));
    EXPECT_TRUE(lines.contains(QStringLiteral("IterationName = 'LIGNES'"))) << lines.join(QLatin1Char('\n')).toStdString();
    const QString joined = lines.join(QLatin1Char('\n'));
    EXPECT_FALSE(joined.contains(QLatin1String("IterationAlias")));
    EXPECT_FALSE(joined.contains(QLatin1String("ApplicationName")));
    EXPECT_FALSE(joined.contains(QLatin1String("MaxOccurrencesPerPage")));

    // An older stream: HeightFixed and OccurrenceHeight.
    streamText.replace(QStringLiteral("IterationName = 'LIGNES'"),
                       QStringLiteral("IterationName = 'LIGNES'\n    HeightFixed = True\n    OccurrenceHeight = 20"));
    // The edited text goes back through the binary form to be read as a new component tree,
    // separate from the form that wrote it.
    std::unique_ptr<TComponent> root = read(binary(streamText));
    auto *readIt = dynamic_cast<TRGIteration *>(root->FindComponent(QStringLiteral("I1")));
    ASSERT_NE(readIt, nullptr);
    // HeightFixed arrives as Fixed and OccurrenceHeight as OccurrenceSize. Writing the tree again
    // gives the current name only, so an old stream is converted by one load and save.
    EXPECT_TRUE(readIt->Fixed());
    EXPECT_EQ(readIt->OccurrenceSize(), 20);
    EXPECT_EQ(readIt->ApplicationName(), QStringLiteral("LIGNES"));
    EXPECT_EQ(readIt->Description(), QStringLiteral("Lignes de facture"));
    const QString again = text(written(*root));
    EXPECT_TRUE(again.contains(QStringLiteral("Fixed = True")));
    EXPECT_FALSE(again.contains(QStringLiteral("HeightFixed")));

    // Back on the first form, not the tree just read: the alias takes over as the application name
    // and, now that it is set, appears in the stream.
    it->SetIterationAlias(QStringLiteral("LIG"));
    EXPECT_EQ(it->ApplicationName(), QStringLiteral("LIG"));
    EXPECT_TRUE(propertyLines(text(written(*f.form)), QStringLiteral("I1")).contains(QStringLiteral("IterationAlias = 'LIG'")));
}

// A form whose report knows two application iterations and four sort fields, all of them belonging
// to LIGNES. The interface is filled before any test sets a name, because iteration and sort field
// names are checked against it. The iteration itself starts without an application name.
struct SortForm : SlotForm
{
    SortForm()
    {
        designing = new ScriptedDesigning(form.get());
        report->SetInterfaceDesigning(designing);
        designing->addIteration(QStringLiteral("LIGNES"));
        designing->addIteration(QStringLiteral("TAXES"));
        for (const char *name : {"CODE", "PRIX", "DATE", "QTE"})
            designing->addField(rgfkSortField, QString::fromLatin1(name), rgdtNone, QStringLiteral("LIGNES"));
        it = add<TRGIteration>("I1");
    }
    ScriptedDesigning *designing;
    TRGIteration *it;
};

// Sort fields are numbered 1 to 3 and filled without gaps; a refused change leaves the earlier
// value in place and raises nothing.
TEST(TRGIteration, SortFieldsAreCheckedAndMoveUpWhenOneIsCleared)
{
    SortForm f;
    // CODE is a known field, so it is refused only because the iteration has no application name
    // yet.
    f.it->SetSortFieldName(1, QStringLiteral("CODE"));
    EXPECT_EQ(f.it->SortFieldName(1), QString()) << "no application iteration yet";
    // Choosing a known application iteration also fills in the description.
    f.it->SetApplicationName(QStringLiteral("LIGNES"));
    ASSERT_EQ(f.it->IterationName(), QStringLiteral("LIGNES"));
    EXPECT_EQ(f.it->Description(), QStringLiteral("Itération LIGNES"));

    f.it->SetSortFieldName(2, QStringLiteral("PRIX"));
    EXPECT_EQ(f.it->SortFieldName(2), QString()) << "sort field 1 comes first";
    f.it->SetSortFieldName(1, QStringLiteral("CODE"));
    f.it->SetSortFieldName(2, QStringLiteral("PRIX"));
    f.it->SetSortFieldName(3, QStringLiteral("DATE"));
    f.it->SetSortFieldName(3, QStringLiteral("INCONNU"));
    EXPECT_EQ(f.it->SortFieldName(3), QStringLiteral("DATE")) << "a field the interface does not know is ignored";
    f.it->SetSortFieldKind(2, rgsfkDescending);
    // Numbers 0 and 4 lie outside the range and have no effect. QTE is known to the interface, so
    // only its number keeps it out, and the count of references stays at 3.
    f.it->SetSortFieldKind(0, rgsfkDescending);
    f.it->SetSortFieldName(4, QStringLiteral("QTE"));
    EXPECT_EQ(f.it->CountReferences(), 3);

    // Each kind moves along with its name: PRIX goes from 2 to 1 and stays descending, DATE goes
    // from 3 to 2 and stays ascending, and field 3 is left empty and out of the stream.
    f.it->SetSortFieldName(1, QString());
    EXPECT_EQ(f.it->SortFieldName(1), QStringLiteral("PRIX"));
    EXPECT_EQ(f.it->SortFieldKind(1), rgsfkDescending);
    EXPECT_EQ(f.it->SortFieldName(2), QStringLiteral("DATE"));
    EXPECT_EQ(f.it->SortFieldKind(2), rgsfkAscending);
    EXPECT_EQ(f.it->SortFieldName(3), QString());
    EXPECT_EQ(f.it->CountReferences(), 2);

    const QStringList lines = propertyLines(text(written(*f.form)), QStringLiteral("I1"));
    EXPECT_TRUE(lines.contains(QStringLiteral("SortField1Kind = rgsfkDescending")));
    EXPECT_TRUE(lines.contains(QStringLiteral("SortField2Name = 'DATE'")));
    EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(QLatin1String("SortField3")));

    // Another application iteration empties the sort fields.
    f.it->SetApplicationName(QStringLiteral("TAXES"));
    EXPECT_EQ(f.it->SortFieldName(1), QString());
    EXPECT_EQ(f.it->CountReferences(), 0);
    f.it->SetApplicationName(QStringLiteral("INCONNUE"));
    EXPECT_EQ(f.it->ApplicationName(), QStringLiteral("TAXES")) << "an unknown iteration changes nothing";
    // An empty name is not treated as an unknown one: it clears the application name and the
    // description with it.
    f.it->SetApplicationName(QString());
    EXPECT_EQ(f.it->ApplicationName(), QString());
    EXPECT_EQ(f.it->Description(), QString());
}

TEST(TRGIteration, AnIterationHoldingIterationsKeepsItsApplicationName)
{
    SortForm f;
    f.it->SetApplicationName(QStringLiteral("LIGNES"));
    // The inner iteration sits inside a condition, not directly in the outer one, so the search
    // for nested iterations has to go below the direct children.
    auto *band = f.add<TRGCondition>("C1", f.it);
    f.add<TRGIteration>("I2", band);
    f.it->SetApplicationName(QStringLiteral("TAXES"));
    EXPECT_EQ(f.it->ApplicationName(), QStringLiteral("LIGNES"));
}

TEST(TRGIteration, SortFieldsFollowARenamedField)
{
    SortForm f;
    f.it->SetApplicationName(QStringLiteral("LIGNES"));
    f.it->SetSortFieldName(1, QStringLiteral("CODE"));
    auto *oldField = f.addField<TRGIterateField>("Code1", QStringLiteral("CODE"), rgdtAlphanumeric, f.it);
    auto *newField = f.addField<TRGIterateField>("Code2", QStringLiteral("REF"), rgdtAlphanumeric, f.it);
    // A null replacement is refused and the reference to CODE survives, which is why the next call
    // can still find it and succeed.
    EXPECT_FALSE(f.it->ReplaceReference(oldField, nullptr, 1));
    EXPECT_TRUE(f.it->ReplaceReference(oldField, newField, 1));
    // The name comes from the new field itself; REF is not among the sort fields that SortForm
    // registers.
    EXPECT_EQ(f.it->SortFieldName(1), QStringLiteral("REF"));
}

TEST(TRGIteration, ComparisonAssignmentAndOccurrenceCurrency)
{
    SlotForm f;
    TRGIteration *it = f.fixedIteration(false, 45, 300, 200, false);
    auto *condition = f.add<TRGCondition>("C1");
    // Published properties can only be compared between iterations; another kind of control raises
    // an error instead of counting as unequal.
    EXPECT_THROW(it->IsEqualPublishedProperties(condition), ERGReportError);
    auto *copy = f.add<TRGIteration>("I2");
    // The target starts neither fixed nor sized, so the fixed state, the slot size of 45 and the
    // application name must all come from the source.
    copy->Assign(it);
    EXPECT_TRUE(copy->Fixed());
    EXPECT_EQ(copy->OccurrenceSize(), 45);
    EXPECT_EQ(copy->ApplicationName(), QStringLiteral("LIGNES"));

    EXPECT_EQ(it->GetOccurrenceCurrency(), rgrcNone);
    // Two currencies are set in turn so that a previous one exists: National is read normally, and
    // Euro once previous values are asked for.
    it->SetOccurrenceCurrency(rgrcEuro);
    it->SetOccurrenceCurrency(rgrcNational);
    EXPECT_EQ(it->GetOccurrenceCurrency(), rgrcNational);
    it->SetPreviousValues(true);
    EXPECT_EQ(it->GetOccurrenceCurrency(), rgrcEuro);
    // Previous values are still on here, so reading None shows that setting None does not leave
    // National behind as the previous currency.
    it->SetOccurrenceCurrency(rgrcNone);
    EXPECT_EQ(it->GetOccurrenceCurrency(), rgrcNone);
}

} // namespace
