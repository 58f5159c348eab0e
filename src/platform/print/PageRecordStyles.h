#pragma once
// The pens, brushes, fonts and provenance tags of a page record. A record
// keeps each distinct value once and its primitives refer to them by index,
// so a page of a thousand cells drawn with one pen stores one pen.
#include <QImage>
#include <QRgb>
#include <QString>

struct RecordPen
{
    QRgb Color = 0xFF000000;
    // Device pixels; 0 is a one-pixel (cosmetic) pen.
    qreal Width = 0;
    // Qt::PenStyle, Qt::PenCapStyle, Qt::PenJoinStyle.
    int Style = 1;
    int Cap = 0x00;
    int Join = 0x40;

    friend bool operator==(const RecordPen &, const RecordPen &) = default;
};

struct RecordBrush
{
    QRgb Color = 0xFF000000;
    // Qt::BrushStyle; 0 is no fill.
    int Style = 0;

    friend bool operator==(const RecordBrush &, const RecordBrush &) = default;
};

struct RecordFont
{
    QString Family;
    // Em height in device pixels.
    int PixelSize = 0;
    // QFont::Weight.
    int Weight = 400;
    bool Italic = false;
    bool Kerning = false;
    // Width of the glyphs in percent of their normal width: text drawn for
    // a device whose resolution differs across and down.
    int Stretch = 100;
    // Direction of the baseline in degrees, counter-clockwise on the page
    // (0: level). The text turns about the point it is drawn at.
    double Angle = 0;

    friend bool operator==(const RecordFont &, const RecordFont &) = default;
};

// Who drew a primitive: the report control, its class and the structure
// (band) it belongs to. All empty for drawing of the page itself.
struct RecordProvenance
{
    QString Control;
    QString ClassName;
    QString Structure;

    bool isEmpty() const { return Control.isEmpty() && ClassName.isEmpty() && Structure.isEmpty(); }
    friend bool operator==(const RecordProvenance &, const RecordProvenance &) = default;
};
