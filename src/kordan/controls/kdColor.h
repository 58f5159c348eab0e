#pragma once
// Colours of the framework: RGB to HLS and back on a scale of 240, toned
// variants for the framework's look, and a readable text colour for a
// background. Colours are the platform's TColor (0x00BBGGRR).
#include "kordan/app/kdLook.h"
#include "platform/rtl/Color.h"

// The old look is off and the screen has fewer than 16 bits per pixel.
bool kdIsLowColour();

// H, S and L as fractions from 0 to 1.
void kdRGBToHLS(TColor color, double &h, double &s, double &l);
// Hue 0..239, saturation and lightness 0..240, rounded half to even.
void kdRGBToHLS240(TColor color, int &h, int &s, int &l);
TColor kdHLS240ToRGB(int h, int s, int l);

// Black or white, whichever reads on the background Color; system colours
// give defaultColor.
TColor kdContrastColor(TColor color, TColor defaultColor);
// In the normal look: the soft substitute of a basic colour, or the colour
// with the given lightness and saturation (240 scale, 0 keeps the colour's
// own). In the old look: the colour itself.
TColor kdAdjustColor(TColor color, int lightness, int saturation);
// Table 0 maps the sixteen basic colours to their substitutes for the normal
// look; out is color when the table has no pair for it.
bool kdFindColorSubstitute(TColor color, TColor &out, int table);
