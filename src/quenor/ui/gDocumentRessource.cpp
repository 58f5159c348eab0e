#include "gDocumentRessource.h"

#include "kordan/app/EKDAppli.h"
#include "platform/rtl/Exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

// Outside any namespace, as Q_INIT_RESOURCE requires: the documents sit in a
// static library and are pulled in only from code the program calls.
static void initAide()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(aide);
        return true;
    }();
    Q_UNUSED(done);
}

QByteArray DocumentRessource(const QString &NomRessource)
{
    initAide();
    QFile ressource(QStringLiteral(":/quenor/aide/") + NomRessource);
    if (!ressource.open(QIODevice::ReadOnly))
        return QByteArray();
    return ressource.readAll();
}

void OuvrirDocumentRessource(QWidget *Fenetre, const QString &NomRessource, const QString &Chemin,
                             const TOuvrirDocument &Ouvrir)
{
    if (!Chemin.isEmpty()) {
        const QByteArray contenu = DocumentRessource(NomRessource);
        if (contenu.isEmpty())
            throw EInOutError(QStringLiteral("Ressource \"%1\" introuvable").arg(NomRessource));
        // Whatever stood there (an older copy, a link) goes first: the new
        // file takes its name and nothing is written through a link.
        const QFileInfo ancien(Chemin);
        if ((ancien.exists() || ancien.isSymLink()) && !QFile::remove(Chemin))
            throw EInOutError(QStringLiteral("Impossible de remplacer le fichier \"%1\"").arg(Chemin));
        QSaveFile fichier(Chemin);
        fichier.setDirectWriteFallback(false);
        if (!fichier.open(QIODevice::WriteOnly) || fichier.write(contenu) != contenu.size() || !fichier.commit())
            throw EInOutError(QStringLiteral("Impossible d'écrire le fichier \"%1\"").arg(Chemin));
    }
    if (Chemin.isEmpty() || !QFileInfo::exists(Chemin))
        throw EKDWarning(QStringLiteral("Le fichier n'a pas été trouvé"));
    if (Ouvrir)
        Ouvrir(Fenetre, Chemin);
}
