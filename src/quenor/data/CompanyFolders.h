#pragma once
// Where the commercial-management application keeps its company folders:
// the program folder named by the machine registry, its "KPX.INI" naming the
// data root, and the "*.KPX" folders under it that hold the tables the
// wizard needs. Windows paths found there are mapped through the Wine
// prefix; every file is found without regard to case.
#include "platform/rtl/StringList.h"
#include "platform/rtl/WinePrefix.h"

#include <QString>
#include <QStringList>
#include <memory>

class CompanyFolders
{
public:
    // ListerDossiers attribute: folders are listed too (the platform's directory attribute).
    static constexpr int FoldersOnly = 0x10;

    explicit CompanyFolders(const WinePrefix &Prefix = WinePrefix::fromEnvironment());

    // Reads the registry value `Programs` of the key
    // HKEY_LOCAL_MACHINE\SOFTWARE\Velmor\Applications\KPX (";"-separated,
    // blanks kept inside entries; the last entry is the program folder),
    // then `PathFichiers` of section `Kordan` in the program folder's
    // "KPX.INI". A missing key, value or file raises nothing: the data root
    // then keeps its value. A malformed registry or INI file raises the
    // reader's error.
    void RechercherCheminDonnees();

    // Program folder and data root as paths of this system ending with "/";
    // empty while not found. A value that names no folder of the prefix
    // (empty, or a drive the prefix lacks) leaves them empty.
    const QString &RepertoireProgramme() const { return m_repertoireProgramme; }
    const QString &CheminDonnees() const { return m_cheminDonnees; }
    // The data root; searched first while empty.
    QString GetCheminDonnees();
    // A folder chosen by the operator, taken as given.
    void SetCheminDonnees(const QString &Chemin) { m_cheminDonnees = Chemin; }

    // The entries matching Masque ("<folder>/*.KPX", the pattern compared
    // without regard to case), sorted by name, that DossierValide accepts.
    // Plain files always take part, folders with FoldersOnly.
    static std::unique_ptr<TStringList> ListerDossiers(const QString &Masque, int Attributs);
    // True when the folder Nom, beside the pattern of Masque, holds every
    // table file of FichiersObligatoires (in any letter case).
    static bool DossierValide(const QString &Masque, const QString &Nom);
    static const QStringList &FichiersObligatoires();

    // The company code a folder name carries: without its four-character
    // extension and its first character ("SDEMO.KPX" -> "DEMO").
    static QString CodeSocieteDuDossier(const QString &Dossier);

    // The folder choice checks, in order; each raises an EKDWarning:
    // no data root, a data root that is not a folder, no company folder, a
    // company folder that is not there.
    static void ControlerDossierChoisi(const QString &Chemin, const QString &Dossier);

private:
    WinePrefix m_prefix;
    QString m_repertoireProgramme;
    QString m_cheminDonnees;
};
