#pragma once
// Event handler types of the control model. Sender is the object that fires.
#include "platform/ui/ShiftState.h"
#include "platform/ui/VirtualKeys.h"

#include <QChar>
#include <functional>

class QObject;

using TNotifyEvent = std::function<void(QObject *Sender)>;
// Key = 0 consumes the key.
using TKeyEvent = std::function<void(QObject *Sender, Word &Key, TShiftState Shift)>;
// Key = QChar() consumes the character.
using TKeyPressEvent = std::function<void(QObject *Sender, QChar &Key)>;
