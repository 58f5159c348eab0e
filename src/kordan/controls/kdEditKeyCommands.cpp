#include "kdEditKeyCommands.h"

namespace {

// The platform's virtual-key codes used here.
constexpr std::uint16_t KeyUp = 0x26;
constexpr std::uint16_t KeyDown = 0x28;
constexpr std::uint16_t Key6 = 0x36;
constexpr std::uint16_t KeyMultiply = 0x6A;
constexpr std::uint16_t KeyAdd = 0x6B;
constexpr std::uint16_t KeySubtract = 0x6D;
constexpr std::uint16_t KeyDivide = 0x6F;
constexpr std::uint16_t KeyF2 = 0x71;
constexpr std::uint16_t KeyF3 = 0x72;
constexpr std::uint16_t KeyF4 = 0x73;
constexpr std::uint16_t KeyF7 = 0x76;
constexpr std::uint16_t KeyF8 = 0x77;
constexpr std::uint16_t KeyPlusEquals = 0xBB;
constexpr std::uint16_t KeyMinus = 0xBD;

std::optional<TKDCalcOperator> numpadOperator(std::uint16_t key)
{
    switch (key) {
    case KeyMultiply: return TKDCalcOperator::Multiply;
    case KeyAdd: return TKDCalcOperator::Add;
    case KeySubtract: return TKDCalcOperator::Subtract;
    case KeyDivide: return TKDCalcOperator::Divide;
    default: return std::nullopt;
    }
}

} // namespace

TKDKeyDownVerdict kdEditKeyDown(std::uint16_t Key, bool Shift, bool Ctrl, bool Alt, const TKDKeyDownContext &C)
{
    using Cmd = TKDEditCommand;
    const bool noModifier = !Shift && !Ctrl && !Alt;

    if ((Key == KeyF4 && noModifier) || (Alt && (Key == KeyUp || Key == KeyDown))) {
        if (C.ListButton == TKDSideButtonState::Disabled)
            return {};
        const bool calendar = kdCalendarAllowed(C.CalendarStatus) && !C.OnListAssigned
            && (C.Kind == TKDEditValueKind::Date || C.Kind == TKDEditValueKind::DateTime);
        return {calendar ? Cmd::Calendar : Cmd::List, std::nullopt, true};
    }
    if (Key == KeyF8 && noModifier) {
        const bool hasButton = C.ComplementButton == TKDSideButtonState::Enabled
            || C.ComplementButton == TKDSideButtonState::Hidden;
        return hasButton ? TKDKeyDownVerdict{Cmd::Complement, std::nullopt, false} : TKDKeyDownVerdict{};
    }
    if (C.CalculatorAllowed && kdIsNumericKind(C.Kind) && !C.ReadOnly && noModifier) {
        const std::optional<TKDCalcOperator> op = numpadOperator(Key);
        // "+" and "-" are typed into an empty or wholly selected text.
        const bool signTyped = (op == TKDCalcOperator::Add || op == TKDCalcOperator::Subtract)
            && (C.TextEmpty || C.AllSelected);
        if ((op && !signTyped) || Key == KeyF3)
            return {Cmd::Calculator, op, true};
    }
    if (Key == KeyF7)
        return {Cmd::Recopy, std::nullopt, false};
    if (Ctrl && !C.ReadOnly && (Key == KeyAdd || Key == KeyPlusEquals))
        return {Cmd::Increment, std::nullopt, true};
    if (Ctrl && !C.ReadOnly && (Key == Key6 || Key == KeySubtract || Key == KeyMinus))
        return {Cmd::Decrement, std::nullopt, true};
    if (Key == KeyF2)
        return {C.AllSelected ? Cmd::CaretToEnd : Cmd::SelectAll, std::nullopt, false};
    return {};
}

TKDEditCommand kdListButtonCommand(const TKDKeyDownContext &C)
{
    const bool calendar = kdCalendarAllowed(C.CalendarStatus) && !C.OnListAssigned && C.Kind == TKDEditValueKind::Date;
    return calendar ? TKDEditCommand::Calendar : TKDEditCommand::List;
}
