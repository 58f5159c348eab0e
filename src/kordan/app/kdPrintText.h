#pragma once
// Plain-text printing of a list of lines: one line of the page's font per
// text line, as many pages as needed.
#include <QStringList>

class QPrinter;

// Raises EInOutError when the printer cannot be opened or a page cannot be
// started; nothing is left half-open.
void kdPrintText(const QStringList &lines, QPrinter &printer);
