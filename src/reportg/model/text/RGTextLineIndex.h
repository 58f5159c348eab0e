#pragma once
// The lines of a laid-out text document, in the order they stand on the page,
// and where a page of a given height cuts them. Positions are document
// positions. A cut never goes through a line: lines side by side (the cells
// of a table row) are cut only where none of them crosses, so each line is
// drawn whole on exactly one page.
#include <QList>

class QTextDocument;

class RGTextLineIndex
{
public:
    struct Line
    {
        double top = 0;
        double bottom = 0;
        int position = 0; // of the line's first character
    };
    // What one page draws: the band [top, bottom) of the document, and the
    // position the next page goes on from. bottom == top: nothing fits.
    struct Cut
    {
        double top = 0;
        double bottom = 0;
        int next = 0;
    };

    RGTextLineIndex() = default;
    // lines in any order; end is the position after the last character.
    RGTextLineIndex(QList<Line> lines, int end);
    // Every line of every block, table cells included, as laid out now.
    static RGTextLineIndex fromDocument(const QTextDocument &document);

    bool isEmpty() const { return m_byPosition.isEmpty(); }
    int lineCount() const { return int(m_byPosition.size()); }
    // The position after the last character.
    int end() const { return m_end; }
    // Top of the line holding position (the last one starting at or before
    // it); the bottom of the text from the end on.
    double topOf(int position) const;
    double bottom() const { return m_bottom; }
    // The smallest position of the lines starting in [top, bottom) (end
    // when none): where the text of a page's band begins.
    int firstPositionBetween(double top, double bottom) const;
    // Lines that start at or below the top of the line holding position.
    int linesFrom(int position) const;
    // The first position count lines after the line holding position, in
    // position order; end when fewer remain.
    int positionAfterLines(int position, int count) const;
    // The lowest cut at most height below the top of the line holding
    // position; nothing (position unchanged) when not even one line fits.
    Cut cutFrom(int position, double height) const;

private:
    QList<Line> m_byPosition;
    QList<Line> m_byTop;
    int m_end = 0;
    double m_bottom = 0;
};
