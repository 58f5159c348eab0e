#pragma once
// The wizard's own settings: its titles and the address of its documentation
// page. The program keeps no other settings of its own.
#include <QString>

struct AssistantReglages
{
    // Shown in the caption, the application title and the quit messages.
    QString titre = QStringLiteral("Assistant de mise à jour de la TVA");
    // Shown in the first wait dialog.
    QString titreCourt = QStringLiteral("Assistant TVA");
    // Opened by the "Documentation complémentaire" links; the environment
    // variable QUENOR_URL_DOCUMENTATION replaces it.
    QString urlDocumentation = QStringLiteral("https://www.example.com/quenor/documentation/");

    // The title with a lower-case first letter, as the quit messages use it.
    QString titreMinuscule() const { return titre.isEmpty() ? titre : titre.left(1).toLower() + titre.mid(1); }

    static AssistantReglages depuisEnvironnement();
};
