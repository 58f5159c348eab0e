#pragma once
// Font comparison of report controls.
class TFont;

// Same character set, colour, name, pitch, size and style, and the same
// height when both fonts have the same pixels per inch.
bool rgSameFont(const TFont &F1, const TFont &F2);
