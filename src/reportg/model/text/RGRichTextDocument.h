#pragma once
// The rich-text document of field controls on Qt's text document: the RTF is
// read by platform/rtf with its formatting, laid out at the resolution of
// the measurer it is made with, and drawn through the canvas's painter.
// The layout at the last width is kept with its line index, so a long text
// drawn page by page is laid out once, not again from its start per page.
//
// Positions are indexes into PlainText(); they are mapped to the document's
// own positions (one per paragraph end, where the plain text has CR LF).
#include "IRGRichTextDocument.h"
#include "RGTextLineIndex.h"

#include <QImage>
#include <QList>

#include <memory>

class QTextDocument;
class TextMeasurer;

// The paragraph alignment of a rich text aligned as a whole.
Qt::Alignment rgQtAlignmentOf(TAlignment alignment, bool justify);

class RGRichTextDocument : public IRGRichTextDocument
{
public:
    explicit RGRichTextDocument(std::shared_ptr<const TextMeasurer> measurer);
    ~RGRichTextDocument() override;

    // Makes it the document of rich-edit texts (RGRichTextFactories). Needs
    // the GUI application, for fonts.
    static void Install();

    // Raises ERtfError for RTF the RTF layer refuses (nesting too deep);
    // truncated or unbalanced RTF gives the text read up to its end. Text
    // that is not RTF is plain text.
    void Load(const QString &text) override;
    void SetDefaultFont(const TFont &font) override;
    void SetAlignment(TAlignment alignment, bool justify) override;
    void SetWordWrap(bool wordWrap) override;

    // Lengths are pixels at the measurer's resolution.
    QString PlainText() const override { return m_plain; }
    int Length() const override { return int(m_plain.size()); }
    int IdealWidth() const override;
    int HeightAt(int width, int position = 0) const override;
    int LineCount(int width, int position = 0) const override;
    int PositionAfterLines(int width, int position, int lineCount) const override;
    int PositionReached(int width, int height, int position) const override;
    // Draws through canvas.painter(); a canvas without one gets each line's
    // text (TextOut, without its formatting). An empty document, a width of 0 or a
    // rectangle shorter than the first line draw nothing and answer
    // position.
    int DrawFrom(DrawingCanvas &canvas, const QRect &rect, int position, long double zoom) override;
    // Character by character on the document's text, each run keeping its
    // formatting; written back as RTF. Kept until the next load or setting.
    QString ConvertedCase(TRGCaseKind kind) const override;

private:
    // Lays the document out at width (once per width) and indexes its lines.
    // False for a width that holds nothing.
    bool layOut(int width) const;
    void documentChanged();
    // The lines of cut as plain text on a canvas that has no painter.
    void drawLinesAsText(DrawingCanvas &canvas, const QRect &rect, const RGTextLineIndex::Cut &cut, double zoom) const;
    int documentPosition(int plainIndex) const;
    int plainIndex(int documentPosition) const;
    void applyAlignment();

    std::shared_ptr<const TextMeasurer> m_measurer;
    // Where the layout takes its resolution from.
    QImage m_device;
    std::unique_ptr<QTextDocument> m_document;
    QString m_plain;
    // The document position of each character of m_plain.
    QList<int> m_plainPositions;
    TAlignment m_alignment = taLeftJustify;
    bool m_justify = false;
    bool m_aligned = false;
    bool m_wordWrap = true;
    mutable int m_laidOutWidth = -1;
    mutable RGTextLineIndex m_lines;
    mutable bool m_caseValid = false;
    mutable TRGCaseKind m_caseKind = rgckNone;
    mutable QString m_caseResult;
};
