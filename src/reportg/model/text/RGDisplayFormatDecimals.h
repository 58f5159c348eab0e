#pragma once
// A number display format fitted to a field's number of decimals: each
// ";" section (trimmed) ends up with exactly that many digit places ("#" or
// "0") after its first point. Extra places are removed from the right (with
// none wanted the point goes too); missing ones are inserted as "#" right
// after the point. Text between apostrophes is never touched; a section
// without a point is left as it is.
#include <QString>

class RGDisplayFormatDecimals
{
public:
    static QString Adjust(const QString &format, int decimals);
    static QString AdjustSection(const QString &section, int decimals);
};
