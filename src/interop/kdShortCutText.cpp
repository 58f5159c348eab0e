#include "kdShortCutText.h"

#include "platform/ui/KeyMapping.h"

#include <QKeyEvent>

namespace {

QString keyText(std::uint8_t key)
{
    switch (key) {
    case VK_BACK:
        return QStringLiteral("BACKSPACE");
    case VK_TAB:
        return QStringLiteral("Tab");
    case VK_RETURN:
        return QStringLiteral("Enter");
    case VK_ESCAPE:
        return QStringLiteral("Escape");
    case VK_INSERT:
        return QStringLiteral("Insert");
    case VK_DELETE:
        return QStringLiteral("Delete");
    default:
        break;
    }
    static const char *const navigation[] = {"Space", "PageUp", "PageDown", "End", "Home",
                                             "Left",  "Up",     "Right",    "Down"};
    if (key >= VK_SPACE && key <= VK_DOWN)
        return QLatin1String(navigation[key - VK_SPACE]);
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return QString(QChar(key));
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9)
        return QString(QChar('0' + (key - VK_NUMPAD0)));
    if (key >= VK_F1 && key <= VK_F24)
        return QStringLiteral("F%1").arg(key - VK_F1 + 1);
    // The keyboard's own name, in the desktop's portable spelling.
    const int qtKey = KeyMapping::qtKey(key);
    if (key == 0 || qtKey == Qt::Key_unknown)
        return QString();
    const Qt::KeyboardModifiers keypad = KeyMapping::isKeypadKey(key) ? Qt::KeypadModifier : Qt::NoModifier;
    return QKeySequence(QKeyCombination(keypad, Qt::Key(qtKey))).toString(QKeySequence::PortableText);
}

} // namespace

QString ShortCutKeyText(TShortCut shortCut)
{
    const QString key = keyText(std::uint8_t(shortCut & 0xFF));
    if (key.isEmpty())
        return QString();
    QString text;
    if (shortCut & scShift)
        text += QLatin1String("SHIFT+");
    if (shortCut & scCtrl)
        text += QLatin1String("CONTROL+");
    if (shortCut & scAlt)
        text += QLatin1String("ALT+");
    return text + key;
}

TShortCut ShortCutOf(const QKeySequence &sequence)
{
    if (sequence.isEmpty())
        return 0;
    const QKeyCombination combination = sequence[0];
    const QKeyEvent event(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
    const Word key = KeyMapping::virtualKey(event);
    if (key == 0 || key > 0xFF)
        return 0;
    const TShiftState shift = KeyMapping::shiftState(event);
    return TShortCut(key | (shift.testFlag(ssShift) ? scShift : 0) | (shift.testFlag(ssCtrl) ? scCtrl : 0) |
                     (shift.testFlag(ssAlt) ? scAlt : 0));
}

QString KeyGestureTextUI(const QKeySequence &sequence)
{
    return sequence.toString(QKeySequence::NativeText);
}
