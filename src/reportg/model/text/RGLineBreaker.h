#pragma once
// How a field's value text is cut into lines at a width. Paragraphs end at
// each carriage return (a line feed right after it belongs to it). With
// autoSize a paragraph is one line. Otherwise words (each ending after a
// space, a "-" or a carriage return) fill lines up to the width; without
// word wrap the first overflowing word is cut at the width and the rest of
// the paragraph is dropped; with word wrap a word wider than the width keeps
// its full length at the start of a line and is cut to the width after
// other words. Always ends, whatever the measure answers.
#include <QString>
#include <QStringList>

#include <functional>

class RGLineBreaker
{
public:
    // Width of a text in the unit of width; 0 when it cannot be measured.
    using Measure = std::function<int(const QString &text)>;

    static QStringList Break(const QString &text, int width, bool wordWrap, bool autoSize, const Measure &measure);
    // Width of the widest line, 0 for none.
    static int Widest(const QStringList &lines, const Measure &measure);
    static QStringList Paragraphs(const QString &text);
    static QStringList Words(const QString &paragraph);
    // The largest count n in [minimum, text size] whose first n characters
    // appended to head stay within width; minimum when none does. The
    // measure is taken as growing with the text, so a binary search keeps
    // very long words cheap.
    static int FittingCount(const QString &head, const QString &text, int width, int minimum, const Measure &measure);
};
