/*
 * Sends key events to a form holding two logging edits and follows the path of a key: the form's
 * optional preview, the control's key-down, the character step, then key-up. Handlers can change
 * or clear the key through its reference parameter. The form and both edits write to one log, so
 * its joined text proves the order of steps across them. Further tests cover the side paths: keys
 * posted to another control, text committed by an input method, and Tab or arrow keys that move
 * the focus.
 */
#include "platform/ui/KeyControl.h"
#include "platform/ui/KeyDispatcher.h"
#include "platform/ui/KeyMapping.h"
#include "platform/ui/TForm.h"
#include "platform/ui/testing/UiTesting.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using UiTesting::Key;

namespace {

// An edit that logs its key steps.
class LoggingEdit : public QLineEdit, public KeyControl
{
public:
    LoggingEdit(QWidget *parent, QStringList &log, const QString &name)
        : QLineEdit(parent), KeyControl(this), m_log(log), m_name(name)
    {
    }
    // Records the key before the base step, during which a handler may set it to 0. That is why a
    // test whose OnKeyDown clears the key still finds "edit down 65" in the log.
    void KeyDown(Word &Key, TShiftState Shift) override
    {
        m_log << QStringLiteral("%1 down %2").arg(m_name).arg(Key);
        lastKey = Key;
        lastShift = Shift;
        KeyControl::KeyDown(Key, Shift);
    }
    void KeyPress(QChar &Key) override
    {
        m_log << QStringLiteral("%1 press %2").arg(m_name).arg(Key.unicode());
        lastChar = Key;
        KeyControl::KeyPress(Key);
    }
    void KeyUp(Word &Key, TShiftState Shift) override
    {
        m_log << QStringLiteral("%1 up %2").arg(m_name).arg(Key);
        KeyControl::KeyUp(Key, Shift);
    }
    // Adds bits to the base answer rather than replacing it, so a test can claim Tab and keep what
    // the edit already asks for.
    int DialogCode() const override { return KeyControl::DialogCode() | extraCode; }

    Word lastKey = 0;
    TShiftState lastShift;
    QChar lastChar;
    int extraCode = 0;

private:
    QStringList &m_log;
    QString m_name;
};

class KeyPipeline : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&form);
        edit = new LoggingEdit(&form, log, QStringLiteral("edit"));
        other = new LoggingEdit(&form, log, QStringLiteral("other"));
        layout->addWidget(edit);
        layout->addWidget(other);
        // Clearing the key here plays a form that consumes it during preview; the entry is logged
        // first, with the key still intact.
        form.OnKeyDown = [this](QObject *, Word &key, TShiftState) {
            log << QStringLiteral("form down %1").arg(key);
            if (key == formConsumes)
                key = 0;
        };
        form.OnKeyPress = [this](QObject *, QChar &key) { log << QStringLiteral("form press %1").arg(key.unicode()); };
        UiTesting::activate(&form);
        edit->setFocus();
        // Drops anything logged while the form was activated and focused, so joined() shows only
        // the test's own keys.
        log.clear();
    }

    std::string joined() const { return log.join('|').toStdString(); }

    // Declared before form so that it is destroyed after it: the edits are children of form and
    // hold a reference to this list.
    QStringList log;
    TForm form;
    LoggingEdit *edit = nullptr;
    LoggingEdit *other = nullptr;
    // None of the keys typed here has this code, so by default the form consumes nothing.
    Word formConsumes = 0xFFFF;
};

} // namespace

