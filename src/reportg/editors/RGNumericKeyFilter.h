#pragma once
// Which characters the report's numeric editor lets through, and how many
// digits its display format allows. No widget: the editor asks and acts.
#include <QChar>
#include <QString>

// The editor's state when a character arrives.
struct TRGNumericKeyState
{
    QString Text;
    // The selection in characters; SelLength 0 when nothing is selected.
    int SelStart = 0;
    int SelLength = 0;
    QString DisplayFormat;
    // The editor's current value: picks the format section (> 0 first,
    // < 0 second, 0 third).
    long double Value = 0;
    // The decimal separator of the settings in force.
    QChar Separator = QLatin1Char(',');
};

// ',', '-', '.' and the digits are checked against the digit rules below;
// Ctrl+C, Backspace, Ctrl+V, Ctrl+X and Escape pass untouched; anything else
// is refused. The digit rules: a ',' or '.' only when the format has a '.'
// and the character is the separator; a second separator only over a
// selection holding the first; with nothing selected and a format, no more
// decimals (once the text has a separator) or integer digits (before) than
// the format's.
bool rgNumericKeyAccepted(const TRGNumericKeyState &State, QChar Key);

// Digit counts of a text or a display format, in the section Value picks
// (the first when that one is empty), after any '-'. Decimals: characters
// after Separator (0 when it is missing or last). Integer places: characters
// before it, ',' not counted when IsFormat.
int rgNumericDecimals(const QString &S, QChar Separator, long double Value);
int rgNumericIntegerPlaces(const QString &S, QChar Separator, long double Value, bool IsFormat);
