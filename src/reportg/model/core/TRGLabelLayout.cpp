/*
 * Turns a chosen label sheet into design-pixel sizes, gaps and counts. A constant table holds one
 * text row per format, and SetFormat splits the row, converts its centimetres, and hands the two
 * margins to the owning report while keeping the other six numbers here. Editing one of those
 * numbers goes through setNumber, which drops back to the user-defined format. The format and the
 * numbers thus stay in step: while a predefined format is set, the numbers are those of its row.
 */
#include "TRGLabelLayout.h"

#include "TRGReport.h"
#include "platform/controls/THeadlessForm.h"
#include "platform/rtl/Exceptions.h"
#include "reportg/model/base/RGOfClass.h"

#include <cmath>

namespace {

// Name, top margin, left margin, width, height, vertical gap, horizontal
// gap (centimetres), labels across, labels down; %1 takes the usage text.
struct Sheet
{
    const char16_t *row;
    // Null when the name has no %1 to fill.
    const char16_t *usage;
};

// Indexed by TRGLabelFormat, so the rows must keep the enum's order. A missing row would still
// compile and leave a null entry at the end.
const Sheet Sheets[rgLabelFormatCount] = {
    {u"Format d'étiquette personnalisé", nullptr},
    {u"Inmac 220709|1.5|0.4|9.9|3.8|0|0.3|2|7", nullptr},
    {u"Inmac 220710|1.2|0.4|9.9|3.4|0|0.3|2|8", nullptr},
    {u"Inmac 220712|1.5|0.7|6.4|3.8|0|0.2|3|7", nullptr},
    {u"Raja ES4|0.8|0|10.5|14|0|0|2|2", nullptr},
    {u"Raja ES16|0.8|0|10.5|3.5|0|0|2|8", nullptr},
    {u"Raja ES24|0.8|0|7|3.5|0|0|3|8", nullptr},
    {u"Avery 5160 (%1)|1.3|0.5|6.7|2.5|0|0.3|3|10", u"adresse"},
    {u"Avery 5161 (%1)|1.3|0.4|10.2|2.5|0|0.5|2|10", u"adresse"},
    {u"Avery 5162 (%1)|2.1|0.4|10.2|3.4|0|0.5|2|7", u"adresse"},
    {u"Avery 5163 (%1)|1.3|0.4|10.2|5.1|0|0.5|2|5", u"adresse/expéditeur"},
    {u"Avery 5164 (%1)|1.3|0.4|10.2|8.5|0|0.5|2|3", u"adresse/expéditeur"},
    {u"Avery 5196 (%1)|1.3|0.3|7|7|0.6|0|3|3", u"disquette 3\"1/2"},
    {u"Avery 5197 (%1)|2.5|0.4|10.2|3.8|0|0.5|2|6", u"disquette 5\"1/4"},
    {u"Avery 5198 (%1)|1.3|1.3|8.9|4.2|0|1.3|2|6", u"cassette audio"},
    {u"Avery 5199 (%1)|2.3|2.7|7.8|4.7|0|0.6|2|5", u"face cassette vidéo"},
    {u"Avery 5199a (%1)|1.3|3.4|14.8|1.7|0|0|1|15", u"côté cassette vidéo"},
    {u"Avery 5395 (%1)|1.5|1.8|8.6|5.9|0.4|1|2|4", u"badge nominatif"},
};

// The user-defined row has no bar and gives a single piece, the name; the predefined rows give
// nine.
QStringList sheetPieces(TRGLabelFormat format)
{
    const Sheet &sheet = Sheets[format];
    QString row = QString::fromUtf16(sheet.row);
    if (sheet.usage)
        row = row.arg(QString::fromUtf16(sheet.usage));
    QStringList pieces = row.split(QLatin1Char('|'));
    for (QString &piece : pieces)
        piece = piece.trimmed();
    return pieces;
}

// Centimetres to design pixels.
int toDesignPixels(const QString &centimetres)
{
    const double cm = centimetres.toDouble();
    // Rounds to the nearest pixel: at 96 per inch, 9.9 cm is 374.17 and gives 374, while 3.8 cm is
    // 143.62 and gives 144.
    return int(std::lround(cm * THeadlessForm::DesignPixelsPerInch / 2.54));
}

} // namespace

