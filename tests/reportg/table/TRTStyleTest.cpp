// Table styles: what a style copies into a builder and its descriptors,
// what it leaves because the user set it by hand, and the style-tracking
// flags that record those values (never while loading or taking a style).
#include "BuilderFixtures.h"
#include "TableBuildFixture.h"

#include "reportg/table/RTExceptions.h"
#include "reportg/table/TRTSerialBuilder.h"
#include "reportg/table/TRTStyle.h"
#include "platform/component/ClassRegistry.h"
#include "platform/component/Reader.h"
#include "platform/component/Writer.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TMemoryStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace styletest {

using rtbuild::componentsOf;
using rtbuild::controlsIn;
using rttest::BuilderHost;
using rttest::ScriptedWarnings;

// A style whose every value differs from a builder's own.
void fillStyle(TRTStyle &style, const char *titleFont, TColor titleBand, TColor foot)
{
    // Callers choose only the title font, title band and foot colour, so two styles can be told
    // apart by those three. The rest is the same in each filled style, and the tests below expect
    // these literals: Tahoma 9 for the foot, Times New Roman 8 for data.
    style.TitleFont()->SetName(QString::fromUtf8(titleFont));
    style.TitleFont()->SetSize(12);
    style.TitleFont()->SetStyle(FontStyleBit(fsItalic));
    style.TableFootFont()->SetName(QStringLiteral("Tahoma"));
    style.TableFootFont()->SetSize(9);
    const char *groupFonts[] = {"Courier New", "Georgia", "Impact"};
    // Levels count from 1 and the array from 0: level 1 takes groupFonts[0], "Courier New", at
    // size 9 + 1 = 10, level 3 takes "Impact" at 12. Level 3 also serves every deeper level, so
    // three rounds fill all group fonts.
    for (int level = 1; level <= 3; ++level) {
        style.GroupFont(level)->SetName(QString::fromUtf8(groupFonts[level - 1]));
        style.GroupFont(level)->SetSize(9 + level);
        style.GroupFont(level)->SetStyle(FontStyleBit(fsUnderline));
    }
    style.DataFont()->SetName(QStringLiteral("Times New Roman"));
    style.DataFont()->SetSize(8);
    style.SetTitleBandColor(titleBand);
    style.SetTableFootColor(foot);
    style.SetGroupColor(clSilver);
    // Both flags go on because the by-hand cases switch them off on the builder: a true found
    // there after ApplyTo came from the style.
    style.SetGrayedLines(true);
    style.SetUserColor(true);
}

// Each test gets one builder with a column, a high group breaking on that column, and a filled
// style not yet applied. Tracking flags are left as joining made them, so a test that depends on
// them first calls SetStyleUsed(stCompleted).
struct StyleTest : ::testing::Test
{
    StyleTest()
    {
        code = host.addColumn(QStringLiteral("CODE"), 10);
        high = host.addGroup(rtgtHighGroup, code, QStringLiteral("Code"));
        style = new TRTStyle(host.host.get());
        fillStyle(*style, "Verdana", clAqua, clLime);
    }

    // The host comes first because the constructor builds the others through it. The pointers
    // below it do not own what they point to, and nothing here deletes them.
    BuilderHost host;
    TRTBuilderTableData *code = nullptr;
    TRTBuilderGroup *high = nullptr;
    TRTStyle *style = nullptr;
};

TEST_F(StyleTest, StartsAsTheResourcesSay)
{
    const TRTStyle fresh(nullptr);
    for (const TFont *font : {fresh.TitleFont(), fresh.TableFootFont(), fresh.GroupFont(1), fresh.GroupFont(2),
                              fresh.GroupFont(3), fresh.GroupFont(7), fresh.DataFont()}) {
        EXPECT_EQ(font->Name(), QStringLiteral("Arial"));
        EXPECT_EQ(font->Charset(), DEFAULT_CHARSET);
        EXPECT_EQ(font->Size(), -1);
    }
    // Compares addresses, not settings: the loop above already showed that the two fonts look
    // alike, which separate objects could do as well.
    EXPECT_EQ(fresh.GroupFont(7), fresh.GroupFont(3)) << "level 3 and deeper share one font";
    for (TColor color : {fresh.TitleBandColor(), fresh.TableFootColor(), fresh.GroupColor()})
        EXPECT_EQ(color, clWhite);
    EXPECT_FALSE(fresh.GrayedLines() || fresh.UserColor() || fresh.Applying());
}

