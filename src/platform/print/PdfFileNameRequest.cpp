/*
 * Proposes a PDF path for a job and lets an installed callback change or refuse it. The callback
 * sits in one function-local static, shared without a lock by the function that sets it and the
 * one that asks.
 */
#include "PdfFileNameRequest.h"

#include <QDir>
#include <QStandardPaths>

namespace {

PdfFileNameRequest &installedPdfFileNameRequest()
{
    static PdfFileNameRequest request;
    return request;
}

} // namespace

PdfFileNameRequest setPdfFileNameRequest(PdfFileNameRequest request)
{
    // Moved out before the new callback goes in, so the caller can later pass the returned value
    // back to restore it.
    PdfFileNameRequest previous = std::move(installedPdfFileNameRequest());
    installedPdfFileNameRequest() = std::move(request);
    return previous;
}

QString defaultPdfFileName(const QString &jobTitle)
{
    QString stem = jobTitle.trimmed();
    // Works on the trimmed title: " a/b " becomes "a_b", so a slash cannot split the name into
    // folders.
    for (QChar &c : stem)
        if (c == QLatin1Char('/') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    if (stem.isEmpty() || stem == QLatin1String(".") || stem == QLatin1String(".."))
        stem = QStringLiteral("document");
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    return QDir(folder).filePath(stem + QStringLiteral(".pdf"));
}

bool requestPdfFileName(const QString &jobTitle, QString &fileName)
{
    fileName = defaultPdfFileName(jobTitle);
    const PdfFileNameRequest &request = installedPdfFileNameRequest();
    // With no callback installed this is true at once and fileName keeps the default set above.
    return !request || request(jobTitle, fileName);
}
