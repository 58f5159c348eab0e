// Change notification of the font, pen and brush: one per setter that
// changes a value, none for a value already held.
#include "platform/graphics/TBrush.h"
#include "platform/graphics/TFont.h"
#include "platform/graphics/TPen.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Built anew for each case, so every count starts from the default values.
struct Objects
{
    TFont font;
    TPen pen;
    TBrush brush;
};

struct NotificationCase
{
    const char *name;
    std::function<void(Objects &)> change;
    // The exact number of OnChange calls expected, so a doubled notification fails as surely as a
    // lost one.
    int notifications;
};

class GraphicsNotification : public ::testing::TestWithParam<NotificationCase>
{
};

TEST_P(GraphicsNotification, CountsOnePerChangingSetter)
{
    Objects objects;
    int count = 0;
    // One counter serves all three objects, so a notification from an object the case did not
    // touch would be counted too.
    const auto counter = [&count](TGraphicsObject *) { ++count; };
    objects.font.OnChange = counter;
    objects.pen.OnChange = counter;
    objects.brush.OnChange = counter;
    GetParam().change(objects);
    EXPECT_EQ(count, GetParam().notifications);
}

// Several cases rest on the defaults: a font style of 0, a black pen of width 1 and a white brush.
// Changing a default would turn their expected 0 into 1.
const NotificationCase notificationCases[] = {
    {"FontName", [](Objects &o) { o.font.SetName(QStringLiteral("Arial")); }, 1},
    {"FontSameName", [](Objects &o) { o.font.SetName(o.font.Name()); }, 0},
    {"FontEmptyNameIgnored", [](Objects &o) { o.font.SetName(QString()); }, 0},
    {"FontHeight", [](Objects &o) { o.font.SetHeight(-13); }, 1},
    {"FontSameHeight", [](Objects &o) { o.font.SetHeight(o.font.Height()); }, 0},
    {"FontSizeChangesHeight", [](Objects &o) { o.font.SetSize(10); }, 1},
    {"FontSameSize", [](Objects &o) { o.font.SetSize(o.font.Size()); }, 0},
    {"FontColor", [](Objects &o) { o.font.SetColor(clRed); }, 1},
    {"FontStyle", [](Objects &o) { o.font.SetStyle(FontStyleBit(fsBold) | FontStyleBit(fsItalic)); }, 1},
    {"FontSameStyle", [](Objects &o) { o.font.SetStyle(0); }, 0},
    {"FontCharset", [](Objects &o) { o.font.SetCharset(ANSI_CHARSET); }, 1},
    {"FontPitch", [](Objects &o) { o.font.SetPitch(fpFixed); }, 1},
    {"FontAssignDifferent",
     [](Objects &o) {
         // This font has no OnChange handler, so its own setters add nothing to the count. Name
         // and height both differ from the target's, yet the whole Assign notifies once.
         TFont other;
         other.SetName(QStringLiteral("Arial"));
         other.SetHeight(-13);
         o.font.Assign(&other);
     },
     1},
    {"FontAssignEqual",
     [](Objects &o) {
         // Two fresh fonts hold equal values, so Assign has nothing to change.
         TFont other;
         o.font.Assign(&other);
     },
     0},
    {"PenColor", [](Objects &o) { o.pen.SetColor(clBlue); }, 1},
    {"PenSameColor", [](Objects &o) { o.pen.SetColor(clBlack); }, 0},
    {"PenMode", [](Objects &o) { o.pen.SetMode(pmXor); }, 1},
    {"PenStyle", [](Objects &o) { o.pen.SetStyle(psDot); }, 1},
    {"PenWidth", [](Objects &o) { o.pen.SetWidth(3); }, 1},
    {"PenSameWidth", [](Objects &o) { o.pen.SetWidth(1); }, 0},
    {"PenAssign",
     [](Objects &o) {
         // Width and style both differ here, again for a single notification.
         TPen other;
         other.SetWidth(2);
         other.SetStyle(psDash);
         o.pen.Assign(&other);
     },
     1},
    {"BrushColor", [](Objects &o) { o.brush.SetColor(clYellow); }, 1},
    {"BrushSameColor", [](Objects &o) { o.brush.SetColor(clWhite); }, 0},
    {"BrushStyle", [](Objects &o) { o.brush.SetStyle(bsCross); }, 1},
    // A clear brush given its own colour again turns solid: that is a change.
    {"BrushSameColorWhileClear",
     [](Objects &o) {
         // The style change counts one. White is the colour already held, but setting it makes the
         // brush solid, which counts the second.
         o.brush.SetStyle(bsClear);
         o.brush.SetColor(clWhite);
     },
     2},
    {"BrushAssignEqual",
     [](Objects &o) {
         TBrush other;
         o.brush.Assign(&other);
     },
     0},
};

// The case's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Setters, GraphicsNotification, ::testing::ValuesIn(notificationCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Height is negative pixels and size is points, 72 to the inch: at 96 pixels per inch, size 10
// gives 13.33, held as -13, and height -16 gives 16 * 72 / 96 = 12. The default -11 gives 8.25,
// read as 8.
TEST(TFont, SizeAndHeightAgreeAtTheDesignResolution)
{
    TFont font;
    EXPECT_EQ(font.Height(), -11);
    EXPECT_EQ(font.Size(), 8);
    font.SetSize(10);
    EXPECT_EQ(font.Height(), -13);
    font.SetHeight(-16);
    EXPECT_EQ(font.Size(), 12);
    EXPECT_EQ(font.PixelsPerInch(), 96);
}

TEST(TBrush, ColourMakesAClearBrushSolid)
{
    TBrush brush;
    brush.SetStyle(bsClear);
    brush.SetColor(clRed);
    EXPECT_EQ(brush.Style(), bsSolid);
    EXPECT_EQ(brush.Color(), clRed);
}

// A pen and a null source are both refused by exception, with no notification sent and the height
// still at its default of -11.
TEST(GraphicsObjects, AssigningAnotherKindIsRefusedAndChangesNothing)
{
    TFont font;
    TPen pen;
    int count = 0;
    font.OnChange = [&count](TGraphicsObject *) { ++count; };
    EXPECT_THROW(font.Assign(&pen), EConvertError);
    EXPECT_THROW(font.Assign(nullptr), EConvertError);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(font.Height(), -11);
}

} // namespace
