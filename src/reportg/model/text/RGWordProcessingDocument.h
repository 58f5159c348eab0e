#pragma once
// A word-processing document: an RTF text laid out on pages of its own
// paper size and margins (platform/rtf's RtfPageSetup), with one header and
// one footer drawn on every page. It answers how many pages there are and
// paints page n on a painter at any resolution; it is written back as RTF.
//
// Lengths are pixels at 96 per inch (the design resolution) unless said
// otherwise; the page setup is in twips. The layout is made once at 96 per
// inch and drawn scaled, so every resolution shows the same lines.
// The body is the QTextDocument that the word-processing body generator
// edits in place: its tables, rows, cells and blocks.
#include "platform/rtf/RtfPageSetup.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSizeF>

#include <memory>

class PageRecord;
class QPainter;
class QTextDocument;

class RGWordProcessingDocument
{
public:
    RGWordProcessingDocument();
    ~RGWordProcessingDocument();
    RGWordProcessingDocument(const RGWordProcessingDocument &) = delete;
    RGWordProcessingDocument &operator=(const RGWordProcessingDocument &) = delete;

    // Makes it the document of word-processing texts of field controls
    // (RGRichTextFactories, rgrtkWordProcessing). Needs the GUI application,
    // for fonts.
    static void Install();

    // Replaces the document by rtf with its page setup. Raises ERtfError for
    // text that is not RTF or nests too deep; a truncated text gives what was
    // read up to its end. The body is laid out when first asked for.
    void LoadRtf(const QByteArray &rtf);
    // The body, header and footer as RTF (the page setup always written).
    QByteArray WriteRtf() const;

    // The body laid out on the pages.
    QTextDocument &Body();
    const QTextDocument &Body() const;
    // The body as it stands, without laying it out: for edits and reads that
    // need no lines (a large table takes longer to lay out than to build).
    QTextDocument &BodyUnlaid() { return *m_body; }

    RtfPageSetup PageSetup() const { return m_setup; }
    // Lays the pages out again for setup; its header and footer are read
    // (an unreadable one is none).
    void SetPageSetup(const RtfPageSetup &setup);

    // The whole sheet, 96-per-inch pixels.
    QSizeF PaperSize() const;
    // At least 1: an empty document has one empty page.
    int PageCount() const;
    // Page (0-based) as a record at 96 per inch, the whole sheet: header,
    // body clipped to the page's band, footer. Empty out of range.
    std::shared_ptr<const PageRecord> RecordPage(int page) const;
    // Paints page (nothing out of range) with the sheet's top-left at the
    // painter's origin, 96-per-inch pixels multiplied by scale. On a page
    // record without a clip, the page goes in as a nested record; elsewhere
    // it is played.
    // The layout stays the 96-per-inch one: every resolution shows the same
    // lines, and fonts keep their size.
    void DrawPage(QPainter &painter, int page, double scale) const;
    // DrawPage with the sheet's top-left at target's, clipped to target
    // (the painter's pixels); the painter is left as it was.
    void DrawPageClipped(QPainter &painter, int page, const QRect &target, double scale) const;
    // The plain text of the body.
    QString PlainText() const;

private:
    // Lays the body out, once after each loading, on the 96-per-inch device.
    void ensureLayout() const;
    // Sets the body's page size from the setup (Qt paginates on it).
    void applyPageSize() const;
    void drawPart(QPainter &painter, const QTextDocument &part, double top) const;

    // Where the layout takes its 96-per-inch resolution from (given to the
    // layout when first asked for, also by const readers).
    mutable QImage m_device;
    std::unique_ptr<QTextDocument> m_body;
    std::unique_ptr<QTextDocument> m_header; // null when none
    std::unique_ptr<QTextDocument> m_footer;
    RtfPageSetup m_setup;
    mutable bool m_laidOut = false;
};
