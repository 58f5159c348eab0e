#pragma once
// The keyboard shortcuts shared by the framework's edit controls, by set:
// 0 open the list, 1 complement, 2 recopy, 3 calculator, 4 increment,
// 5 decrement.
#include "platform/ui/ShiftState.h"
#include "platform/ui/VirtualKeys.h"

// Key is a virtual-key code; only Shift, Ctrl and Alt of shift count. False
// for a set outside 0..5.
bool kdIsEditShortcut(Word key, TShiftState shift, int set);
