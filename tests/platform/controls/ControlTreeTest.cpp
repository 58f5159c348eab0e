// Parents and children of the headless controls: z-order, alignment,
// fonts and hints that follow the parent, repaint requests, destruction.
#include "ControlTestTree.h"
#include "platform/controls/TGraphicControl.h"
#include "platform/controls/THeadlessForm.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

using controltest::childNames;
using controltest::make;

namespace {

// Each test builds a small tree under its own THeadlessForm on the stack, so tests share no state.
// Controls made by make belong to the form but sit in a parent chosen separately, which lets a
// test delete a control early or leave it to the form. The alignment table runs through one
// parameterised test: it creates the same three bands, applies the case's arrange step and
// compares the resulting bounds. The remaining tests change a property on the form or a control
// and read back what its relatives, or its repaint handler, see.
TEST(ControlTree, GraphicControlsStayBehindWindowedOnes)
{
    THeadlessForm form(nullptr);
    make<TWinControl>(form, &form, "W1");
    make<TGraphicControl>(form, &form, "G1");
    make<TWinControl>(form, &form, "W2");
    auto *g2 = make<TGraphicControl>(form, &form, "G2");
    EXPECT_EQ(childNames(form), (QStringList{"G1", "G2", "W1", "W2"}));

    // Index 0 is the rearmost control. From G1, G2, W1, W2, this call makes G2 first, and bringing
    // W1 to the front then puts it last, after W2.
    g2->SendToBack();
    static_cast<TControl *>(form.FindComponent(QStringLiteral("W1")))->BringToFront();
    EXPECT_EQ(childNames(form), (QStringList{"G2", "G1", "W2", "W1"}));
    g2->BringToFront(); // to the front of the graphic ones only
    EXPECT_EQ(childNames(form), (QStringList{"G1", "G2", "W2", "W1"}));
}

TEST(ControlTree, AParentCannotBeItselfOrInsideItself)
{
    THeadlessForm form(nullptr);
    auto *outer = make<TWinControl>(form, &form, "Outer");
    auto *inner = make<TWinControl>(form, outer, "Inner");
    // Both calls must throw before anything is relinked; the two checks below would fail if outer
    // had already left the form or inner had left outer.
    EXPECT_THROW(outer->SetParent(outer), EInvalidOperation);
    EXPECT_THROW(outer->SetParent(inner), EInvalidOperation);
    EXPECT_EQ(outer->Parent(), &form);
    EXPECT_EQ(childNames(*outer), QStringList{"Inner"});
}

TEST(ControlTree, ChildrenFreedInEitherOrderLeaveNothingBehind)
{
    THeadlessForm form(nullptr);
    auto *panel = make<TWinControl>(form, &form, "Panel");
    auto *label = make<TGraphicControl>(form, panel, "Label");
    make<TGraphicControl>(form, panel, "Other");
    // The label has to leave two lists, its parent's Controls and its owner's Components. The
    // second is only proved by the zero ComponentCount further down.
    delete label; // child first
    EXPECT_EQ(childNames(*panel), QStringList{"Other"});
    delete panel; // a windowed control frees the children still in it
    EXPECT_EQ(form.ControlCount(), 0);
    // Other was owned by the form although it sat in the panel, so its destruction must also take
    // it off the form's list, or the form would delete it a second time.
    EXPECT_EQ(form.ComponentCount(), 0);
    // The form frees the rest when it goes (AddressSanitizer checks it).
    auto *box = make<TWinControl>(form, &form, "Box");
    make<TGraphicControl>(form, box, "Inside");
}

// One row of the alignment table. The name also becomes the test's name, so it has to be unique
// and made of letters and digits.
struct AlignCase
{
    const char *name;
    // Runs once the three bands are already aligned, so a case describes only the change it makes.
    std::function<void(THeadlessForm &)> arrange;
    // Name, top, width and height of each aligned control, in order.
    QList<std::tuple<QString, int, int, int>> bounds;
};

class ControlAlignment : public ::testing::TestWithParam<AlignCase>
{
};

TEST_P(ControlAlignment, PlacesTopAndBottomBands)
{
    THeadlessForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    // The bounds are set before the alignment, so the band's top is known when its place among its
    // neighbours is chosen. Left 5 and width 40 are values no aligned band keeps, which gives the
    // later checks for left 0 and the form's full width something to prove.
    const auto band = [&form](const char *name, TAlign align, int top, int height) {
        auto *control = make<TWinControl>(form, &form, name);
        control->SetBounds(5, top, 40, height);
        control->SetAlign(align);
        return control;
    };
    // With a form 200 high, A takes 0 to 30, B asks for 100 but lands right under A at 30, and Z
    // ends at the bottom edge with top 200 - 25 = 175.
    band("A", alTop, 0, 30);
    band("B", alTop, 100, 20);
    band("Z", alBottom, 150, 25);
    GetParam().arrange(form);
    // Bands a case does not list go unchecked. AlignmentDropped leaves A out because A no longer
    // has an aligned position.
    for (const auto &[name, top, width, height] : GetParam().bounds) {
        const auto *control = static_cast<TControl *>(form.FindComponent(name));
        ASSERT_NE(control, nullptr) << name.toStdString();
        EXPECT_EQ(control->Left(), 0) << name.toStdString();
        EXPECT_EQ(control->Top(), top) << name.toStdString();
        EXPECT_EQ(control->Width(), width) << name.toStdString();
        EXPECT_EQ(control->Height(), height) << name.toStdString();
    }
}

// The expected tops follow from the heights above each band: when A grows to 50, B starts at 50,
// and on a form 300 high Z starts at 300 - 25 = 275.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControlAlignment,
    ::testing::Values(
        AlignCase{"StackedInTheirOrder", [](THeadlessForm &) {},
                  {{"A", 0, 300, 30}, {"B", 30, 300, 20}, {"Z", 175, 300, 25}}},
        // A band moved above another takes its place; ties go to the mover.
        AlignCase{"MovedAboveAnother",
                  [](THeadlessForm &form) { static_cast<TControl *>(form.FindComponent("B"))->SetTop(0); },
                  {{"B", 0, 300, 20}, {"A", 20, 300, 30}}},
        AlignCase{"HeightChangePushesTheNext",
                  [](THeadlessForm &form) { static_cast<TControl *>(form.FindComponent("A"))->SetHeight(50); },
                  {{"A", 0, 300, 50}, {"B", 50, 300, 20}}},
        AlignCase{"FormResized", [](THeadlessForm &form) { form.SetBounds(0, 0, 400, 300); },
                  {{"A", 0, 400, 30}, {"Z", 275, 400, 25}}},
        // A band that stops aligning keeps where it is; the others close up.
        AlignCase{"AlignmentDropped",
                  [](THeadlessForm &form) { static_cast<TControl *>(form.FindComponent("A"))->SetAlign(alNone); },
                  {{"B", 0, 300, 20}}},
        AlignCase{"BandRemoved", [](THeadlessForm &form) { delete form.FindComponent("A"); },
                  {{"B", 0, 300, 20}, {"Z", 175, 300, 25}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ControlAlignment, WaitsForTheEndOfLoading)
{
    THeadlessForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    form.BeginLoading();
    auto *band = make<TWinControl>(form, &form, "Band");
    band->BeginLoading();
    band->SetAlign(alTop);
    // Set after the alignment on purpose: while loading, the band keeps the given bounds, so its
    // top still reads 50 just below.
    band->SetBounds(7, 50, 10, 30);
    EXPECT_EQ(band->Top(), 50);
    band->Loaded();
    form.Loaded();
    EXPECT_EQ(band->Top(), 0);
    EXPECT_EQ(band->Width(), 300);
}

TEST(ControlFont, AChildFollowsItsParentUntilItSetsItsOwn)
{
    THeadlessForm form(nullptr);
    auto *panel = make<TWinControl>(form, &form, "Panel");
    auto *label = make<TGraphicControl>(form, panel, "Label");
    EXPECT_FALSE(form.ParentFont());
    EXPECT_TRUE(label->ParentFont());

    form.Font()->SetName(QStringLiteral("Arial"));
    EXPECT_EQ(panel->Font()->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(label->Font()->Name(), QStringLiteral("Arial"));
    EXPECT_TRUE(label->ParentFont());

    // Writing to the label's own font switches ParentFont off, so the form's next change reaches
    // the panel but stops at the label.
    label->Font()->SetHeight(-16);
    EXPECT_FALSE(label->ParentFont());
    form.Font()->SetHeight(-13);
    EXPECT_EQ(panel->Font()->Height(), -13);
    EXPECT_EQ(label->Font()->Height(), -16);

    // Following the parent again copies its current font at once, without waiting for the next
    // change: -16 becomes -13.
    label->SetParentFont(true);
    EXPECT_EQ(label->Font()->Height(), -13);
}

TEST(ControlFont, ANewParentGivesItsFont)
{
    THeadlessForm form(nullptr);
    auto *plain = make<TWinControl>(form, &form, "Plain");
    auto *bold = make<TWinControl>(form, &form, "Bold");
    bold->Font()->SetStyle(FontStyleBit(fsBold));
    auto *label = make<TGraphicControl>(form, plain, "Label");
    // No font call is made on the label; since ParentFont is still on, the move alone brings in
    // the bold style.
    label->SetParent(bold);
    EXPECT_EQ(label->Font()->Style(), FontStyleBit(fsBold));
    EXPECT_TRUE(label->ParentFont());
}

TEST(ControlHint, ShowHintFollowsTheParentUntilSet)
{
    THeadlessForm form(nullptr);
    auto *panel = make<TWinControl>(form, &form, "Panel");
    auto *label = make<TGraphicControl>(form, panel, "Label");
    label->SetHint(QStringLiteral("Montant"));
    form.SetShowHint(true);
    EXPECT_TRUE(panel->ShowHint());
    EXPECT_TRUE(label->ShowHint());
    EXPECT_TRUE(label->ParentShowHint());
    label->SetShowHint(false);
    EXPECT_FALSE(label->ParentShowHint());
    // The form goes off and on again so that a real change to true is sent down; a label still
    // following would end up showing hints.
    form.SetShowHint(false);
    form.SetShowHint(true);
    EXPECT_FALSE(label->ShowHint());
    EXPECT_EQ(label->Hint(), QStringLiteral("Montant"));
}

TEST(ControlRepaint, ChangesAskForARepaintExceptWhileLoading)
{
    THeadlessForm form(nullptr);
    auto *label = make<TGraphicControl>(form, &form, "Label");
    int requests = 0;
    label->OnRepaintRequest = [&requests](TControl *) { ++requests; };
    // Clears the flag left by creation, so the next needsRepaint can only come from SetBounds.
    label->markPainted();
    label->SetBounds(1, 2, 3, 4);
    EXPECT_TRUE(label->needsRepaint());
    EXPECT_EQ(requests, 1);
    label->SetBounds(1, 2, 3, 4); // unchanged
    label->SetTag(5);
    label->SetHint(QStringLiteral("x"));
    EXPECT_EQ(requests, 1);
    // The label has not been painted since the first request, yet a second one is counted: a
    // pending repaint does not swallow later requests.
    label->Font()->SetColor(clRed);
    EXPECT_EQ(requests, 2);
    label->markPainted();
    label->BeginLoading();
    label->SetBounds(10, 20, 30, 40);
    EXPECT_FALSE(label->needsRepaint());
    EXPECT_EQ(requests, 2);
}

TEST(HeadlessForm, KeepsPixelsPerInchWithoutRescaling)
{
    THeadlessForm form(nullptr);
    EXPECT_EQ(form.PixelsPerInch(), 96);
    auto *band = make<TWinControl>(form, &form, "Band");
    band->SetBounds(10, 20, 100, 40);
    form.Font()->SetHeight(-11);
    // Scaling by 120 / 96 = 1.25 would turn the band's 100 by 40 into 125 by 50. Only the form's
    // number changes; the bounds, the font height and the font's own 96 stay.
    form.SetPixelsPerInch(120);
    EXPECT_EQ(form.PixelsPerInch(), 120);
    EXPECT_EQ(band->Width(), 100);
    EXPECT_EQ(band->Height(), 40);
    EXPECT_EQ(form.Font()->Height(), -11);
    EXPECT_EQ(form.Font()->PixelsPerInch(), 96);
}

} // namespace
