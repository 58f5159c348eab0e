#pragma once
// A name or text read from a component stream as a message shows it:
// control characters and other unprintable ones of a damaged stream are
// escaped ("\x01", "\u0085"), so that they neither break nor hide the
// message.
#include <QString>

QString streamTextForMessage(const QString &streamText);
