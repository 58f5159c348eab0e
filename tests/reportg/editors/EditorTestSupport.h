#pragma once
// What the editor tests share: letting posted events run, and keys typed
// as a keyboard sends them to the focused widget.
#include "platform/ui/testing/UiTesting.h"

#include <QApplication>
#include <QClipboard>
#include <QString>

namespace editortest {

inline void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

inline void press(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    UiTesting::typeKey({qtKey, modifiers, {}});
    settle();
}

// Each character typed in turn; "\n" is Enter and "\t" is Tab.
inline void typeKeys(const QString &text)
{
    for (QChar c : text) {
        if (c == QLatin1Char('\n'))
            UiTesting::typeKey({Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")});
        else if (c == QLatin1Char('\t'))
            UiTesting::typeKey({Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")});
        else
            UiTesting::typeText(QString(c));
    }
    settle();
}

// Text put on the clipboard, then Ctrl+V.
inline void pasteKeys(const QString &text)
{
    QApplication::clipboard()->setText(text);
    UiTesting::typeKey({Qt::Key_V, Qt::ControlModifier, QString(QChar(22))});
    settle();
}

} // namespace editortest
