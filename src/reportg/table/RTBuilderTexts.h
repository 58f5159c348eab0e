#pragma once
// The texts of the table builder's resources.
#include <QString>

// The application name of the per-record background colour field.
inline QString rtBackColorFieldName() { return QStringLiteral("RG_BACK_COLOR"); }
// Application name of the built iteration when IterationName is blank.
inline QString rtDefaultIterationName() { return QStringLiteral("Iteration1"); }
// Report title when both the template's and ReportTitle are blank.
inline QString rtDefaultReportTitle() { return QString::fromUtf8("Description par défaut."); }
// The width warning; "\r" is a line break in the box.
inline QString rtColumnWidthOverText()
{
    return QString::fromUtf8("La largeur totale des colonnes dépasse \rla largeur de description.");
}

// The eight steps Execute reports, numbered 1 to 8.
inline QString rtStepCaption(int step)
{
    static const char *const captions[] = {
        "Initialisation des données.",      "Création du haut de document.",
        "Création du haut de tableau.",     "Création du/des haut de groupes.",
        "Création du corps de l'itération.", "Création du/des bas de groupes.",
        "Création du bas de tableau.",      "Création du bas de document.",
    };
    return step >= 1 && step <= 8 ? QString::fromUtf8(captions[step - 1]) : QString();
}
constexpr int rtStepCount = 8;

// What a failed build step raises.
inline QString rtLayoutStepError() { return QString::fromUtf8("Erreur lors de l'initialisation des variables !"); }
inline QString rtReadStepError() { return QString::fromUtf8("Erreur lors de la lecture du fichier ou du flux !"); }
inline QString rtBaseComponentsStepError()
{
    return QString::fromUtf8("Erreur lors de la recherche des composant de base !");
}
inline QString rtHighDocumentStepError()
{
    return QString::fromUtf8("Erreur lors de l'initialisation du Haut de document !");
}
inline QString rtHighPageStepError() { return QString::fromUtf8("Erreur lors de l'initialisation du Haut de page !"); }
inline QString rtBodyStepError() { return QString::fromUtf8("Erreur lors de la création du corps de la forme !"); }
inline QString rtTableBodyStepError() { return QString::fromUtf8("Erreur lors de la création du corps du tableau !"); }
inline QString rtLowPageStepError() { return QString::fromUtf8("Erreur lors de la création du bas de tableau !"); }
inline QString rtLowDocumentStepError() { return QString::fromUtf8("Erreur lors de la création du bas de document !"); }

// The serial builder's step caption and failures; n counts tables from 1.
inline QString rtSerialStepCaption(int n) { return QString::fromUtf8("Création du tableau n° %1.").arg(n); }
inline QString rtSerialTableError(int n)
{
    return QString::fromUtf8("Erreur lors de la création du tableau n° %1.").arg(n);
}
inline QString rtNoOutputError() { return QString::fromUtf8("Aucun chemin ou flux de sorti de défini."); }
inline QString rtInvalidPathError(const QString &path)
{
    return QString::fromUtf8("Le chemin %1 n'est pas un chemin valide.").arg(path);
}
inline QString rtOutputNotCreatedError(const QString &path)
{
    return QString::fromUtf8("Le chemin de sortie %1 n'a pu être créé.").arg(path);
}
