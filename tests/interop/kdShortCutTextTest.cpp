// Shortcuts in the host's notation: a pure function of the 16-bit value.
#include "interop/kdShortCutText.h"

#include "platform/ui/VirtualKeys.h"

#include <gtest/gtest.h>

namespace {

// A shortcut value combines a key code with modifier flags, and letters use their capital ASCII
// code as key code, hence 'S' and 'Z'. The comparison is exact, so the mixed spellings matter:
// BACKSPACE is in capitals but Tab is not.
TEST(ShortCutKeyText, HostNotationOfTheShortcutValue)
{
    struct Case
    {
        TShortCut shortCut;
        const char *expected;
        // Printed on failure next to the value in hexadecimal, where the key code and the flags
        // are easier to tell apart.
        const char *why;
    } const cases[] = {
        {scShift | scCtrl | VK_F5, "SHIFT+CONTROL+F5", "shift first, then control, whatever the bits' order"},
        {scCtrl | scAlt | scShift | 'S', "SHIFT+CONTROL+ALT+S", "all three modifiers"},
        {0, "", "key code 0: nothing"},
        {scCtrl, "", "modifiers without a key: nothing"},
        {VK_F24, "F24", "last function key"},
        {VK_NUMPAD0, "0", "numeric pad digits are digits"},
        {VK_NUMPAD9 | scCtrl, "CONTROL+9", ""},
        {VK_BACK, "BACKSPACE", "the host's spellings"},
        {VK_TAB, "Tab", ""},
        {VK_RETURN, "Enter", ""},
        {VK_ESCAPE, "Escape", ""},
        {VK_SPACE, "Space", ""},
        {VK_PRIOR, "PageUp", ""},
        {VK_NEXT, "PageDown", ""},
        {VK_DOWN, "Down", "end of the navigation block"},
        {VK_INSERT, "Insert", ""},
        {scAlt | VK_DELETE, "ALT+Delete", ""},
        {'7', "7", "main keyboard digit"},
        {scShift | 'Z', "SHIFT+Z", ""},
        {VK_MULTIPLY, "Num+*", "outside the table: the keyboard's name"},
        {0xFF, "", "no key behind the code: nothing"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ShortCutKeyText(c.shortCut), QString::fromUtf8(c.expected)) << std::hex << c.shortCut << " " << c.why;
}

// Covers the opposite direction, from a Qt key sequence to the 16-bit value. The keypad modifier
// selects another key code instead of adding a flag: with it, Key_5 gives VK_NUMPAD5. An empty
// sequence gives 0, which ShortCutKeyText turns into an empty text.
TEST(ShortCutKeyText, ShortcutOfAKeySequence)
{
    struct Case
    {
        QKeySequence sequence;
        TShortCut expected;
    } const cases[] = {
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F5), TShortCut(scShift | scCtrl | VK_F5)},
        {QKeySequence(Qt::ALT | Qt::Key_A), TShortCut(scAlt | 'A')},
        {QKeySequence(Qt::KeypadModifier | Qt::Key_5), VK_NUMPAD5},
        {QKeySequence(Qt::Key_Delete), VK_DELETE},
        {QKeySequence(), 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ShortCutOf(c.sequence), c.expected) << c.sequence.toString().toStdString();
}

} // namespace
