/*
 * Translates between integers and identifiers by a linear search of a constant table that the
 * caller chooses. ColorIdents and CursorIdents hand out views of two tables with static storage,
 * so the spans stay valid for the whole run, and IdentToInt and IntToIdent walk such a view from
 * the front. The entries need no particular order, but the first match wins: a second name added
 * for a value would still be read, yet not written.
 */
#include "IdentMap.h"

namespace {

// System colours are 0xFF000000 plus the index of the system's colour.
constexpr qint32 systemColor(int index)
{
    // The OR is done unsigned because 0xFF000000 does not fit a positive qint32; the result is
    // negative: systemColor(15) is 0xFF00000F, that is -16777201.
    return qint32(0xFF000000u | unsigned(index));
}

// Plain colours hold red in the low byte and blue in the third: 0x0000FF is clRed, 0xFF0000 is
// clBlue.
constexpr TIdentMapEntry colors[] = {
    {0x000000, "clBlack"},
    {0x000080, "clMaroon"},
    {0x008000, "clGreen"},
    {0x008080, "clOlive"},
    {0x800000, "clNavy"},
    {0x800080, "clPurple"},
    {0x808000, "clTeal"},
    {0x808080, "clGray"},
    {0xC0C0C0, "clSilver"},
    {0x0000FF, "clRed"},
    {0x00FF00, "clLime"},
    {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"},
    {0xFF00FF, "clFuchsia"},
    {0xFFFF00, "clAqua"},
    {0xFFFFFF, "clWhite"},
    {0xC0DCC0, "clMoneyGreen"},
    {0xF0CAA6, "clSkyBlue"},
    {0xF0FBFF, "clCream"},
    {0xA4A0A0, "clMedGray"},
    {systemColor(10), "clActiveBorder"},
    {systemColor(2), "clActiveCaption"},
    {systemColor(12), "clAppWorkSpace"},
    {systemColor(1), "clBackground"},
    {systemColor(15), "clBtnFace"},
    {systemColor(20), "clBtnHighlight"},
    {systemColor(16), "clBtnShadow"},
    {systemColor(18), "clBtnText"},
    {systemColor(9), "clCaptionText"},
    {0x20000000, "clDefault"},
    {systemColor(27), "clGradientActiveCaption"},
    {systemColor(28), "clGradientInactiveCaption"},
    {systemColor(17), "clGrayText"},
    {systemColor(13), "clHighlight"},
    {systemColor(14), "clHighlightText"},
    {systemColor(26), "clHotLight"},
    {systemColor(11), "clInactiveBorder"},
    {systemColor(3), "clInactiveCaption"},
    {systemColor(19), "clInactiveCaptionText"},
    {systemColor(24), "clInfoBk"},
    {systemColor(23), "clInfoText"},
    {systemColor(4), "clMenu"},
    {systemColor(30), "clMenuBar"},
    {systemColor(29), "clMenuHighlight"},
    {systemColor(7), "clMenuText"},
    {0x1FFFFFFF, "clNone"},
    {systemColor(0), "clScrollBar"},
    {systemColor(21), "cl3DDkShadow"},
    {systemColor(22), "cl3DLight"},
    {systemColor(5), "clWindow"},
    {systemColor(6), "clWindowFrame"},
    {systemColor(8), "clWindowText"},
};

// There is no entry for -5, so IntToIdent gives an empty string for it.
constexpr TIdentMapEntry cursors[] = {
    {0, "crDefault"},     {-1, "crNone"},       {-2, "crArrow"},      {-3, "crCross"},
    {-4, "crIBeam"},      {-6, "crSizeNESW"},   {-7, "crSizeNS"},     {-8, "crSizeNWSE"},
    {-9, "crSizeWE"},     {-10, "crUpArrow"},   {-11, "crHourGlass"}, {-12, "crDrag"},
    {-13, "crNoDrop"},    {-14, "crHSplit"},    {-15, "crVSplit"},    {-16, "crMultiDrag"},
    {-17, "crSQLWait"},   {-18, "crNo"},        {-19, "crAppStart"},  {-20, "crHelp"},
    {-21, "crHandPoint"}, {-22, "crSizeAll"},
};

} // namespace

std::span<const TIdentMapEntry> ColorIdents()
{
    return colors;
}

std::span<const TIdentMapEntry> CursorIdents()
{
    return cursors;
}

std::optional<qint32> IdentToInt(const QString &ident, TIdentMap map)
{
    for (const TIdentMapEntry &e : map)
        if (ident.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0)
            return e.value;
    // Not 0, which is a real value in both tables (clBlack, crDefault).
    return std::nullopt;
}

QString IntToIdent(qint32 value, TIdentMap map)
{
    for (const TIdentMapEntry &e : map)
        if (e.value == value)
            return QLatin1String(e.name);
    return QString();
}
