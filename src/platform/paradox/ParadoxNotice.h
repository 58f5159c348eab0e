#pragma once
// Notices of the engine meant for the program's error log: something it
// mended on its own (an index rebuilt), which no caller has to act on.
#include <QString>
#include <functional>

// The program's error log takes the notices; without a handler they go to
// Qt's warning output. An empty handler restores that.
void setParadoxNoticeHandler(std::function<void(const QString &)> handler);
void reportParadoxNotice(const QString &text);
