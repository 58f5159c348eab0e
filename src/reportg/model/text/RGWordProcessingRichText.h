#pragma once
// The word-processing text of a field control (an application field's
// RichTextKind 1): the RTF laid out on one page the size of the field, always
// word-wrapped, and drawn whole, scaled from 96 per inch to the canvas and
// clipped to the field. The field is done after one drawing: nothing goes on
// to a next page, so every position reached is the end of the text.
#include "IRGRichTextDocument.h"
#include "RGWordProcessingDocument.h"

class RGWordProcessingRichText : public IRGRichTextDocument
{
public:
    RGWordProcessingRichText();
    ~RGWordProcessingRichText() override;

    // RTF is read with its formatting (ERtfError for RTF nested too deep);
    // other text is plain text.
    void Load(const QString &text) override;
    void SetDefaultFont(const TFont &font) override;
    void SetAlignment(TAlignment alignment, bool justify) override;
    // Word wrap stays on: the text always wraps at the field's width.
    void SetWordWrap(bool) override {}

    QString PlainText() const override;
    int Length() const override { return int(PlainText().size()); }
    int IdealWidth() const override;
    int HeightAt(int width, int position = 0) const override;
    int LineCount(int width, int position = 0) const override;
    int PositionAfterLines(int, int, int) const override { return Length(); }
    int PositionReached(int, int, int) const override { return Length(); }
    // rect is in the canvas's pixels and zoom its resolution over 96: the
    // page is rect's size at 96 per inch, without margins, header or footer.
    // Draws through canvas.painter(); a canvas without one gets the lines'
    // text (TextRect). An empty text draws nothing.
    int DrawFrom(DrawingCanvas &canvas, const QRect &rect, int position, long double zoom) override;
    QString ConvertedCase(TRGCaseKind kind) const override;

private:
    // Lays the body out as one page of width x height (96 per inch).
    void setPage(double width, double height) const;

    mutable RGWordProcessingDocument m_document;
    QString m_source;
};
