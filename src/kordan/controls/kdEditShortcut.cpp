#include "kdEditShortcut.h"

bool kdIsEditShortcut(Word key, TShiftState shift, int set)
{
    const TShiftState modifiers = shift & (ssShift | ssCtrl | ssAlt);
    const bool none = modifiers == TShiftState();
    const bool ctrlAlone = modifiers == TShiftState(ssCtrl);
    switch (set) {
    case 0:
        return (key == VK_F4 && none) || ((key == VK_UP || key == VK_DOWN) && (modifiers & ssAlt));
    case 1:
        return key == VK_F8 && none;
    case 2:
        return key == VK_F7;
    case 3:
        return none
               && (key == VK_MULTIPLY || key == VK_ADD || key == VK_SUBTRACT || key == VK_DIVIDE || key == VK_F3);
    case 4:
        return ctrlAlone && (key == VK_ADD || key == VK_OEM_PLUS);
    case 5:
        // 54 is the "6" key, which carries "-" on French keyboards.
        return ctrlAlone && (key == Word('6') || key == VK_SUBTRACT || key == VK_OEM_MINUS);
    default:
        return false;
    }
}
