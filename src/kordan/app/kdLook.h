#pragma once
// The process-wide look: the old ("9x") look is off at start, the normal
// look is its opposite. The application object switches it (InitLook); the
// controls draw by it.

bool kdLook9x();
void kdSetLook9x(bool look9x);
inline bool kdNormalLook() { return !kdLook9x(); }

// Bits per pixel of the primary screen; 24 without a screen.
int kdScreenColorDepth();
