#pragma once
// Files named the Windows way, where case does not matter, found on a file
// system where it does: "Tva.db" finds "TVA.DB", "Dossier.kpx/tarif.db"
// finds "DOSSIER.KPX/Tarif.DB".
#include <QString>

class CaseInsensitivePath
{
public:
    // The path as it is on disk, or empty when a component has no match.
    // Each component is taken as written when it exists, else the first
    // entry of its folder, in name order, equal to it without regard to case.
    // A relative path is taken from the current folder and answered absolute.
    static QString resolve(const QString &path);
    // The same for a relative path inside a folder that is taken as given.
    static QString resolve(const QString &folder, const QString &relativePath);

    // Like resolve, but components past the last existing folder are kept as
    // written (for a file about to be created); never empty for a non-empty path.
    static QString resolveAsFarAsExists(const QString &path);
};