TEST_F(KeyPipeline, KeysReachTheControlAsVirtualKeysWithTheirCharacter)
{
    // scanCode/keysym as X11 sends them; French layout where it matters.
    struct Case {
        const char *what;
        // Holds the Qt key, modifiers, text, scan code and keysym, in that order; trailing ones
        // may be left out.
        Key key;
        Word vk;
        TShiftState shift;
        // 0 means that no character may arrive: lastChar must still be the null QChar set before
        // the key.
        char16_t ch;
    };
    // A scan code tells keys apart where the Qt key cannot. Qt::Key_Minus with Ctrl gives '6' at
    // scan code 15 but VK_OEM_MINUS at 20, and Key_Eacute at 11 gives '2'. Scan code 79 is
    // VK_NUMPAD0 + 7 with keysym 0xffb7 and VK_HOME with 0xff95. With no scan code, the Qt key and
    // the keypad modifier have to do. Ctrl with a letter types its place in the alphabet, so V
    // gives 22.
    const Case cases[] = {
        {"pad 0", {Qt::Key_0, Qt::KeypadModifier, "0", 90, 0xffb0}, VK_NUMPAD0, {}, u'0'},
        {"pad 7 without keypad modifier", {Qt::Key_7, Qt::NoModifier, "7", 79, 0xffb7}, VK_NUMPAD0 + 7, {}, u'7'},
        {"pad +", {Qt::Key_Plus, Qt::KeypadModifier, "+", 86, 0xffab}, VK_ADD, {}, u'+'},
        {"pad -", {Qt::Key_Minus, Qt::KeypadModifier, "-", 82, 0xffad}, VK_SUBTRACT, {}, u'-'},
        {"pad *", {Qt::Key_Asterisk, Qt::KeypadModifier, "*"}, VK_MULTIPLY, {}, u'*'},
        {"pad /", {Qt::Key_Slash, Qt::KeypadModifier, "/"}, VK_DIVIDE, {}, u'/'},
        {"pad decimal", {Qt::Key_Period, Qt::KeypadModifier, ".", 91, 0xffae}, VK_DECIMAL, {}, u'.'},
        {"pad Enter", {Qt::Key_Enter, Qt::KeypadModifier, "\r"}, VK_RETURN, {}, u'\r'},
        {"pad Home without Num Lock", {Qt::Key_Home, Qt::KeypadModifier, {}, 79, 0xff95}, VK_HOME, {}, 0},
        {"Ctrl + pad + types nothing", {Qt::Key_Plus, Qt::KeypadModifier | Qt::ControlModifier, "+"}, VK_ADD, ssCtrl, 0},
        {"Ctrl + Shift + \"=+\"", {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, "+", 21}, VK_OEM_PLUS, ssCtrl | ssShift, 0},
        {"main 5 (Shift on a French keyboard)", {Qt::Key_5, Qt::ShiftModifier, "5", 14, 0x35}, '5', ssShift, u'5'},
        {"French \"=+\" key, =", {Qt::Key_Equal, Qt::NoModifier, "=", 21, 0x3d}, VK_OEM_PLUS, {}, u'='},
        {"French \"=+\" key, +", {Qt::Key_Plus, Qt::ShiftModifier, "+", 21, 0x2b}, VK_OEM_PLUS, ssShift, u'+'},
        {"Ctrl + French \"=+\"", {Qt::Key_Equal, Qt::ControlModifier, {}, 21, 0x3d}, VK_OEM_PLUS, ssCtrl, 0},
        {"Ctrl + French 6 key (types -)", {Qt::Key_Minus, Qt::ControlModifier, "\x1f", 15, 0x2d}, '6', ssCtrl, 0},
        {"French 2 key types e acute", {Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("é"), 11, 0xe9}, '2', {}, u'é'},
        {"Ctrl + main minus", {Qt::Key_Minus, Qt::ControlModifier, {}, 20, 0x2d}, VK_OEM_MINUS, ssCtrl, 0},
        {"minus without scan code", {Qt::Key_Minus, Qt::NoModifier, "-"}, VK_OEM_MINUS, {}, u'-'},
        {"letter", {Qt::Key_A, Qt::NoModifier, "a"}, 'A', {}, u'a'},
        {"Ctrl+V types #22", {Qt::Key_V, Qt::ControlModifier, {}}, 'V', ssCtrl, 22},
        {"Alt+A types nothing", {Qt::Key_A, Qt::AltModifier, "a"}, 'A', ssAlt, 0},
        {"Delete types nothing", {Qt::Key_Delete, Qt::NoModifier, "\x7f"}, VK_DELETE, {}, 0},
        {"Backspace", {Qt::Key_Backspace, Qt::NoModifier, "\b"}, VK_BACK, {}, 8},
        {"F4", {Qt::Key_F4}, VK_F4, {}, 0},
        {"F12", {Qt::Key_F12}, VK_F12, {}, 0},
        {"Page Down", {Qt::Key_PageDown}, VK_NEXT, {}, 0},
        {"Insert", {Qt::Key_Insert}, VK_INSERT, {}, 0},
    };
    for (const Case &c : cases) {
        // Reset for each case, so that a key which never arrives cannot pass on the values of the
        // case before.
        edit->lastKey = 0;
        edit->lastChar = QChar();
        UiTesting::typeKey(c.key, edit);
        EXPECT_EQ(edit->lastKey, c.vk) << c.what;
        EXPECT_EQ(edit->lastShift, c.shift) << c.what;
        EXPECT_EQ(edit->lastChar, QChar(c.ch)) << c.what;
    }
}