// Each value a style gives, set by hand first (kept) or not (taken).
TEST_F(StyleTest, ApplyToLeavesWhatWasSetByHand)
{
    struct Case
    {
        const char *value;
        // The host and its parts come in as parameters because every run builds new ones; a lambda
        // that captured them could not be listed ahead of the loop.
        std::function<void(BuilderHost &, TRTBuilderTableData &, TRTBuilderGroup &)> setByHand;
        std::function<bool(BuilderHost &, TRTBuilderTableData &, TRTBuilderGroup &)> taken;
    };
    using H = BuilderHost;
    using C = TRTBuilderTableData;
    using G = TRTBuilderGroup;
    // Each row pairs a hand-set value that differs from the style's with a test for the style's
    // own value, so taken cannot be true by coincidence after setByHand.
    const Case cases[] = {
        {"HightTableColor", [](H &h, C &, G &) { h.builder->SetHightTableColor(clRed); },
         [](H &h, C &, G &) { return h.builder->HightTableColor() == clAqua; }},
        {"LowTableColor", [](H &h, C &, G &) { h.builder->SetLowTableColor(clRed); },
         [](H &h, C &, G &) { return h.builder->LowTableColor() == clLime; }},
        // The builder's Font stands for its foot font.
        {"LowTableFont", [](H &h, C &, G &) { h.builder->Font()->SetName(QStringLiteral("Arial Black")); },
         [](H &h, C &, G &) {
             return h.builder->LowTableFont()->Name() == QStringLiteral("Tahoma") && h.builder->LowTableFont()->Size() == 9;
         }},
        {"GrayedLines", [](H &h, C &, G &) { h.builder->SetGrayedLines(false); },
         [](H &h, C &, G &) { return h.builder->GrayedLines(); }},
        {"UserColor", [](H &h, C &, G &) { h.builder->SetUserColor(false); },
         [](H &h, C &, G &) { return h.builder->UserColor(); }},
        {"column TitleFont", [](H &, C &c, G &) { c.TitleFont()->SetSize(20); },
         [](H &, C &c, G &) { return c.TitleFont()->Name() == QStringLiteral("Verdana") && c.TitleFont()->Size() == 12; }},
        {"column Font", [](H &, C &c, G &) { c.Font()->SetSize(20); },
         [](H &, C &c, G &) {
             return c.Font()->Name() == QStringLiteral("Times New Roman") && c.Font()->Size() == 8;
         }},
        {"GroupColor", [](H &, C &, G &g) { g.SetGroupColor(clRed); },
         [](H &, C &, G &g) { return g.GroupColor() == clSilver; }},
        {"group Font", [](H &, C &, G &g) { g.Font()->SetSize(20); },
         [](H &, C &, G &g) { return g.Font()->Name() == QStringLiteral("Courier New") && g.Font()->Size() == 10; }},
    };
    for (const Case &c : cases) {
        // Nine values, each left and then set by hand, give eighteen runs. Each has a host of its
        // own, so no mark or applied value passes from one run to the next.
        for (const bool byHand : {false, true}) {
            SCOPED_TRACE(std::string(c.value) + (byHand ? " set by hand" : " left"));
            BuilderHost h;
            TRTBuilderTableData *column = h.addColumn(QStringLiteral("CODE"), 10);
            TRTBuilderGroup *group = h.addGroup(rtgtHighGroup, column, QStringLiteral("Code"));
            // What joining did is not the user's.
            h.builder->SetStyleUsed(stCompleted);
            // stCompleted clears the Modified marks, and this has to happen before setByHand: done
            // afterwards, it would wipe the very mark that makes ApplyTo keep the value.
            column->SetStyleUsed(stCompleted);
            group->SetStyleUsed(stCompleted);
            if (byHand)
                c.setByHand(h, *column, *group);
            // Declared after h, this local style is destroyed before the host that was given to it
            // as owner.
            TRTStyle other(h.host.get());
            fillStyle(other, "Verdana", clAqua, clLime);
            other.ApplyTo(h.builder);
            // The style's value must be there when the user left it alone and absent when it was
            // set by hand, hence the negation.
            EXPECT_EQ(c.taken(h, *column, *group), !byHand);
        }
    }
}

