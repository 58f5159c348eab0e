#include "CompanyFolders.h"

#include "kordan/app/EKDAppli.h"
#include "kordan/utils/kdFileUtils.h"
#include "platform/rtl/CaseInsensitivePath.h"
#include "platform/rtl/MemIniFile.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/SysUtils.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString CleApplication = QStringLiteral("SOFTWARE\\Velmor\\Applications\\KPX");

// A Windows value names a folder of the prefix, or nothing.
QString folderOf(const WinePrefix &prefix, const QString &windowsPath)
{
    if (windowsPath.isEmpty())
        return QString();
    const QString path = prefix.toLinuxPath(windowsPath);
    return path.isEmpty() ? QString() : kdIncludeBackslash(path);
}

// The folder part of a search mask, "\" or "/" ending it.
qsizetype patternStart(const QString &masque)
{
    return std::max(masque.lastIndexOf(QLatin1Char('/')), masque.lastIndexOf(QLatin1Char('\\'))) + 1;
}

QString folderOfMask(const QString &masque)
{
    const qsizetype start = patternStart(masque);
    return start == 0 ? QStringLiteral(".") : masque.left(start);
}

} // namespace

CompanyFolders::CompanyFolders(const WinePrefix &Prefix) : m_prefix(Prefix) {}

void CompanyFolders::RechercherCheminDonnees()
{
    QString programs;
    {
        TRegistry registry;
        registry.SetRootKey(HKEY_LOCAL_MACHINE);
        if (registry.OpenKeyReadOnly(CleApplication))
            programs = registry.ReadString(QStringLiteral("Programs"));
    }
    // Blanks never split an entry; an empty value is one empty entry.
    const QStringList entries = programs.split(QLatin1Char(';'));
    m_repertoireProgramme = folderOf(m_prefix, entries.last());
    if (m_repertoireProgramme.isEmpty())
        return;

    const QString ini = CaseInsensitivePath::resolve(m_repertoireProgramme, QStringLiteral("KPX.INI"));
    if (ini.isEmpty() || !QFileInfo(ini).isFile())
        return;
    const TMemIniFile file(ini);
    m_cheminDonnees =
        folderOf(m_prefix, file.ReadString(QStringLiteral("Kordan"), QStringLiteral("PathFichiers"), QString()));
}

QString CompanyFolders::GetCheminDonnees()
{
    if (m_cheminDonnees.isEmpty())
        RechercherCheminDonnees();
    return m_cheminDonnees;
}

std::unique_ptr<TStringList> CompanyFolders::ListerDossiers(const QString &Masque, int Attributs)
{
    auto liste = std::make_unique<TStringList>();
    const QString pattern = Masque.mid(patternStart(Masque));
    if (pattern.isEmpty())
        return liste;
    QDir::Filters filters = QDir::Files | QDir::NoDotAndDotDot;
    if (Attributs & FoldersOnly)
        filters |= QDir::Dirs;
    // Name filters ignore case unless asked otherwise.
    const QStringList names = QDir(folderOfMask(Masque)).entryList({pattern}, filters, QDir::Name);
    for (const QString &name : names) {
        if (DossierValide(Masque, name))
            liste->Add(name);
    }
    return liste;
}

bool CompanyFolders::DossierValide(const QString &Masque, const QString &Nom)
{
    if (Masque.isEmpty() || Nom.isEmpty())
        return false;
    const QString root = folderOfMask(Masque);
    for (const QString &file : FichiersObligatoires()) {
        // The folder's name, like the files', in any letter case.
        const QString found = CaseInsensitivePath::resolve(root, Nom + QLatin1Char('/') + file);
        if (found.isEmpty() || !QFileInfo(found).isFile())
            return false;
    }
    return true;
}

const QStringList &CompanyFolders::FichiersObligatoires()
{
    static const QStringList files = {
        QStringLiteral("Tva.db"),   QStringLiteral("TARIF.db"), QStringLiteral("CPTAR.db"),
        QStringLiteral("ARTIC.db"), QStringLiteral("Parac.db"), QStringLiteral("modap.db"),
        QStringLiteral("Socie.db"),
    };
    return files;
}

QString CompanyFolders::CodeSocieteDuDossier(const QString &Dossier)
{
    return Dossier.left(std::max<qsizetype>(0, Dossier.size() - 4)).mid(1);
}

void CompanyFolders::ControlerDossierChoisi(const QString &Chemin, const QString &Dossier)
{
    if (Chemin.isEmpty())
        throw EKDWarning(QStringLiteral("Vous devez sélectionner un chemin de dossier"));
    if (!QFileInfo(Chemin).isDir())
        throw EKDWarning(Format(QStringLiteral("Le chemin \"%s\" n'existe pas"), {Chemin}));
    if (Dossier.isEmpty())
        throw EKDWarning(QStringLiteral("Vous devez sélectionner un dossier dans la liste proposée"));
    const QString folder = CaseInsensitivePath::resolve(Chemin, Dossier);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        throw EKDWarning(
            Format(QStringLiteral("Le dossier \"%s\" n'a pas été trouvé dans le répertoire \"%s\""), {Dossier, Chemin}));
}