void TRGLabelLayout::PublishProperties(TPropertyPublisher<TRGLabelLayout> &p)
{
    // With a predefined sheet the numbers need no storing, since setting Format works them out
    // again from the table.
    const auto userDefined = [](const TRGLabelLayout *l) { return l->Format() == rglfUserDefined; };
    // Shown by the designer; a value read from a stream is dropped.
    p.string("Description", &TRGLabelLayout::Description, [](TRGLabelLayout *, const QString &) {}).neverStored();
    p.enumeration("Format", &TRGLabelLayout::Format, &TRGLabelLayout::SetFormat,
                  {"rglfUserDefined", "rglfInMac220709", "rglfInMac220710", "rglfInMac220712", "rglfRajaES4",
                   "rglfRajaES16", "rglfRajaES24", "rglfAvery5160", "rglfAvery5161", "rglfAvery5162",
                   "rglfAvery5163", "rglfAvery5164", "rglfAvery5196", "rglfAvery5197", "rglfAvery5198",
                   "rglfAvery5199", "rglfAvery5199a", "rglfAvery5395"})
        .byDefault(rglfUserDefined);
    p.integer("Height", &TRGLabelLayout::Height, &TRGLabelLayout::SetHeight).byDefault(0).storedWhen(userDefined);
    p.integer("HorizontalGap", &TRGLabelLayout::HorizontalGap, &TRGLabelLayout::SetHorizontalGap)
        .byDefault(0)
        .storedWhen(userDefined);
    p.integer("HorizontalNumber", &TRGLabelLayout::HorizontalNumber, &TRGLabelLayout::SetHorizontalNumber)
        .byDefault(0)
        .storedWhen(userDefined);
    p.integer("VerticalGap", &TRGLabelLayout::VerticalGap, &TRGLabelLayout::SetVerticalGap)
        .byDefault(0)
        .storedWhen(userDefined);
    p.integer("VerticalNumber", &TRGLabelLayout::VerticalNumber, &TRGLabelLayout::SetVerticalNumber)
        .byDefault(0)
        .storedWhen(userDefined);
    p.integer("Width", &TRGLabelLayout::Width, &TRGLabelLayout::SetWidth).byDefault(0).storedWhen(userDefined);
}

TRGLabelLayout::TRGLabelLayout(TRGReport *report) : m_report(report) {}

void TRGLabelLayout::Assign(const TPersistent *source)
{
    const auto *other = rgOfClass<TRGLabelLayout>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // Taking over a different predefined sheet also changes the margins of this layout's own
    // report. For a user-defined source the margins are not copied.
    SetFormat(other->Format());
    if (m_format != rglfUserDefined)
        return;
    // The format is already user-defined here, so the fields can be copied without the setters.
    m_width = other->m_width;
    m_height = other->m_height;
    m_verticalGap = other->m_verticalGap;
    m_horizontalGap = other->m_horizontalGap;
    m_horizontalNumber = other->m_horizontalNumber;
    m_verticalNumber = other->m_verticalNumber;
}

QString TRGLabelLayout::Description() const
{
    return sheetPieces(m_format).value(0);
}

void TRGLabelLayout::SetFormat(TRGLabelFormat value)
{
    // Choosing the current sheet again does nothing, so it does not reapply the margins.
    if (value == m_format)
        return;
    // Checked before m_format changes, so a refused value leaves the layout as it was and never
    // indexes the table.
    if (int(value) < 0 || int(value) >= rgLabelFormatCount)
        throw EConvertError(QStringLiteral("Format d'étiquette inconnu (%1)").arg(int(value)));
    m_format = value;
    if (value == rglfUserDefined)
        return;
    // Piece 0 is the name, 1 to 6 are lengths and 7 and 8 are counts. Inmac 220709 gives margins
    // of 57 and 15, labels of 374 by 144, gaps of 0 vertically and 11 horizontally, 2 across and 7
    // down.
    const QStringList pieces = sheetPieces(value);
    // Straight into the report: its margin setters would switch the sheet
    // back to the user-defined format.
    if (m_report)
        m_report->StoreMargins(toDesignPixels(pieces.at(1)), toDesignPixels(pieces.at(2)));
    m_width = toDesignPixels(pieces.at(3));
    m_height = toDesignPixels(pieces.at(4));
    m_verticalGap = toDesignPixels(pieces.at(5));
    m_horizontalGap = toDesignPixels(pieces.at(6));
    m_horizontalNumber = pieces.at(7).toInt();
    m_verticalNumber = pieces.at(8).toInt();
}

void TRGLabelLayout::setNumber(int &number, int value)
{
    // Setting the value already held keeps a predefined sheet: on Inmac 220709 a height of 144
    // changes nothing, while 150 makes the format user-defined and leaves the other five numbers
    // as the sheet set them.
    if (value == number)
        return;
    SetFormat(rglfUserDefined);
    number = value;
}

// Takes design pixels, not the centimetres of the table.
void TRGLabelLayout::SetHeight(int value)
{
    setNumber(m_height, value);
}

void TRGLabelLayout::SetWidth(int value)
{
    setNumber(m_width, value);
}

void TRGLabelLayout::SetHorizontalGap(int value)
{
    setNumber(m_horizontalGap, value);
}

void TRGLabelLayout::SetVerticalGap(int value)
{
    setNumber(m_verticalGap, value);
}

// A count of labels, like the vertical number, so no unit conversion applies.
void TRGLabelLayout::SetHorizontalNumber(int value)
{
    setNumber(m_horizontalNumber, value);
}

void TRGLabelLayout::SetVerticalNumber(int value)
{
    setNumber(m_verticalNumber, value);
}
