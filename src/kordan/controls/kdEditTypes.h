#pragma once
// Types shared by the framework edit, its spin button, calculator and
// calendar, and by the rules they follow.
#include <QFlags>

// Side buttons of the edit, the lookup and the memo.
enum TKDEditButton { kdsbSpin = 0x1, kdsbComplement = 0x2, kdsbList = 0x4 };
Q_DECLARE_FLAGS(TKDEditButtons, TKDEditButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(TKDEditButtons)

enum TKDIncrementKind { kdikIncrement, kdikDecrement };

// The list command may open the calendar for the first two.
enum TKDCalendarStatus { caDefault, caActivated, caDeactivated };

// Unit of a date step. Scoped: the date utilities name their own kinds alike.
enum class TKDIncrementDate { kdidDay, kdidMonth, kdidMonthEnd, kdidYear };

// The platform edit's character case.
enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

// What the edit's DataType (a field type) means to the edit's rules; the edit
// maps its field type onto this once.
enum class TKDEditValueKind {
    String, Smallint, Integer, Word, Largeint, Float, Currency, BCD, Date, Time, DateTime, Other
};

// Smallint, Integer, Word, Float and Currency (not BCD nor Largeint).
inline bool kdIsNumericKind(TKDEditValueKind k)
{
    using K = TKDEditValueKind;
    return k == K::Smallint || k == K::Integer || k == K::Word || k == K::Float || k == K::Currency;
}

inline bool kdIsDateKind(TKDEditValueKind k)
{
    using K = TKDEditValueKind;
    return k == K::Date || k == K::Time || k == K::DateTime;
}

inline bool kdCalendarAllowed(TKDCalendarStatus status) { return status != caDeactivated; }

// Answer of an update-error handler of the edit and of the grid's cell
// editors: swallow the failure, re-raise it, or abort silently.
enum TKDErrorAction { kdeaDone, kdeaFail, kdeaAbort };
