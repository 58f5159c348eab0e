#pragma once
// What the RTF layer stores on QTextDocument formats beyond Qt's own
// properties, and the unit conversions between RTF and the document.
//
// Units: RTF measures lengths in twips (1/20 point, 1440 per inch) and font
// sizes in half-points. The document measures margins, indents and tab
// positions in pixels at the fixed design resolution of 96 per inch, so one
// pixel is exactly 15 twips; font sizes are in points.
#include <QTextFormat>
#include <QtMath>

namespace rtf {

enum Property {
    // QString on a character format: instruction of the field whose result the
    // characters are (for example "MERGEFIELD UF_Nom").
    FieldInstruction = QTextFormat::UserProperty + 0x5210,
    // int on a character format: tells two adjacent fields with the same
    // instruction apart; unique within one read document.
    FieldId,
    // int on a character format: \fcharset of the run's font, set only when
    // not 0 (ANSI).
    FontCharset,
    // QStringList on a character format: bookmarks that mark the position just
    // before this character and span no text.
    PointBookmarks,
    // QStringList on a block format: bookmarks spanning no text at the end of
    // the paragraph.
    TrailingBookmarks,
    // int on a table cell format: width of the cell in twips, as its row
    // defines it.
    CellWidth,
    // int on a table format: left edge of the rows in twips (\trleft).
    RowLeft,
    // int on a character, block or table format that holds lists (bookmark
    // names, font families, tab stops, column widths): a hash of their values. The document's
    // format store hashes a list by its type alone, so formats that differ
    // only by such lists would all share one bucket and each new one be
    // compared with all the others.
    ListValuesHash,
    // int on a character format: the segment of the text the characters are
    // in, for the document's RtfBookmarkTable; set only inside a bookmark.
    BookmarkSegment,
};

constexpr int TwipsPerPixel = 15; // 1440 twips per inch / 96 pixels per inch

inline qreal twipsToPixels(int twips) { return twips / qreal(TwipsPerPixel); }
// Bounded so that no length of a document overflows an RTF parameter.
inline int pixelsToTwips(qreal pixels)
{
    return qRound(qBound(qreal(-1e9), pixels * TwipsPerPixel, qreal(1e9)));
}

// \fsN is in half-points; QTextCharFormat::fontPointSize in points.
inline qreal halfPointsToPoints(int halfPoints) { return halfPoints / 2.0; }
inline int pointsToHalfPoints(qreal points) { return qRound(qBound(qreal(0), points * 2, qreal(1e6))); }

// \slN with \slmult1 is in 240ths of a single line; Qt's proportional line
// height is a percentage of it.
inline qreal lineMultipleToPercent(int sl) { return sl * 100.0 / 240.0; }
inline int percentToLineMultiple(qreal percent)
{
    return qRound(qBound(qreal(-1e9), percent * 2.4, qreal(1e9)));
}

} // namespace rtf
