#pragma once
// One printer job's output: a document of pages drawn with a QPainter. The
// device applies the page setup it was made with; it is used for one job.
#include "PdfOutline.h"
#include "PrinterInfo.h"

#include <QString>

class QPainter;

class PrintJobDevice
{
public:
    virtual ~PrintJobDevice() = default;
    // Starts the document; false when it cannot start or the user cancels.
    virtual bool beginDocument(const QString &title) = 0;
    // A new sheet side; the painter draws on it until endPage.
    virtual void beginPage() = 0;
    virtual QPainter &painter() = 0;
    virtual void endPage() = 0;
    // Ends the document; false when its output could not be completed.
    virtual bool endDocument() = 0;
    // Drops the document: nothing is printed, no file is left.
    virtual void abortDocument() = 0;
    // The device's resolution and sheet.
    virtual PrinterInfo info() const = 0;
    // Why beginDocument or endDocument failed; empty after a cancel.
    virtual QString errorString() const { return QString(); }
    // The outline of the document's pages, written by endDocument; a device
    // that writes no PDF file has none and ignores it.
    virtual void setOutline(std::vector<PdfOutlineItem> outline) { Q_UNUSED(outline); }
};
