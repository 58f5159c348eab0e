// Rectangles of report controls between their parent and their form, the
// forms above a control, and font comparison.
#include "reportg/model/core/RGGeometry.h"
#include "reportg/model/controls/RGSameFont.h"
#include "platform/controls/THeadlessForm.h"
#include "platform/graphics/TFont.h"

#include <gtest/gtest.h>

namespace {

// Both corners belong to the rectangle, so a width is right - left + 1: coords(3, 4, 52, 33) is 50
// wide and 30 high.
QRect coords(int left, int top, int right, int bottom)
{
    QRect r;
    r.setCoords(left, top, right, bottom);
    return r;
}

// A form holding a panel at (10, 20) that holds a box at (3, 4), 50 x 30.
struct Nested
{
    // The members are built in the order they are declared, before this body runs: the form first,
    // then the panel it owns, then the box the panel owns. Reordering them would pass an owner
    // that does not exist yet.
    Nested()
    {
        panel->SetParent(&form);
        panel->SetBounds(10, 20, 200, 100);
        box->SetParent(panel);
        box->SetBounds(3, 4, 50, 30);
        form.SetBounds(500, 600, 800, 700);
    }
    THeadlessForm form{nullptr};
    TWinControl *panel = new TWinControl(&form);
    TWinControl *box = new TWinControl(panel);
};

TEST(RGGeometry, RectanglesBetweenAControlAndItsForm)
{
    Nested n;
    // The right edge is 3 + 50 - 1 = 52 and the bottom 4 + 30 - 1 = 33, in the panel's
    // coordinates.
    EXPECT_EQ(rgGetControlRect(n.box), coords(3, 4, 52, 33));
    const QRect inBox = coords(1, 1, 5, 5);
    // The offsets of the box and the panel add up to (3 + 10, 4 + 20) = (13, 24), so the corner
    // (1, 1) lands on (14, 25).
    const QRect onForm = rgClientRectToForm(n.box, inBox);
    EXPECT_EQ(onForm, coords(14, 25, 18, 29)); // the form's own position is not added
    EXPECT_EQ(rgFormRectToClient(n.box, onForm), inBox);
    // The form itself has nothing to add. A null control gives four zero coordinates, which in Qt
    // differs from a default QRect.
    EXPECT_EQ(rgClientRectToForm(&n.form, inBox), inBox);
    EXPECT_EQ(rgClientRectToForm(nullptr, inBox), coords(0, 0, 0, 0));

    // Without a form, every parent counts and the walk stops at the top.
    TWinControl loose(nullptr);
    // The offsets of both controls count, 7 + 1 and 8 + 1, so the point (8, 9) becomes (0, 0) in
    // the child.
    loose.SetBounds(7, 8, 10, 10);
    TWinControl child(nullptr);
    child.SetParent(&loose);
    child.SetBounds(1, 1, 2, 2);
    EXPECT_EQ(rgFormRectToClient(&child, coords(8, 9, 8, 9)), coords(0, 0, 0, 0));
    // Both controls live on the stack, so the link between them is cut before either destructor
    // runs.
    child.SetParent(nullptr);
}

TEST(RGGeometry, FormsAboveAControl)
{
    Nested n;
    EXPECT_EQ(rgGetParentForm(n.box), &n.form);
    EXPECT_EQ(rgGetParentForm(&n.form), &n.form);
    EXPECT_EQ(rgGetParentForm(nullptr), nullptr);
    // This follows owners, not parents. The orphan has neither, so both searches end in null.
    EXPECT_EQ(rgGetOwnerForm(n.box), &n.form); // box is owned by panel, owned by the form
    TWinControl orphan(nullptr);
    EXPECT_EQ(rgGetParentForm(&orphan), nullptr);
    EXPECT_EQ(rgGetOwnerForm(&orphan), nullptr);
}

TEST(RGGeometry, TableOfRectangles)
{
    struct Case {
        QRect r1, r2;
        bool meets;
        QRect intersection;
    } cases[] = {
        {coords(0, 0, 10, 10), coords(5, 5, 20, 20), true, coords(5, 5, 10, 10)},
        {coords(0, 0, 10, 10), coords(10, 10, 20, 20), true, coords(10, 10, 10, 10)}, // inclusive edges
        {coords(0, 0, 10, 10), coords(11, 0, 20, 10), false, coords(0, 0, 0, 0)},
        {coords(0, 0, 10, 10), coords(0, 11, 10, 20), false, coords(0, 0, 0, 0)},
    };
    // The destination starts at a value no case expects, so a pair that does not meet must have
    // its result overwritten with zeros.
    for (const Case &c : cases) {
        QRect dest = coords(9, 9, 9, 9);
        EXPECT_EQ(rgIntersectRect(dest, c.r1, c.r2), c.meets);
        EXPECT_TRUE(rgSameRect(dest, c.intersection));
    }
    // All zeros count as empty, though with inclusive corners (1, 1, 1, 1) is one pixel and does
    // not. Otherwise a right below the left, or a bottom below the top, makes a rectangle empty.
    EXPECT_TRUE(rgIsRectEmpty(coords(0, 0, 0, 0)));
    EXPECT_FALSE(rgIsRectEmpty(coords(1, 1, 1, 1)));
    EXPECT_TRUE(rgIsRectEmpty(coords(5, 0, 4, 3)));
    EXPECT_TRUE(rgIsRectEmpty(coords(0, 5, 3, 4)));
    EXPECT_FALSE(rgSameRect(coords(0, 0, 1, 1), coords(0, 0, 1, 2)));

    QRect r = coords(1, 2, 3, 4);
    rgOffsetRect(r, -1, 10);
    EXPECT_EQ(r, coords(0, 12, 2, 14));

    const QPoint points[] = {{5, -2}, {-3, 7}, {4, 4}};
    // The number acts as the index of the last point rather than a count: 0 still gives the first
    // point alone, and -1 gives zeros. The third point (4, 4) lies inside the box of the other
    // two, so it does not show in this result.
    EXPECT_EQ(rgPointsBoundingRect(points, 2), coords(-3, -2, 5, 7));
    EXPECT_EQ(rgPointsBoundingRect(points, 0), coords(5, -2, 5, -2));
    EXPECT_EQ(rgPointsBoundingRect(points, -1), coords(0, 0, 0, 0));
    EXPECT_EQ(rgMin(-1, 2), -1);
    EXPECT_EQ(rgMax(-1, 2), 2);
}

TEST(RGSameFont, EachPropertyCounts)
{
    TFont base;
    base.SetName(QStringLiteral("Arial"));
    base.SetSize(10);
    // Each change touches one property and must move it away from the value the base font has, or
    // the second check below would fail.
    const std::function<void(TFont &)> changes[] = {
        [](TFont &f) { f.SetName(QStringLiteral("Courier New")); },
        [](TFont &f) { f.SetSize(11); },
        [](TFont &f) { f.SetColor(clRed); },
        [](TFont &f) { f.SetStyle(FontStyleBit(fsBold)); },
        [](TFont &f) { f.SetCharset(ANSI_CHARSET); },
        [](TFont &f) { f.SetPitch(fpFixed); },
    };
    // A fresh copy is made for each change so that they do not pile up. Checking equality first
    // shows that the difference comes from that one change.
    for (const auto &change : changes) {
        TFont other;
        other.Assign(&base);
        EXPECT_TRUE(rgSameFont(base, other));
        change(other);
        EXPECT_FALSE(rgSameFont(base, other));
    }
}

} // namespace
