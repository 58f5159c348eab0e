#pragma once
// The company's parameter file: the step reached, the price modes, the
// correspondences, the article assignments and the price proposals of the
// data module, written as XML (UTF-8) and read back under the regional
// settings they were written with.
//
// A write goes to a new file that replaces the previous one only once it is
// complete: a failure at any point leaves the previous file whole. A read
// refuses document type declarations and entities; a file that cannot be
// read to its end leaves the tables empty and raises a warning.
#include "IRecherchesDossier.h"
#include "NotificationsAssistant.h"
#include "TablesAssistant.h"
#include "WizardDataSettings.h"

#include <QString>

class QIODevice;

class FichierParametrage
{
public:
    // What the file holds, and what reading it needs; all outlive the file.
    struct Liens
    {
        TablesAssistant &Tables; // the correspondences, the article rows, the price rows
        NotificationsAssistant &Notifications;
        // The articles and the VAT codes read are completed from the company's tables.
        IRecherchesDossier &Recherches;
        const WizardDataSettings &Settings;
        const bool &AchatsGeres;
        // The step to resume at: written, then cleared; read back.
        int &EtapeEnregistree;
        // Set while the file is read: the field events do nothing.
        bool &EnChargement;
        quint8 &ModeTarif;
        quint8 &ModeTarifCalcule;
    };

    explicit FichierParametrage(Liens Liens) : m_liens(std::move(Liens)) {}

    // Raise EFCreateError when the file cannot be created, EKDWarning
    // "Erreur lors de la sauvegarde du fichier de configuration, ..." when
    // the writing fails (the previous file and its ".sav" copy are kept).
    void Ecrire(const QString &Chemin);
    // A file under 128 bytes counts as empty: the tables are emptied and no
    // step is recorded (0). Raise EKDWarning naming the file when it is not a
    // parameter file that can be read to its end, or when it is larger than
    // the settings allow, is in another encoding than UTF-8, holds an
    // element with more attributes than the format has or nests elements
    // deeper than ProfondeurMaximale (each counted as the parser reads); the
    // file is left as it is.
    void Lire(const QString &Chemin);

    // Files shorter than this hold nothing (bytes).
    static constexpr qint64 TailleMinimale = 128;
    // Longest attribute value read (characters).
    static constexpr int LongueurMaximale = 1000;
    // Deepest nesting of elements read; the format itself has four levels.
    static constexpr int ProfondeurMaximale = 32;

private:
    class Lecteur;
    void EcrireXml(QIODevice &Sortie);
    void LireXml(QIODevice &Entree);

    Liens m_liens;
};
