#pragma once
// File helpers of the wizard. Their failures are plain exceptions (not
// warnings): the application logs them.
#include <QString>

// The user's private temporary folder, ending with "/".
QString GetRepertoireTemp();

// "major.minor.release.build"; empty when the file carries no version.
QString GetVersionFichier(const QString &Fichier);

// True when the folder holds at least one entry of any kind.
bool RepertoireNonVide(const QString &Repertoire);

// Deletes the plain files of a folder (links included, never followed);
// sub-folders and their contents are left. Raise Exception "Erreur lors de
// la lecture de <folder>/*.*" when the folder cannot be read.
void ViderRepertoire(const QString &Repertoire);

// Deletes one file, read-only or not. Raise Exception "<Fichier> Apparement
// introuvable" when it is not there, "<Fichier> ne peut pas être supprimé"
// when the deletion fails.
void SupprimerFichier(const QString &Fichier);
