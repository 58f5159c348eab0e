#pragma once
// Window messages known by name: the first registration of a name gives it a
// number from 0xC000 up, which every later registration of the same name
// (letter case ignored) answers for the life of the process. Lets two units
// that do not know each other agree on a message.
#include <QString>

constexpr unsigned FirstRegisteredMessage = 0xC000;

// 0 for an empty name.
unsigned RegisterWindowMessage(const QString &name);

// The message a scrolling form performs to learn the least size its content
// needs: WParam 0 asks a width, 1 a height, in pixels; a form that sets
// none answers 0.
unsigned kdGetConstraintMessage();
