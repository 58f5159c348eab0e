#pragma once
// The fonts a report names and the installed families that stand for them.
// Reports name Windows fonts; on Linux the metric-compatible Liberation
// families replace them, so that text measures the same everywhere. When the
// family standing for a pinned font is missing, measuring fails instead of
// falling back to a font of other widths.
#include "platform/rtl/Exceptions.h"

#include <QString>
#include <QStringList>

RTL_DECLARE_EXCEPTION(EFontNotFound, Exception)

class PinnedFonts
{
public:
    // The installed family used for family: "Liberation Sans" for "Arial",
    // "Liberation Serif" for "Times New Roman", "Liberation Mono" for
    // "Courier New" (case ignored); any other name as given. Raise
    // EFontNotFound, naming the Debian package to install, when the family
    // that stands for a pinned font is not among installedFamilies.
    static QString resolve(const QString &family, const QStringList &installedFamilies);
    // Against the font database's families.
    static QString resolve(const QString &family);
};
