/*
 * Translates between Qt key events and virtual-key codes through ranges where the two run in
 * parallel and through small tables for the rest. For an incoming event virtualKey comes first,
 * because keyChar depends on its result. The opposite direction, qtKey, textFor and qtKeyForChar,
 * serves events made up by code. All functions are stateless, and "no such key" is 0 towards
 * virtual keys and Qt::Key_unknown towards Qt.
 */
#include "platform/ui/KeyMapping.h"

#include <QKeyEvent>

namespace {

// X keycodes (evdev code + 8) of the main keyboard's digit row, "1" to "0":
// the platform names these keys by their digit whatever the layout.
constexpr quint32 DigitRowFirstScanCode = 10;
// The last of the row is "0", which follows "9" on the keyboard but precedes "1" in code order, so
// virtualKey treats it apart.
constexpr quint32 DigitRowLastScanCode = 19;
// Keysyms of the numeric pad (XK_KP_Space .. XK_KP_9 and XK_KP_Equal).
constexpr quint32 KeypadFirstKeysym = 0xff80;
constexpr quint32 KeypadLastKeysym = 0xffbd;

// One row serves both directions: virtualKey searches by qt, qtKey by vk.
struct KeyPair {
    int qt;
    Word vk;
};

// Order matters where a virtual key occurs twice, since qtKey takes the first match: VK_TAB gives
// Key_Tab rather than Key_Backtab, and VK_OEM_PLUS gives Key_Equal. A new alias belongs after the
// preferred key.
constexpr KeyPair MainKeys[] = {
    {Qt::Key_Backspace, VK_BACK},   {Qt::Key_Tab, VK_TAB},          {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},    {Qt::Key_Enter, VK_RETURN},     {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},      {Qt::Key_PageUp, VK_PRIOR},     {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},          {Qt::Key_Home, VK_HOME},        {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},            {Qt::Key_Right, VK_RIGHT},      {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT},    {Qt::Key_Delete, VK_DELETE},    {Qt::Key_Clear, VK_CLEAR},
    {Qt::Key_Shift, VK_SHIFT},      {Qt::Key_Control, VK_CONTROL},  {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},      {Qt::Key_CapsLock, VK_CAPITAL}, {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL}, {Qt::Key_Print, VK_SNAPSHOT},  {Qt::Key_Menu, VK_APPS},
    {Qt::Key_Meta, VK_LWIN},        {Qt::Key_Equal, VK_OEM_PLUS},   {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Minus, VK_OEM_MINUS},  {Qt::Key_Underscore, VK_OEM_MINUS},
    {Qt::Key_Comma, VK_OEM_COMMA},  {Qt::Key_Period, VK_OEM_PERIOD},
};

// Kept apart from the main table because the same Qt key means something else there: Key_Plus is
// VK_ADD on the pad and VK_OEM_PLUS elsewhere. VK_DECIMAL goes back to Key_Period, its first row.
constexpr KeyPair KeypadKeys[] = {
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},       {Qt::Key_Minus, VK_SUBTRACT},
    {Qt::Key_Slash, VK_DIVIDE},      {Qt::Key_Period, VK_DECIMAL}, {Qt::Key_Comma, VK_DECIMAL},
};

bool typesNoCharacter(Word key)
{
    // The first range begins just above VK_SPACE, so Space keeps its character.
    return (key >= VK_PRIOR && key <= VK_DELETE) || (key >= VK_F1 && key <= VK_F24) || key == VK_SHIFT
        || key == VK_CONTROL || key == VK_MENU || key == VK_PAUSE || key == VK_CAPITAL || key == VK_NUMLOCK
        || key == VK_SCROLL || key == VK_LWIN || key == VK_APPS || key == VK_CLEAR;
}

} // namespace

Word KeyMapping::virtualKey(const QKeyEvent &event)
{
    const int key = event.key();
    const quint32 keysym = event.nativeVirtualKey();
    // Either sign is enough: the modifier also covers events made up without a keysym, as
    // PostKeyDown does.
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier)
        || (keysym >= KeypadFirstKeysym && keysym <= KeypadLastKeysym);
    if (keypad) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return static_cast<Word>(VK_NUMPAD0 + (key - Qt::Key_0));
        for (const KeyPair &p : KeypadKeys)
            if (p.qt == key)
                return p.vk;
        // Without Num Lock the pad's keys are the navigation keys: same codes as
        // the main ones, found below.
    } else {
        // Looked at before the Qt key, which follows the layout. Scan code 15 gives '1' + (15 -
        // 10) = '6' whatever is printed on the key, and 19 gives '0'. Posted events have scan code
        // 0 and fall through.
        const quint32 scan = event.nativeScanCode();
        if (scan >= DigitRowFirstScanCode && scan <= DigitRowLastScanCode)
            return scan == DigitRowLastScanCode ? Word('0') : Word('1' + (scan - DigitRowFirstScanCode));
    }
    // For digits and capital letters Qt's key values and the virtual-key codes are the same
    // numbers.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return static_cast<Word>(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<Word>(VK_F1 + (key - Qt::Key_F1));
    for (const KeyPair &p : MainKeys)
        if (p.qt == key)
            return p.vk;
    // Last resort for keys Qt names otherwise: the text's first character may still be a plain
    // letter or digit.
    const QString text = event.text();
    if (!text.isEmpty()) {
        const char16_t c = QChar(text.at(0)).toUpper().unicode();
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z'))
            return static_cast<Word>(c);
    }
    return 0;
}

