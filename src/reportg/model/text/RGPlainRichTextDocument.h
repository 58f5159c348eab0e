#pragma once
// The rich-text document that keeps only the text: the RTF's plain text laid
// out as plain lines in the default font, measured through a text measurer.
// A word wider than the width is broken at the width and goes on on the next
// line, as a rich edit does, so every character has its line.
#include "IRGRichTextDocument.h"
#include "platform/graphics/TFont.h"

#include <QList>

#include <memory>

class TextMeasurer;

class RGPlainRichTextDocument : public IRGRichTextDocument
{
public:
    explicit RGPlainRichTextDocument(std::shared_ptr<const TextMeasurer> measurer);
    ~RGPlainRichTextDocument() override;

    void Load(const QString &text) override;
    void SetDefaultFont(const TFont &font) override;
    void SetAlignment(TAlignment alignment, bool justify) override;
    void SetWordWrap(bool wordWrap) override;

    QString PlainText() const override { return m_text; }
    int Length() const override { return int(m_text.size()); }
    int IdealWidth() const override;
    int HeightAt(int width, int position = 0) const override;
    int LineCount(int width, int position = 0) const override;
    int PositionAfterLines(int width, int position, int lineCount) const override;
    int PositionReached(int width, int height, int position) const override;
    int DrawFrom(DrawingCanvas &canvas, const QRect &rect, int position, long double zoom) override;
    QString ConvertedCase(TRGCaseKind kind) const override;

    // Height of one line, screen pixels.
    int LineHeight() const;

private:
    struct Line {
        int start;
        QString text;
    };
    // The lines that start at or after position, laid out at width.
    QList<Line> LinesFrom(int width, int position) const;
    int ScreenWidth(const QString &text) const;
    int FitLines(int height) const;

    std::shared_ptr<const TextMeasurer> m_measurer;
    TFont m_font;
    QString m_text;
    TAlignment m_alignment = taLeftJustify;
    bool m_wordWrap = true;
};
