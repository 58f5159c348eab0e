#include "kordan/controls/kdEditKeyCommands.h"

#include <gtest/gtest.h>

namespace {

enum Mod { None = 0, Shift = 1, Ctrl = 2, Alt = 4 };

TKDKeyDownContext kind(TKDEditValueKind k)
{
    TKDKeyDownContext c;
    c.Kind = k;
    c.TextEmpty = false;
    return c;
}

} // namespace

TEST(kdEditKeyCommands, KeyDownPicksOneCommand)
{
    using Cmd = TKDEditCommand;
    using O = TKDCalcOperator;
    using K = TKDEditValueKind;
    using B = TKDSideButtonState;
    const std::uint16_t F2 = 0x71, F3 = 0x72, F4 = 0x73, F7 = 0x76, F8 = 0x77, Up = 0x26, Down = 0x28,
                        Multiply = 0x6A, Add = 0x6B, Subtract = 0x6D, Six = 0x36, PlusEquals = 0xBB, Minus = 0xBD;

    TKDKeyDownContext dateWithOnList = kind(K::Date);
    dateWithOnList.OnListAssigned = true;
    TKDKeyDownContext dateNoCalendar = kind(K::Date);
    dateNoCalendar.CalendarStatus = caDeactivated;
    TKDKeyDownContext disabledList = kind(K::String);
    disabledList.ListButton = B::Disabled;
    TKDKeyDownContext hiddenComplement = kind(K::String);
    hiddenComplement.ComplementButton = B::Hidden;
    TKDKeyDownContext disabledComplement = kind(K::String);
    disabledComplement.ComplementButton = B::Disabled;
    TKDKeyDownContext emptyNumber = kind(K::Integer);
    emptyNumber.TextEmpty = true;
    TKDKeyDownContext selectedNumber = kind(K::Float);
    selectedNumber.AllSelected = true;
    TKDKeyDownContext readOnlyNumber = kind(K::Float);
    readOnlyNumber.ReadOnly = true;

    struct Case { const char *what; std::uint16_t key; int mods; TKDKeyDownContext context; TKDKeyDownVerdict verdict; };
    const Case cases[] = {
        {"F4 on a text", F4, None, kind(K::String), {Cmd::List, {}, true}},
        {"F4 on a date", F4, None, kind(K::Date), {Cmd::Calendar, {}, true}},
        {"Alt+Down on a date and time", Down, Alt, kind(K::DateTime), {Cmd::Calendar, {}, true}},
        {"Alt+Up on a time", Up, Alt, kind(K::Time), {Cmd::List, {}, true}},
        {"F4 with OnList", F4, None, dateWithOnList, {Cmd::List, {}, true}},
        {"F4 calendar off", F4, None, dateNoCalendar, {Cmd::List, {}, true}},
        {"F4 disabled list button", F4, None, disabledList, {}},
        {"Shift+F4", F4, Shift, kind(K::String), {}},
        {"Down alone", Down, None, kind(K::Date), {}},
        {"F8 no button", F8, None, kind(K::String), {}},
        {"F8 hidden button", F8, None, hiddenComplement, {Cmd::Complement, {}, false}},
        {"F8 disabled button", F8, None, disabledComplement, {}},
        {"pad * on a number", Multiply, None, kind(K::Float), {Cmd::Calculator, O::Multiply, true}},
        {"F3 on a number", F3, None, kind(K::Currency), {Cmd::Calculator, {}, true}},
        {"F3 on a text", F3, None, kind(K::String), {}},
        {"pad + on an empty number", Add, None, emptyNumber, {}},
        {"pad - on a selected number", Subtract, None, selectedNumber, {}},
        {"pad * on an empty number", Multiply, None, emptyNumber, {Cmd::Calculator, O::Multiply, true}},
        {"pad * read-only", Multiply, None, readOnlyNumber, {}},
        {"F7", F7, None, kind(K::String), {Cmd::Recopy, {}, false}},
        {"Ctrl+pad +", Add, Ctrl, kind(K::Float), {Cmd::Increment, {}, true}},
        {"Ctrl+=", PlusEquals, Ctrl, kind(K::Date), {Cmd::Increment, {}, true}},
        {"Ctrl+6", Six, Ctrl, kind(K::Date), {Cmd::Decrement, {}, true}},
        {"Ctrl+pad -", Subtract, Ctrl, kind(K::Float), {Cmd::Decrement, {}, true}},
        {"Ctrl+minus", Minus, Ctrl, kind(K::Integer), {Cmd::Decrement, {}, true}},
        {"Ctrl+pad + read-only", Add, Ctrl, readOnlyNumber, {}},
        {"F2", F2, None, kind(K::String), {Cmd::SelectAll, {}, false}},
        {"F2 all selected", F2, None, selectedNumber, {Cmd::CaretToEnd, {}, false}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(kdEditKeyDown(c.key, c.mods & Shift, c.mods & Ctrl, c.mods & Alt, c.context), c.verdict) << c.what;
}

TEST(kdEditKeyCommands, ListButtonOpensTheCalendarOfDatesOnly)
{
    using K = TKDEditValueKind;
    using Cmd = TKDEditCommand;
    EXPECT_EQ(kdListButtonCommand(kind(K::Date)), Cmd::Calendar);
    // F4 opens the calendar of a date-and-time edit; its button runs the list.
    EXPECT_EQ(kdEditKeyDown(0x73, false, false, false, kind(K::DateTime)).Command, Cmd::Calendar);
    EXPECT_EQ(kdListButtonCommand(kind(K::DateTime)), Cmd::List);
    TKDKeyDownContext activated = kind(K::Date);
    activated.CalendarStatus = caActivated;
    EXPECT_EQ(kdListButtonCommand(activated), Cmd::Calendar);
    TKDKeyDownContext deactivated = kind(K::Date);
    deactivated.CalendarStatus = caDeactivated;
    EXPECT_EQ(kdListButtonCommand(deactivated), Cmd::List);
    TKDKeyDownContext withOnList = kind(K::Date);
    withOnList.OnListAssigned = true;
    EXPECT_EQ(kdListButtonCommand(withOnList), Cmd::List);
}
