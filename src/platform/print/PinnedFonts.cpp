/*
 * Looks a font name up in a small fixed table and answers with the family to use in its place. The
 * one-argument overload supplies the system's font list and leaves the decision to the other.
 */
#include "PinnedFonts.h"

#include <QFontDatabase>

namespace {

struct PinnedFont
{
    const char *family;
    const char *standIn;
    const char *package;
};

// Metric-compatible families: same advances as the fonts reports name.
constexpr PinnedFont kPinnedFonts[] = {
    {"Arial", "Liberation Sans", "fonts-liberation"},
    {"Times New Roman", "Liberation Serif", "fonts-liberation"},
    {"Courier New", "Liberation Mono", "fonts-liberation"},
};

} // namespace

QString PinnedFonts::resolve(const QString &family, const QStringList &installedFamilies)
{
    for (const PinnedFont &pinned : kPinnedFonts) {
        // The whole name must match apart from case: "ARIAL" is replaced, "Arial Narrow" passes
        // through unchanged and without a check that it is installed.
        if (family.compare(QLatin1String(pinned.family), Qt::CaseInsensitive) != 0)
            continue;
        const QString standIn = QLatin1String(pinned.standIn);
        if (!installedFamilies.contains(standIn, Qt::CaseInsensitive))
            throw EFontNotFound(QStringLiteral("La police « %1 » remplaçant « %2 » est introuvable : installez le "
                                               "paquet %3.")
                                    .arg(standIn, family, QLatin1String(pinned.package)));
        return standIn;
    }
    return family;
}

QString PinnedFonts::resolve(const QString &family)
{
    // Read once: the font database does not change while the program runs.
    static QStringList installed;
    // An empty result is not kept: the next call asks the font database again.
    if (installed.isEmpty())
        installed = QFontDatabase::families();
    return resolve(family, installed);
}
