#pragma once
// Adds an outline (bookmarks) to a finished PDF file. Qt 6.4 cannot write
// one: QPdfWriter, QPagedPaintDevice and QtPrintSupport have no outline or
// bookmark call (checked against the 6.4.2 headers), so libqpdf adds it in a
// pass after the document is closed.
#include <QString>

#include <vector>

struct PdfOutlineItem
{
    QString title;
    // 0-based page of the target.
    int pageIndex = 0;
    // Target point in PDF points from the page's top-left corner.
    double x = 0;
    double y = 0;
    // A closed item shows its children only when the reader opens it.
    bool closed = false;
    std::vector<PdfOutlineItem> children;
};

// Reads inputFile, adds the items as the document's outline (replacing any)
// and writes outputFile (which must be another file). Items aimed at a page
// the document lacks point at its last page. False, with error set, when the
// input cannot be read or the output cannot be written.
bool writePdfOutline(const QString &inputFile, const QString &outputFile, const std::vector<PdfOutlineItem> &items,
                     QString *error = nullptr);
