#pragma once
// How a job on the built-in PDF printer learns where to write. The report
// printer object installs an answer that asks the user; without one, the
// job writes its title + ".pdf" into the user's documents folder.
#include <QString>

#include <functional>

// fileName holds the proposed name on entry and the chosen one on return;
// false when the user cancels.
using PdfFileNameRequest = std::function<bool(const QString &jobTitle, QString &fileName)>;

// The answer in force; nullptr restores the default. Returns the previous one.
PdfFileNameRequest setPdfFileNameRequest(PdfFileNameRequest request);

// The default name for a job: its title (with "/" and control characters
// replaced, "document" when empty) + ".pdf", in the documents folder.
QString defaultPdfFileName(const QString &jobTitle);

// The proposed name through the answer in force; false when cancelled.
bool requestPdfFileName(const QString &jobTitle, QString &fileName);