TShiftState KeyMapping::shiftState(const QKeyEvent &event)
{
    return ShiftStateFromQt(event.modifiers());
}

QChar KeyMapping::keyChar(const QKeyEvent &event, Word key, TShiftState shift)
{
    const bool ctrl = shift.testFlag(ssCtrl);
    if (shift.testFlag(ssAlt) && !ctrl)
        return QChar(); // a menu key, not a character
    // These four are settled from the key code, before the event's text is looked at, so a posted
    // Enter with empty text still types 0x0D.
    switch (key) {
    case VK_BACK:
        return QChar(ctrl ? 0x7F : 0x08);
    case VK_TAB:
        return ctrl ? QChar() : QChar(0x09);
    case VK_RETURN:
        return QChar(ctrl ? 0x0A : 0x0D);
    case VK_ESCAPE:
        return QChar(0x1B);
    default:
        break;
    }
    if (typesNoCharacter(key))
        return QChar();
    // Ctrl and Alt held together skip this branch and type the event's text, as for layouts that
    // reach a third character that way. With Ctrl alone, C gives 'C' - 'A' + 1 = 3.
    if (ctrl && !shift.testFlag(ssAlt)) {
        // With Ctrl alone only letters type (their control codes): Ctrl with
        // the pad's "+" or the "=+" key is a command, never a "+".
        if (key >= 'A' && key <= 'Z')
            return QChar(key - 'A' + 1);
        return QChar();
    }
    const QString text = event.text();
    if (text.isEmpty())
        return QChar();
    // Only the first character counts, and control characters in the text are refused: those that
    // type were answered above.
    const QChar c = text.at(0);
    return c.unicode() >= 0x20 && c.unicode() != 0x7F ? c : QChar();
}

int KeyMapping::qtKey(Word key)
{
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return key;
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9)
        return Qt::Key_0 + (key - VK_NUMPAD0);
    if (key >= VK_F1 && key <= VK_F24)
        return Qt::Key_F1 + (key - VK_F1);
    // The pad and main tables share no virtual key, so the order of the two searches does not
    // change the result.
    for (const KeyPair &p : KeypadKeys)
        if (p.vk == key)
            return p.qt;
    for (const KeyPair &p : MainKeys)
        if (p.vk == key)
            return p.qt;
    return Qt::Key_unknown;
}

QString KeyMapping::textFor(Word key, TShiftState shift)
{
    // Virtual-key letters are capitals, so lower case is computed: 'B' - 'A' + 'a' is 'b'.
    if (key >= 'A' && key <= 'Z')
        return QString(QChar(shift.testFlag(ssShift) ? key : key - 'A' + 'a'));
    if (key >= '0' && key <= '9')
        return QString(QChar(key));
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9)
        return QString(QChar('0' + (key - VK_NUMPAD0)));
    switch (key) {
    case VK_MULTIPLY:
        return QStringLiteral("*");
    case VK_ADD:
        return QStringLiteral("+");
    case VK_SUBTRACT:
        return QStringLiteral("-");
    case VK_DIVIDE:
        return QStringLiteral("/");
    case VK_DECIMAL:
        return QStringLiteral(".");
    case VK_SPACE:
        return QStringLiteral(" ");
    // Enter, Tab, Escape and Backspace also end here; keyChar finds their characters without text.
    default:
        return QString();
    }
}

int KeyMapping::qtKeyForChar(QChar ch)
{
    // Backspace, Tab, line feed and return (8, 9, 10, 13) lie inside the 1 to 26 range tested
    // below, so they must be caught first; otherwise 8 would come back as Ctrl+H.
    switch (ch.unicode()) {
    case 0x08:
        return Qt::Key_Backspace;
    case 0x09:
        return Qt::Key_Tab;
    case 0x0A:
    case 0x0D:
        return Qt::Key_Return;
    case 0x1B:
        return Qt::Key_Escape;
    default:
        break;
    }
    if (ch.unicode() >= 1 && ch.unicode() <= 26)
        return Qt::Key_A + (ch.unicode() - 1); // with Ctrl
    return Qt::Key_unknown;
}
