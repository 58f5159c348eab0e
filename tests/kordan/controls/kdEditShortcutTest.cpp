#include "kordan/controls/kdDisplayWidth.h"
#include "kordan/controls/kdEditShortcut.h"

#include <gtest/gtest.h>

namespace {
struct ShortcutCase
{
    Word key;
    TShiftState shift;
    int set; // the one set the key belongs to, -1 for none
};
} // namespace

TEST(kdIsEditShortcut, EachKeyBelongsToItsSetOnly)
{
    const ShortcutCase cases[] = {
        {VK_F4, {}, 0},
        {VK_F4, ssShift, -1},
        {VK_DOWN, ssAlt, 0},
        {VK_UP, ssAlt | ssCtrl, 0}, // other modifiers allowed with Alt
        {VK_DOWN, {}, -1},
        {VK_F8, {}, 1},
        {VK_F8, ssCtrl, -1},
        {VK_F7, {}, 2},
        {VK_F7, ssShift | ssCtrl, 2}, // whatever the shift keys
        {VK_MULTIPLY, {}, 3},
        {VK_DIVIDE, {}, 3},
        {VK_F3, {}, 3},
        {VK_ADD, {}, 3},
        {VK_SUBTRACT, {}, 3},
        {VK_ADD, ssCtrl, 4},
        {VK_OEM_PLUS, ssCtrl, 4},
        {VK_ADD, ssCtrl | ssShift, -1}, // Ctrl alone only
        {Word('6'), ssCtrl, 5},
        {VK_SUBTRACT, ssCtrl, 5},
        {VK_OEM_MINUS, ssCtrl, 5},
        {VK_OEM_MINUS, {}, -1},
        {VK_F3, ssLeft, 3}, // mouse buttons are no shift key
    };
    for (const ShortcutCase &c : cases)
        for (int set = 0; set <= 6; ++set)
            EXPECT_EQ(kdIsEditShortcut(c.key, c.shift, set), set == c.set)
                << "key " << c.key << " shift " << c.shift.toInt() << " set " << set;
}

TEST(kdDisplayWidthPixels, ByTypeThenSevenPixelsACharacter)
{
    EXPECT_EQ(kdDisplayWidthPixels(3, ftString), 32);
    EXPECT_EQ(kdDisplayWidthPixels(0, ftString), 19);
    EXPECT_EQ(kdDisplayWidthPixels(8, ftString), 65);
    EXPECT_EQ(kdDisplayWidthPixels(12, ftString), 84);
    EXPECT_EQ(kdDisplayWidthPixels(3, ftInteger), 34);
    EXPECT_EQ(kdDisplayWidthPixels(4, ftCurrency), 32);
    EXPECT_EQ(kdDisplayWidthPixels(2, ftSmallint), 19);
    EXPECT_EQ(kdDisplayWidthPixels(6, ftFloat), 42);
    EXPECT_EQ(kdDisplayWidthPixels(20, ftDate), 60);
    EXPECT_EQ(kdDisplayWidthPixels(5, ftTime), 60);
    EXPECT_EQ(kdDisplayWidthPixels(5, ftDateTime), 90);
    EXPECT_EQ(kdDisplayWidthPixels(4, ftBoolean), 28);
}
