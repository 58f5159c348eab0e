/*
 * Builds a PDF outline tree from nested items and saves the document under another name.
 * OutlineBuilder first collects the page objects and their heights, then link walks the items
 * recursively, chaining siblings and hanging children under their parent. The count it returns at
 * the top level goes into the outline root, which is then attached to the document catalog before
 * writing.
 */
#include "PdfOutline.h"

#include <QFile>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>

namespace {

class OutlineBuilder
{
public:
    explicit OutlineBuilder(QPDF &pdf) : m_pdf(pdf)
    {
        for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(pdf).getAllPages()) {
            m_pages.push_back(page.getObjectHandle());
            // The upper edge of the media box serves as the page height when y is turned over in
            // destination.
            m_pageHeights.push_back(page.getMediaBox().getArrayAsRectangle().ury);
        }
    }

    // Links the items under parent; returns how many of them a reader shows
    // with parent open (the items and the descendants of their open items).
    long long link(QPDFObjectHandle parent, const std::vector<PdfOutlineItem> &items)
    {
        QPDFObjectHandle previous;
        long long visible = 0;
        for (const PdfOutlineItem &item : items) {
            // Nodes are indirect objects because parent, previous and next refer to each other in
            // cycles, which only references can express.
            QPDFObjectHandle node = m_pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
            node.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(item.title.toStdString()));
            node.replaceKey("/Parent", parent);
            // destination subtracts one from the page count, so it must not run for a document
            // without pages.
            if (!m_pages.empty())
                node.replaceKey("/Dest", destination(item));
            if (previous.isInitialized()) {
                node.replaceKey("/Prev", previous);
                previous.replaceKey("/Next", node);
            } else {
                parent.replaceKey("/First", node);
            }
            ++visible;
            if (!item.children.empty()) {
                const long long inside = link(node, item.children);
                // The sign tells a reader whether the item starts open. With two childless
                // children, an open item gets 2 and adds 3 to its parent's total; a closed one
                // gets -2 and adds just 1, itself.
                node.replaceKey("/Count", QPDFObjectHandle::newInteger(item.closed ? -inside : inside));
                if (!item.closed)
                    visible += inside;
            }
            previous = node;
        }
        if (previous.isInitialized())
            parent.replaceKey("/Last", previous);
        return visible;
    }

private:
    QPDFObjectHandle destination(const PdfOutlineItem &item) const
    {
        // Clamps both ends: in a three-page document, page -1 becomes 0 and page 7 becomes 2.
        const size_t index = std::min<size_t>(size_t(std::max(item.pageIndex, 0)), m_pages.size() - 1);
        QPDFObjectHandle dest = QPDFObjectHandle::newArray();
        dest.appendItem(m_pages[index]);
        dest.appendItem(QPDFObjectHandle::newName("/XYZ"));
        dest.appendItem(QPDFObjectHandle::newReal(item.x, 2));
        // PDF measures y upwards from the bottom, the items downwards from the top: y = 100 on a
        // page 842 points high gives 742.
        dest.appendItem(QPDFObjectHandle::newReal(m_pageHeights[index] - item.y, 2));
        // A null zoom leaves the reader's current magnification alone.
        dest.appendItem(QPDFObjectHandle::newNull());
        return dest;
    }

    QPDF &m_pdf;
    std::vector<QPDFObjectHandle> m_pages;
    std::vector<double> m_pageHeights;
};

} // namespace

bool writePdfOutline(const QString &inputFile, const QString &outputFile, const std::vector<PdfOutlineItem> &items,
                     QString *error)
{
    try {
        // libqpdf keeps the name pointers it is given: the bytes live here.
        const QByteArray input = QFile::encodeName(inputFile);
        const QByteArray output = QFile::encodeName(outputFile);
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processFile(input.constData());
        QPDFObjectHandle outlines = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        outlines.replaceKey("/Type", QPDFObjectHandle::newName("/Outlines"));
        const long long visible = OutlineBuilder(pdf).link(outlines, items);
        outlines.replaceKey("/Count", QPDFObjectHandle::newInteger(visible));
        QPDFObjectHandle root = pdf.getRoot();
        root.replaceKey("/Outlines", outlines);
        // An empty list still replaces an earlier outline, but leaves the document's opening mode
        // as it was.
        if (!items.empty())
            root.replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));
        // The QPDF object reads from the input file as it needs objects, also during write, hence
        // the need for a separate output file.
        QPDFWriter writer(pdf, output.constData());
        writer.write();
        return true;
    } catch (const std::exception &e) {
        // libqpdf reports failures by throwing; they end here, and callers see only false and the
        // optional text.
        if (error)
            *error = QString::fromLocal8Bit(e.what());
        return false;
    }
}
