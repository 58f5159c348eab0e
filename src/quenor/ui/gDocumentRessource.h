#pragma once
// The help documents the program carries as PDF ("TVAAideGenerale",
// "TVAAideModifLigneDoc", "TVAAideParamCompta"), written to the user's
// private temporary folder before they are opened.
#include <QString>

#include <functional>

class QWidget;

// Opens a document (a file path or an address) with the desktop's program.
using TOuvrirDocument = std::function<void(QWidget *Fenetre, const QString &Chemin)>;

// Writes the embedded document NomRessource to Chemin, then opens it. The
// copy is written afresh every time, over any file of that name: a file left
// in the temporary folder is never trusted. Raise EKDWarning "Le fichier n'a
// pas été trouvé" for an empty path or when the file still is not there, and
// EInOutError naming the file when it cannot be written or the resource is
// missing.
void OuvrirDocumentRessource(QWidget *Fenetre, const QString &NomRessource, const QString &Chemin,
                             const TOuvrirDocument &Ouvrir);

// The bytes of an embedded document; empty when there is none of that name.
QByteArray DocumentRessource(const QString &NomRessource);
