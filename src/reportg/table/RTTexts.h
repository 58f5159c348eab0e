#pragma once
// The texts of the table builder's resources.
#include "platform/graphics/TFont.h"

#include <QString>

// What the constant field of a built iteration always answers, so that a
// group breaking on it never breaks.
inline QString rtAlwaysSameValueText() { return QStringLiteral("AlwaysSameValue"); }
inline QString rtDefaultFontName() { return QStringLiteral("Arial"); }
// The resource names DEFAULT_CHARSET, which is the platform's default set.
inline TFontCharset rtDefaultCharset() { return DEFAULT_CHARSET; }
