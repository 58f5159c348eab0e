#pragma once
// Prints a text document on the default printer of the process-wide printer
// object, without a dialog: one job titled as asked on each of its canvases,
// the document laid out on the printer's printable area, page after page.
// It lives with the printer object because the program's printers are only
// reached through it.
#include <QString>

class QTextDocument;

// A cancel of the PDF printer's file-name question ends silently (EAbort);
// no printer, no default printer or a failed job raise ERGPrinter or the
// job's error, for the application's handler.
void rgPrintDocument(const QTextDocument &document, const QString &caption);