TEST_F(StyleTest, GroupsTakeTheirLevelsFontHighInOrderLowInReverse)
{
    // High and low groups join in turn to show that levels are counted within each type: high2 is
    // the third group to join but still level 2 of the high ones.
    TRTBuilderGroup *low1 = host.addGroup(rtgtLowGroup, code, QStringLiteral("Bas 1"));
    TRTBuilderGroup *high2 = host.addGroup(rtgtHighGroup, code, QStringLiteral("Haut 2"));
    TRTBuilderGroup *low2 = host.addGroup(rtgtLowGroup, code, QStringLiteral("Bas 2"));
    TRTBuilderGroup *high3 = host.addGroup(rtgtHighGroup, code, QStringLiteral("Haut 3"));
    TRTBuilderGroup *high4 = host.addGroup(rtgtHighGroup, code, QStringLiteral("Haut 4"));
    // A bold caption font the user did not choose: the style adds its own.
    high->Font()->SetStyle(FontStyleBit(fsBold));
    // Changing the font just above marked it as set by hand; without this reset the style would
    // leave it alone and the underline would never arrive.
    high->SetStyleUsed(stCompleted);
    style->ApplyTo(host.builder);

    const struct
    {
        TRTBuilderGroup *group;
        const char *font;
    } expected[] = {
        {high, "Courier New"}, {high2, "Georgia"}, {high3, "Impact"}, {high4, "Impact"},
        // Low groups count from the last.
        {low2, "Courier New"}, {low1, "Georgia"},
    };
    // Of four high groups the fourth falls back on level 3, "Impact". Of two low groups the last,
    // low2, is level 1 and low1 is level 2.
    for (const auto &e : expected) {
        SCOPED_TRACE(e.group->Caption().toStdString());
        EXPECT_EQ(e.group->Font()->Name(), QString::fromUtf8(e.font));
        EXPECT_EQ(e.group->GroupColor(), clSilver);
        EXPECT_TRUE(e.group->Font()->Style() & FontStyleBit(fsUnderline));
    }
    // The style's bits are added to those already there: bold stays, underline joins it. The exact
    // comparison also rules out any further bit.
    EXPECT_EQ(high->Font()->Style(), FontStyleBit(fsBold) | FontStyleBit(fsUnderline));
}

TEST_F(StyleTest, NothingIsTrackedWhileTheStyleApplies)
{
    // The cast is needed because a braced list in a range-for must hold elements of one type, and
    // a bare nullptr has another.
    for (TRTStyle *s : {style, static_cast<TRTStyle *>(nullptr)}) {
        // Once with the builder's own style, once with one it does not hold
        // (a chain's).
        host.builder->SetStyle(s);
        // Clears whatever joining, SetStyle or the previous pass may have marked, so a mark seen
        // after ApplyTo can only come from applying.
        host.builder->SetStyleUsed(stCompleted);
        code->SetStyleUsed(stCompleted);
        high->SetStyleUsed(stCompleted);
        // The first pass leaves the style's values in place; emptying the title font's style gives
        // the second pass a real change to make. This edit marks the font itself, so the column is
        // reset once more before ApplyTo.
        code->TitleFont()->SetStyle(0);
        code->SetStyleUsed(stCompleted);
        style->ApplyTo(host.builder);
        EXPECT_EQ(host.builder->StyleUsed(), stCompleted);
        EXPECT_FALSE(host.builder->ModifiedHighTableColor() || host.builder->ModifiedLowTableColor()
                     || host.builder->ModifiedGrayedLines() || host.builder->ModifiedUserColor()
                     || host.builder->ModifiedFont());
        EXPECT_EQ(code->StyleUsed(), stCompleted);
        EXPECT_FALSE(code->ModifiedFont() || code->ModifiedTitleFont());
        EXPECT_EQ(high->StyleUsed(), stCompleted);
        EXPECT_FALSE(high->ModifiedFont() || high->ModifiedColor());
        // The flags would also stay clear if ApplyTo did nothing, so an applied value is checked
        // too.
        EXPECT_EQ(host.builder->HightTableColor(), clAqua) << "the style's values did arrive";
    }
}

