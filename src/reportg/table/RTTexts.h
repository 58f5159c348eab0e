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
// The size of a style's fonts, as the resource gives it; read as an
// integer, -1 when it does not read.
inline QString rtStyleFontSizeText() { return QStringLiteral("-1"); }
// Shown when a font the builder does not track reports a change.
inline QString rtUnknownFontText() { return QStringLiteral("Utilisation d'une Font inconnue"); }
