#pragma once
// Colours on the desktop: system colours resolved through the application's
// palette. The colour values themselves are the rtl's TColor.
#include "platform/rtl/Color.h"

#include <QColor>

// A system colour resolved through the application's palette (classic desktop
// values for the ones it has no role for); a plain colour unchanged.
TColor ColorToRGB(TColor color);
QColor ToQColor(TColor color);
TColor FromQColor(const QColor &color);