TEST_F(StyleTest, ApplyingEndsWhenTheBuilderRaises)
{
    bool applyingMeanwhile = false;
    // The handler runs when the style writes the column's data font, which is in the middle of
    // ApplyTo. It notes the Applying state there, then throws, so the call is left by exception
    // and not by its normal end.
    code->Font()->OnChange = [&](TGraphicsObject *) {
        applyingMeanwhile = style->Applying();
        throw EConvertError(QStringLiteral("refusé"));
    };
    EXPECT_THROW(style->ApplyTo(host.builder), EConvertError);
    EXPECT_TRUE(applyingMeanwhile);
    // Both states must end while the exception unwinds. If either stayed on, later edits would
    // pass for the style's and go unmarked, which is what the colour set by hand below checks.
    EXPECT_FALSE(style->Applying());
    EXPECT_FALSE(host.builder->TakingStyle());
    // Set by hand afterwards counts again.
    host.builder->SetHightTableColor(clRed);
    EXPECT_TRUE(host.builder->ModifiedHighTableColor());

    // A null builder is refused with an exception, not quietly ignored.
    EXPECT_THROW(style->ApplyTo(nullptr), EAssertionFailed);
}

// The builder's own Style at its Execute; a chain's for the tables that
// have none, which keep their own.
TEST(TRTStyleBuild, TablesBuildWithTheirStyleOrTheChains)
{
    rtbuild::TableBuildSetup setup;
    ScriptedWarnings ui;
    TMemoryStream stream;
    {
        // The block ends the writer's life before the stream is handed to the serial builder.
        TWriter writer(stream);
        writer.WriteRootComponent(setup.templ.get());
    }
    auto *serial = new TRTSerialBuilder(setup.owner.get());
    auto *chainStyle = new TRTStyle(setup.owner.get());
    fillStyle(*chainStyle, "Verdana", clAqua, clLime);
    auto *ownStyle = new TRTStyle(setup.owner.get());
    fillStyle(*ownStyle, "Georgia", clFuchsia, clTeal);
    // fillStyle turned both flags on. They go off in both styles because the fills compared below
    // are to be just two a table, band and foot.
    ownStyle->SetGrayedLines(false);
    ownStyle->SetUserColor(false);
    chainStyle->SetGrayedLines(false);
    chainStyle->SetUserColor(false);
    // The chain's style is held by the serial builder alone. The first table is given none and so
    // falls back on it; the second gets ownStyle.
    serial->SetStyle(chainStyle);

    setup.builder->SetNoUserMessageOnColumWidthOver(true);
    setup.column("CODE", "Code", 10);
    // The order of joining is the order of building: this table comes first in the report, the
    // second below it, and the expected colours and fonts follow that order.
    setup.builder->SetSerialBuilder(serial);
    auto *second = new TRTBuilderTable(setup.owner.get());
    second->SetNoUserMessageOnColumWidthOver(true);
    auto *column = new TRTBuilderTableData(setup.owner.get());
    column->SetFieldName(QStringLiteral("QTE"));
    column->SetTitle(QStringLiteral("Quantité"));
    column->SetParentBuilder(second);
    column->SetVisible(true);
    second->SetStyle(ownStyle);
    second->SetSerialBuilder(serial);

    // One stream serves both ways: Execute takes the template from it and leaves the finished
    // report in it, so it is rewound before being read back.
    serial->SetStream(&stream);
    serial->Execute();
    // The chain's style is only lent for the build: the table that had none has none again
    // afterwards.
    EXPECT_EQ(setup.builder->Style(), nullptr);
    EXPECT_EQ(second->Style(), ownStyle);

    stream.SetPosition(0);
    THeadlessForm form(nullptr);
    TReader(stream).ReadRootComponent(&form);
    // Title band, then table foot, for each table in turn.
    std::vector<TColor> fills;
    for (const TRGShape *shape : componentsOf<TRGShape>(form))
        fills.push_back(shape->Brush()->Color());
    // Aqua and lime are the chain's band and foot, fuchsia and teal the second table's own.
    EXPECT_EQ(fills, (std::vector<TColor>{clAqua, clLime, clFuchsia, clTeal}));

    std::vector<TRGIteration *> iterations = componentsOf<TRGIteration>(form);
    ASSERT_EQ(iterations.size(), 2u);
    // Sorted by position so that index 0 is the upper table, whatever order the components were
    // read in; titleFonts relies on it.
    std::sort(iterations.begin(), iterations.end(),
              [](const TRGIteration *a, const TRGIteration *b) { return a->Top() < b->Top(); });
    const char *titleFonts[] = {"Verdana", "Georgia"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TRGGroup *header = controlsIn<TRGGroup>(*iterations[i]).at(0);
        const std::vector<TRGField *> titles = controlsIn<TRGField>(*header);
        // One column a table means one title. The assertion stops the test before titles[0] could
        // be read from an empty list.
        ASSERT_EQ(titles.size(), 1u);
        EXPECT_EQ(titles[0]->Font()->Name(), QString::fromUtf8(titleFonts[i]));
        EXPECT_TRUE(titles[0]->Font()->Style() & FontStyleBit(fsItalic));
        // controlsIn looks at direct children only, so the title inside the header group is not
        // counted and the single data field remains.
        const std::vector<TRGField *> values = controlsIn<TRGField>(*iterations[i]);
        ASSERT_EQ(values.size(), 1u);
        EXPECT_EQ(values[0]->Font()->Name(), QStringLiteral("Times New Roman"));
    }
}

