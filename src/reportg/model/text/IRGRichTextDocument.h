#pragma once
// A rich text (RTF) as a field control measures and draws it: its plain
// text, its height at a width, and its drawing from a continuation position
// into a rectangle, which answers the position reached so that the next page
// goes on from there. Positions are character indexes into PlainText().
// Lengths are screen pixels (96 per inch) unless said otherwise.
// Implementations are made by the factory of RGRichTextFactory.h.
#include "RGCaseConversion.h"
#include "platform/controls/TAlignment.h"

#include <QRect>
#include <QString>

class DrawingCanvas;
class TFont;

class IRGRichTextDocument
{
public:
    virtual ~IRGRichTextDocument() = default;

    // Replaces the document. Never raises: a text that cannot be read as RTF
    // is kept as plain text.
    virtual void Load(const QString &text) = 0;
    // The font of text that names none, and the one the plain reading uses.
    virtual void SetDefaultFont(const TFont &font) = 0;
    // Gives every paragraph that alignment (justified when justify is set
    // and the alignment is left).
    virtual void SetAlignment(TAlignment alignment, bool justify) = 0;
    // Off: a paragraph is one line, whatever the width.
    virtual void SetWordWrap(bool wordWrap) = 0;

    // Paragraphs end with CR LF, the last one without.
    virtual QString PlainText() const = 0;
    virtual int Length() const = 0;
    // Width of the widest paragraph left unbroken.
    virtual int IdealWidth() const = 0;
    // Height of the text from position laid out at width.
    virtual int HeightAt(int width, int position = 0) const = 0;
    // Lines of the text from position laid out at width.
    virtual int LineCount(int width, int position = 0) const = 0;
    // The position after lineCount lines from position at width (Length()
    // when fewer lines remain).
    virtual int PositionAfterLines(int width, int position, int lineCount) const = 0;
    // The position after what fits in width x height from position: the
    // first character of the first line that does not fit whole; Length()
    // when everything fits.
    virtual int PositionReached(int width, int height, int position) const = 0;

    // Draws what fits rect (device pixels of canvas) from position; zoom
    // scales screen pixels to the canvas's. Answers the position reached, as
    // PositionReached does.
    virtual int DrawFrom(DrawingCanvas &canvas, const QRect &rect, int position, long double zoom) = 0;

    // The document as rich text with the letter case of its characters
    // changed, keeping what formatting the implementation keeps.
    virtual QString ConvertedCase(TRGCaseKind kind) const = 0;
};
