#pragma once
// Text measures of the table builder, in report-form pixels (96 per inch).
// They go through the design measurer of the report model: the program
// installs its Qt measurer at 96 pixels per inch, tests a fixed-advance one.
#include <QSize>
#include <QString>

#include <memory>

class TFont;

// Width and height of text in font.
QSize rtTextExtent(const QString &text, const TFont &font);
// The extent of n letters "A" in font.
QSize rtCharsExtent(int n, const TFont &font);
// Pixels for a length in centimetres at 96 pixels per inch, halves to even.
int rtCmToPixels(long double cm);
// " " when n <= 0; else text shortened from the right until its width + 6
// is at most the width of n letters "A"; its first character when nothing
// is left.
QString rtFitText(const QString &text, const TFont &font, int n);
// Arial in the builder's default character set; the caller owns it.
std::unique_ptr<TFont> rtCreateDefaultFont();
