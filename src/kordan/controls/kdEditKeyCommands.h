#pragma once
// The keyboard commands of the framework edit, decided from the key-down
// alone. The edit runs the command; this only says which one.
#include "TKDCalculatorEngine.h"
#include "kdEditTypes.h"

#include <cstdint>
#include <optional>

enum class TKDEditCommand {
    None,
    List,       // DoList
    Calendar,   // DoCalendar
    Complement, // DoComplement
    Calculator, // DoCalculator: Operator pending, or none for F3
    Recopy,     // DoRecopy
    Increment,  // DoIncrement(+Increment)
    Decrement,  // DoIncrement(-Increment)
    SelectAll,  // F2 on a text not wholly selected
    CaretToEnd  // F2 on a wholly selected text
};

// A side button as the commands see it.
enum class TKDSideButtonState { Absent, Enabled, Disabled, Hidden };

struct TKDKeyDownContext
{
    TKDEditValueKind Kind = TKDEditValueKind::String;
    TKDCalendarStatus CalendarStatus = caDefault;
    bool OnListAssigned = false;
    TKDSideButtonState ListButton = TKDSideButtonState::Absent;
    TKDSideButtonState ComplementButton = TKDSideButtonState::Absent;
    bool CalculatorAllowed = true;
    bool ReadOnly = false;
    bool TextEmpty = true;
    bool AllSelected = false;
};

struct TKDKeyDownVerdict
{
    TKDEditCommand Command = TKDEditCommand::None;
    std::optional<TKDCalcOperator> Operator;
    // The key goes no further (and, for the calculator, its character is dropped).
    bool Consumed = false;

    bool operator==(const TKDKeyDownVerdict &) const = default;
};

// Key is the platform's virtual-key code; Shift, Ctrl and Alt the modifiers held.
TKDKeyDownVerdict kdEditKeyDown(std::uint16_t Key, bool Shift, bool Ctrl, bool Alt, const TKDKeyDownContext &Context);

// A click on the list button: the calendar for a date edit (not a date-and-time
// one, unlike the list keys), the list otherwise.
TKDEditCommand kdListButtonCommand(const TKDKeyDownContext &Context);
