#pragma once
// Whether the framework edit takes a text from the clipboard, before the
// mask edit's own paste (which refuses what its mask does not take).
#include "kdEditTypes.h"

#include "platform/rtl/FormatSettings.h"

#include <QString>

enum class TKDPasteVerdict {
    Allowed,
    // Not convertible for the type: the framework's warning 1016.
    Incompatible,
    // A character outside FilterChars: a beep, and nothing pasted.
    Filtered
};

// Text of the framework's message 1016.
inline QString kdPasteIncompatibleText()
{
    return QStringLiteral("Impossible de coller dans le champ spécifié. Les données sont incompatibles.");
}

// Integers must read as integers, Float and Currency as numbers once the
// thousand separators of the settings are removed, date types as dates and
// times. Then, with filter characters, every character must be one of them,
// compared in the edit's character case as typed keys are.
TKDPasteVerdict kdCheckPaste(TKDEditValueKind Kind, const QString &Text, const QString &FilterChars,
                             TEditCharCase CharCase = ecNormal, const TFormatSettings &Fs = FormatSettings());