// --- style tracking -------------------------------------------------------

TEST(StyleTracking, BuilderValuesSetByHandAreMarked)
{
    BuilderHost host;
    TRTBuilderTable *b = host.builder;
    // The steps run in order on the same builder, so their marks add up; the list must name every
    // value tracked for the last step to reach stNone.
    const struct
    {
        const char *what;
        std::function<void()> set;
        std::function<bool()> marked;
    } steps[] = {
        {"HightTableColor", [b] { b->SetHightTableColor(clRed); }, [b] { return b->ModifiedHighTableColor(); }},
        {"LowTableColor", [b] { b->SetLowTableColor(clRed); }, [b] { return b->ModifiedLowTableColor(); }},
        {"GrayedLines", [b] { b->SetGrayedLines(true); }, [b] { return b->ModifiedGrayedLines(); }},
        {"UserColor", [b] { b->SetUserColor(true); }, [b] { return b->ModifiedUserColor(); }},
        {"Font", [b] { b->Font()->SetSize(14); }, [b] { return b->ModifiedFont(); }},
    };
    EXPECT_EQ(b->StyleUsed(), stCompleted);
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].what);
        // Checked just before its own step, this shows that none of the earlier setters marked
        // this value.
        EXPECT_FALSE(steps[i].marked());
        steps[i].set();
        EXPECT_TRUE(steps[i].marked());
        // With five steps, i from 0 to 3 leaves something unmarked and gives stPartial; at i = 4
        // the test 5 < 5 fails and stNone is expected.
        EXPECT_EQ(b->StyleUsed(), i + 1 < std::size(steps) ? stPartial : stNone);
    }

    // Through the setter too, which copies into the font.
    BuilderHost other;
    TFont bigger;
    bigger.SetSize(20);
    other.builder->SetFont(&bigger);
    EXPECT_TRUE(other.builder->ModifiedFont());
    EXPECT_EQ(other.builder->StyleUsed(), stPartial);
}

TEST(StyleTracking, DescriptorFontsAndColourSetByHandAreMarked)
{
    BuilderHost host;
    TRTBuilderTableData *column = host.addColumn(QStringLiteral("CODE"), 10);
    TFont bigger;
    bigger.SetSize(20);
    column->SetFont(&bigger);
    // A column tracks two fonts: one marked gives stPartial, both give stNone. The group below
    // behaves the same with its colour and its font.
    EXPECT_TRUE(column->ModifiedFont());
    EXPECT_FALSE(column->ModifiedTitleFont());
    EXPECT_EQ(column->StyleUsed(), stPartial);
    column->TitleFont()->SetName(QStringLiteral("Verdana"));
    EXPECT_TRUE(column->ModifiedTitleFont());
    EXPECT_EQ(column->StyleUsed(), stNone);

    TRTBuilderGroup *group = host.addGroup(rtgtHighGroup, column, QStringLiteral("Code"));
    group->SetGroupColor(clAqua);
    EXPECT_TRUE(group->ModifiedColor());
    EXPECT_FALSE(group->ModifiedFont());
    EXPECT_EQ(group->StyleUsed(), stPartial);
    group->SetFont(&bigger);
    EXPECT_TRUE(group->ModifiedFont());
    EXPECT_EQ(group->StyleUsed(), stNone);
}

