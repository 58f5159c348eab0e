#pragma once
// Shortcuts as the managed host writes them. A shortcut is the platform's
// 16-bit value: the virtual-key code in the low byte, the modifiers in the
// high one.
#include <QKeySequence>
#include <QString>

#include <cstdint>

using TShortCut = std::uint16_t;

constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;

// "SHIFT+", "CONTROL+", "ALT+" as present, then the key's text: the host's
// names for the keys it knows ("Enter", "PageUp", "F24", the numeric pad's
// digits as digits), the keyboard's name for the others; empty when the key
// has no name (key code 0 among them).
QString ShortCutKeyText(TShortCut shortCut);

// The first key of sequence as a shortcut, 0 when it has none or when the
// platform has no code for the key.
TShortCut ShortCutOf(const QKeySequence &sequence);

// The shortcut as the user's desktop shows it, empty for none.
QString KeyGestureTextUI(const QKeySequence &sequence);