TEST_F(KeyPipeline, PreviewingFormSeesEachStepFirst)
{
    form.SetKeyPreview(true);
    UiTesting::typeKey({Qt::Key_A, Qt::NoModifier, "a"});
    // Steps down and up carry the virtual key, 65 for A, while the press steps carry the
    // character, 97 for "a". The form has no "up" entry because the fixture hooks only its
    // key-down and key-press.
    EXPECT_EQ(joined(), "form down 65|edit down 65|form press 97|edit press 97|edit up 65");
    EXPECT_EQ(edit->text(), "a");

    log.clear();
    form.SetKeyPreview(false);
    UiTesting::typeKey({Qt::Key_B, Qt::NoModifier, "b"});
    EXPECT_EQ(joined(), "edit down 66|edit press 98|edit up 66");
}

TEST_F(KeyPipeline, ConsumedKeyDownStillTypesItsCharacter)
{
    // As on the platform: Key = 0 skips the key-down, the character message is already on its way.
    form.SetKeyPreview(true);
    formConsumes = 'A';
    UiTesting::pressKey({Qt::Key_A, Qt::NoModifier, "a"});
    // The form set the key to 0, so "edit down" is missing, but both press steps still run.
    // pressKey sends no release, hence no "up".
    EXPECT_EQ(joined(), "form down 65|form press 97|edit press 97");
    EXPECT_EQ(edit->text(), "a");
}

TEST_F(KeyPipeline, DroppedCharacterIsNeverTyped)
{
    edit->OnKeyDown = [this](QObject *, Word &key, TShiftState) {
        key = 0;
        // Setting the key to 0 would not be enough, as the test above shows: the waiting character
        // has to be dropped separately.
        edit->DropPendingChar();
    };
    UiTesting::pressKey({Qt::Key_A, Qt::NoModifier, "a"});
    EXPECT_EQ(joined(), "edit down 65");
    EXPECT_EQ(edit->text(), "");
}

TEST_F(KeyPipeline, KeyPressChangesOrRefusesTheCharacterTyped)
{
    edit->OnKeyPress = [](QObject *, QChar &key) {
        if (key == u'.')
            key = u','; // the pad's decimal key types the decimal separator
        else if (key == u'x')
            key = QChar();
    };
    UiTesting::typeKey({Qt::Key_1, Qt::NoModifier, "1", 10});
    UiTesting::typeKey({Qt::Key_Period, Qt::KeypadModifier, "."});
    UiTesting::typeKey({Qt::Key_X, Qt::NoModifier, "x"});
    UiTesting::typeKey({Qt::Key_5, Qt::KeypadModifier, "5"});
    // "1" and "5" pass unchanged, "." is turned into "," and "x" becomes the null QChar, which
    // types nothing.
    EXPECT_EQ(edit->text(), "1,5");
}

