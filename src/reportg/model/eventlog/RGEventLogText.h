#pragma once
// Texts in the event log: fields are separated by "|", one line per answer,
// so a text escapes "#" as "##", "|" as "#!", CR LF as "#&", a lone CR as
// "#r" and a lone LF as "#n". Unescaping undoes them; a "#" followed by
// anything else (or nothing) is read as written, so logs written without
// escapes read as before unless they hold those pairs.
#include <QString>

QString rgEventLogEscape(const QString &Text);
QString rgEventLogUnescape(const QString &Text);
