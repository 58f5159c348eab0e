/*
 * Decides whether a typed character may enter a numeric editor. Control characters pass first,
 * then the separator is checked, and last the digits already typed are compared with the places of
 * the display format. Text and format are counted by the same two functions, in the section that
 * the current value picks.
 */
#include "RGNumericKeyFilter.h"

#include <QStringList>

namespace {

// The section of S that Value picks, with what stands before a '-' dropped.
QString pickedSection(const QString &S, long double Value)
{
    const QString trimmed = S.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String("-"))
        return QString();
    QStringList sections = trimmed.split(QLatin1Char(';'));
    // Padding to three sections makes the indexes below valid; a section that was absent is empty
    // and falls back to the first. So "0.00" with value -5 still gives "0.00".
    while (sections.size() < 3)
        sections << QString();
    QString section = Value > 0 ? sections.at(0) : (Value < 0 ? sections.at(1) : sections.at(2));
    if (section.isEmpty())
        section = sections.at(0);
    // The sign takes no digit place: "-12" is counted as "12".
    const qsizetype minus = section.indexOf(QLatin1Char('-'));
    if (minus >= 0)
        section = section.mid(minus + 1);
    return section;
}

bool isDigitRuleChar(QChar c)
{
    return c == QLatin1Char(',') || c == QLatin1Char('-') || c == QLatin1Char('.') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

bool isControlChar(QChar c)
{
    constexpr ushort CtrlC = 3, Backspace = 8, CtrlV = 22, CtrlX = 24, Escape = 27;
    const ushort code = c.unicode();
    return code == CtrlC || code == Backspace || code == CtrlV || code == CtrlX || code == Escape;
}

// A format of blanks and ';' alone shows nothing: it limits nothing, as an
// empty one (else no digit at all could be typed).
bool limitsDigits(const QString &Format)
{
    for (QChar c : Format)
        if (c != QLatin1Char(';') && !c.isSpace())
            return true;
    return false;
}

} // namespace

int rgNumericDecimals(const QString &S, QChar Separator, long double Value)
{
    const QString section = pickedSection(S, Value);
    const qsizetype at = section.indexOf(Separator);
    // "0.00" has 4 characters with the point at 1, so 4 - 1 - 1 = 2 decimals.
    return at < 0 ? 0 : int(section.size() - at - 1);
}

int rgNumericIntegerPlaces(const QString &S, QChar Separator, long double Value, bool IsFormat)
{
    const QString section = pickedSection(S, Value);
    const qsizetype at = section.indexOf(Separator);
    QString integer = at < 0 ? section : section.left(at);
    // Grouping commas are no digit places: "#,##0" counts 4.
    if (IsFormat)
        integer.remove(QLatin1Char(','));
    return int(integer.size());
}

bool rgNumericKeyAccepted(const TRGNumericKeyState &State, QChar Key)
{
    if (isControlChar(Key))
        return true;
    if (!isDigitRuleChar(Key))
        return false;
    const QChar sep = State.Separator;
    const QString &format = State.DisplayFormat;
    if (Key == QLatin1Char(',') || Key == QLatin1Char('.')) {
        // The format writes its decimal point as '.' whatever separator the user types.
        if (!format.contains(QLatin1Char('.')) || Key != sep)
            return false;
    }
    const qsizetype sepAt = State.Text.indexOf(sep);
    if (Key == sep && sepAt >= 0) {
        // The selection ends before SelStart + SelLength: in "12,5" the separator is at 2, so a
        // selection from 1 of length 2 holds it and length 1 does not.
        const bool selectionHoldsIt = State.SelLength > 0 && sepAt >= State.SelStart
            && sepAt < State.SelStart + State.SelLength;
        if (!selectionHoldsIt)
            return false;
    }
    // The character replaces the selection, so the digit counts of the present text do not apply.
    if (State.SelLength > 0 || !limitsDigits(format))
        return true;
    // The counts are taken before the character goes in, hence the strict comparison: "1,5" has 1
    // decimal against the 2 of "0.00" and takes another, "1,50" does not.
    if (sepAt >= 0)
        return rgNumericDecimals(State.Text, sep, State.Value)
            < rgNumericDecimals(format, QLatin1Char('.'), State.Value);
    if (Key != sep)
        return rgNumericIntegerPlaces(State.Text, sep, State.Value, false)
            < rgNumericIntegerPlaces(format, QLatin1Char('.'), State.Value, true);
    // What is left is the first separator, which uses up no digit place.
    return true;
}