TEST_F(KeyPipeline, ComposedCharactersGoThroughKeyPressToo)
{
    // Dead keys: "^" then "e" reach the widget as committed text.
    edit->OnKeyPress = [](QObject *, QChar &key) {
        if (key == u'ê')
            key = QChar();
    };
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("âê"));
    QApplication::sendEvent(edit, &composed);
    // The committed text is split into one key-press per character, 226 for "â" and 234 for "ê",
    // with no key-down before them. Only the refused one is missing from the text.
    EXPECT_EQ(joined(), "edit press 226|edit press 234");
    EXPECT_EQ(edit->text(), QStringLiteral("â"));
}

TEST_F(KeyPipeline, KeyPostedToAnotherControlRunsItsStepsLater)
{
    // A list's way: it hands the letter typed to its lookup edit.
    edit->OnKeyDown = [this](QObject *, Word &key, TShiftState shift) {
        other->setFocus();
        KeyDispatcher::PostKeyDown(other, key, shift);
        KeyDispatcher::PostKeyDown(other, VK_NUMPAD0 + 4, {});
    };
    UiTesting::pressKey({Qt::Key_A, Qt::ShiftModifier, "A"});
    // The focus moved during the key-down, yet the character of the pressed key still goes to the
    // edit that got the key. The posted keys have not run at this point.
    EXPECT_EQ(joined(), "edit down 65|edit press 65");
    log.clear();
    QCoreApplication::sendPostedEvents();
    // A posted key makes its own character from the virtual key and the shift state: 65 with Shift
    // types "A" (65), and VK_NUMPAD0 + 4, which is 100, types "4" (52).
    EXPECT_EQ(joined(), "other down 65|other press 65|other down 100|other press 52");
    EXPECT_EQ(other->text(), "A4");
}

TEST_F(KeyPipeline, ConsumedNavigationKeySkipsTheWidgetsOwnHandling)
{
    edit->setText("abc");
    edit->setCursorPosition(3);
    edit->OnKeyDown = [](QObject *, Word &key, TShiftState) {
        if (key == VK_HOME)
            key = 0;
    };
    UiTesting::typeKey({Qt::Key_Home});
    // Home was cleared in OnKeyDown, so the line edit never acts on it and the cursor stays at 3.
    // Left is not cleared and moves it to 2.
    EXPECT_EQ(edit->cursorPosition(), 3);
    UiTesting::typeKey({Qt::Key_Left});
    EXPECT_EQ(edit->cursorPosition(), 2);
}

TEST_F(KeyPipeline, TabMovesTheFocusUnlessTheControlKeepsIt)
{
    UiTesting::typeKey({Qt::Key_Tab, Qt::NoModifier, "\t"});
    EXPECT_TRUE(other->hasFocus());
    UiTesting::typeKey({Qt::Key_Backtab, Qt::ShiftModifier, {}});
    EXPECT_TRUE(edit->hasFocus());
    // A key that moves the focus must not show up as a key-down in either edit, so only those
    // entries are looked for.
    EXPECT_TRUE(log.filter("down").isEmpty()) << joined();

    // With this bit the control claims Tab: the key now runs through key-down and key-press and
    // the focus stays.
    edit->extraCode = DLGC_WANTTAB;
    UiTesting::typeKey({Qt::Key_Tab, Qt::NoModifier, "\t"});
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->lastKey, VK_TAB);
    EXPECT_EQ(edit->lastChar, QChar(u'\t'));
    EXPECT_EQ(edit->text(), ""); // a one-line edit types no Tab
}

TEST_F(KeyPipeline, ArrowsMoveTheFocusOnlyForControlsThatDoNotKeepThem)
{
    UiTesting::typeKey({Qt::Key_Down});
    EXPECT_TRUE(edit->hasFocus()); // an edit keeps its arrows
    EXPECT_EQ(edit->lastKey, VK_DOWN);

    // A plain QWidget without KeyControl, so nothing claims the arrows for it. It is the form's
    // last child, which makes Right wrap round to the first one, edit.
    auto *button = new QWidget(&form);
    button->setFocusPolicy(Qt::StrongFocus);
    button->show();
    button->setFocus();
    UiTesting::typeKey({Qt::Key_Right});
    EXPECT_TRUE(edit->hasFocus()) << "the next control of the same parent, wrapping";
}