TEST(StyleTracking, NothingIsMarkedWhileAStreamLoads)
{
    // The reader creates components from the class names in the stream, so these classes have to
    // be registered before it runs.
    RegisterClasses({TRTBuilderTable::StaticClass(), TRTBuilderTableData::StaticClass(),
                     TRTBuilderGroup::StaticClass()});
    BuilderHost host;
    TRTBuilderTableData *column = host.addColumn(QStringLiteral("CODE"), 10);
    TRTBuilderGroup *group = host.addGroup(rtgtHighGroup, column, QStringLiteral("Code"));
    // Values are changed from their defaults so that they are written and then really set again on
    // the copy during loading.
    host.builder->SetHightTableColor(clAqua);
    host.builder->SetLowTableColor(clLime);
    host.builder->SetGrayedLines(true);
    host.builder->Font()->SetSize(14);
    column->Font()->SetSize(14);
    column->TitleFont()->SetName(QStringLiteral("Verdana"));
    group->SetGroupColor(clSilver);
    group->Font()->SetSize(14);
    // Values that are not the user's any more: nothing of them is written.
    host.builder->SetStyleUsed(stCompleted);
    column->SetStyleUsed(stCompleted);
    group->SetStyleUsed(stCompleted);

    TMemoryStream stream;
    TWriter(stream).WriteRootComponent(host.host.get());
    THeadlessForm copy(nullptr);
    stream.SetPosition(0);
    TReader(stream).ReadRootComponent(&copy);
    auto *builder = dynamic_cast<TRTBuilderTable *>(copy.FindComponent(QStringLiteral("RTBuilderTable")));
    ASSERT_NE(builder, nullptr);
    // These assertions come before the flag checks because a builder that read nothing would have
    // clear flags as well.
    ASSERT_EQ(builder->HightTableColor(), clAqua) << "the values were read";
    ASSERT_EQ(builder->ColumnCount(), 1);
    ASSERT_EQ(builder->GroupCount(), 1);
    EXPECT_EQ(builder->Column(0)->Font()->Size(), 14);
    EXPECT_EQ(builder->StyleUsed(), stCompleted);
    EXPECT_FALSE(builder->ModifiedHighTableColor() || builder->ModifiedLowTableColor()
                 || builder->ModifiedGrayedLines() || builder->ModifiedFont());
    EXPECT_EQ(builder->Column(0)->StyleUsed(), stCompleted);
    EXPECT_FALSE(builder->Column(0)->ModifiedFont() || builder->Column(0)->ModifiedTitleFont());
    EXPECT_EQ(builder->Group(0)->StyleUsed(), stCompleted);
    EXPECT_FALSE(builder->Group(0)->ModifiedFont() || builder->Group(0)->ModifiedColor());
}

TEST(StyleTracking, AChangeFromAnUnknownFontIsShown)
{
    BuilderHost host;
    // Collects the warnings raised below so that their text can be compared.
    ScriptedWarnings ui;
    TRTBuilderTableData *column = host.addColumn(QStringLiteral("CODE"), 10);
    TRTBuilderGroup *group = host.addGroup(rtgtHighGroup, column, QStringLiteral("Code"));
    TFont stranger;
    // The builder is handed its own foot font, yet this counts as unknown: hand edits are tracked
    // through Font(), not through LowTableFont().
    host.builder->FontChanged(host.builder->LowTableFont());
    column->FontChanged(&stranger);
    group->FontChanged(&stranger);
    // Three calls, three identical messages: the list constructor repeats the text three times.
    // The status checks that follow show that an unknown font marks nothing.
    EXPECT_EQ(ui.messages, QStringList(3, QStringLiteral("Utilisation d'une Font inconnue")));
    EXPECT_EQ(host.builder->StyleUsed(), stCompleted);
    EXPECT_EQ(column->StyleUsed(), stCompleted);
    EXPECT_EQ(group->StyleUsed(), stCompleted);
}

} // namespace styletest
