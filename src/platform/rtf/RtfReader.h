#pragma once
// Reads RTF into a QTextDocument.
//
// What is kept: paragraphs and their alignment, indents, spacing, line
// spacing, tab stops, page breaks, bullets and numbering (as QTextList);
// character fonts, sizes, styles, colours, highlight and super/subscript;
// line breaks and tabs; tables as rows of cells with their widths and
// shading (a row with fewer cells spans its last cell over the rest), and
// tables nested in cells (\itapN, \nestcell, \nestrow and the nested row's
// \nesttableprops) down to MaxTableDepth;
// field results, with the field's instruction on their characters
// (rtf::FieldInstruction); bookmarks in the document's RtfBookmarkTable
// (rtf::PointBookmarks / rtf::TrailingBookmarks for those that span no text);
// paper size, margins, one header and one footer in the document's
// RtfPageSetup (stored only when the RTF gives any of them). Destinations
// the document cannot hold (style sheet, information, pictures, other
// headers and footers, any "\*" group not listed above) stay out of the text.
//
// Text bytes are CP1252; \uN is read with its \ucN fallback skipped.
// A trailing \par ends the last paragraph rather than opening an empty one;
// \page ends the paragraph and the next one starts a page
// (QTextFormat::PageBreak_AlwaysBefore, written back as \pagebb).
#include <QByteArray>

class QTextDocument;

class RtfReader
{
public:
    // Groups nested deeper than this raise ERtfError.
    static constexpr int MaxDepth = 200;
    // Paragraphs nested deeper go into the table at this depth. Qt lays
    // nested tables out in a time that about doubles with each level.
    static constexpr int MaxTableDepth = 8;
    // Cells of one table row beyond this many go into the last cell.
    static constexpr int MaxColumns = 63;

    // True when the text starts (after blanks) with "{\rtf".
    static bool isRtf(const QByteArray &text);

    // Replaces the content of document by that of rtf. Raises ERtfError when
    // rtf is not RTF or nests too deep; a truncated or unbalanced document
    // gives what was read up to its end.
    static void read(const QByteArray &rtf, QTextDocument &document);
};
