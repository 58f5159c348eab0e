#include "kdMessages.h"

#include <QHash>

namespace {

const QHash<int, QString> &table()
{
    static const QHash<int, QString> texts{
        {1000, QStringLiteral("Adresse")},
        {1001, QStringLiteral("Erreur création dynamique classe %s")},
        {1002, QStringLiteral("Nom de colonne dupliqué : %s")},
        {1003, QStringLiteral("Supprimer l'enregistrement ?")},
        {1004, QStringLiteral("&Quitter")},
        {1005, QStringLiteral("Nom de colonne inexistant : %s")},
        {1006, QStringLiteral("Index de colonne inexistant : %d")},
        {1008, QStringLiteral("Date incorrecte")},
        {1009, QStringLiteral("Le dataset doit être du type TKDTable ou TKDQuery ou TKDStoredProc ou TKDMemTable")},
        {1010, QStringLiteral("Problème d'exécution dans %s")},
        {1011, QStringLiteral("Problème d'exécution")},
        {1012, QStringLiteral("Chaîne de caractères trop longue : %s")},
        {1013, QStringLiteral("Valeur numérique incorrecte")},
        {1014, QStringLiteral("Echec appel fonction Win32 %s")},
        {1015, QStringLiteral("Heure incorrecte")},
        {1016, QStringLiteral("Impossible de coller dans le champ spécifié. Les données sont incompatibles.")},
        {1017, QStringLiteral("Le type du DataSet doit être TKDClientDataSet ou TKDTable ou TKDQuery ou "
                              "TKDStoredProc ou TKDMemTable")},
        {1018, QStringLiteral("La valeur doit être comprise entre %s et %s")},
        {1019, QStringLiteral("Ce container ne contient aucun élément")},
        {1020, QStringLiteral("La table n'est pas ouverte")},
        {1021, QStringLiteral("La table doit être ouverte en exclusive")},
        {1022, QStringLiteral("La table doit être de type Paradox")},
        {1023, QStringLiteral("%s non géré")},
        {1024, QStringLiteral("LocalShare n'est pas accessible avant l'ouverture d'une session BDE")},
        {1025, QStringLiteral("Erreur lors de la lecture de %s")},
        {1026, QStringLiteral("Erreur lors de l'ouverture de %s")},
        {1027, QStringLiteral("Erreur lors du changement de date de %s")},
        {1028, QStringLiteral("Erreur lors de la suppression de %s")},
        {1029, QStringLiteral("Erreur de conversion de '%s' avec le format '%s'")},
        {1904, QStringLiteral("Version %s incorrecte : %d.%d.%d (requise : %d.%d.%d)")},
        {1970, QStringLiteral("Echec chargement dynamique %s")},
        {1971, QStringLiteral("Echec appel dynamique fonction %s %s")},
        {2100, QStringLiteral("Premier|")},
        {2101, QStringLiteral("Précédent|")},
        {2102, QStringLiteral("Suivant|")},
        {2103, QStringLiteral("Dernier|")},
        {2104, QStringLiteral("Insérer|")},
        {2105, QStringLiteral("Supprimer|")},
        {2106, QStringLiteral("Modifier la donnée courante|")},
        {2107, QStringLiteral("Valider|")},
        {2108, QStringLiteral("Annuler les modifications|")},
        {2109, QStringLiteral("Rafraîchir|")},
        {2120, QStringLiteral("OK")},
        {2121, QStringLiteral("Annuler")},
        {2122, QStringLiteral("Aide")},
        {2123, QStringLiteral("Oui")},
        {2124, QStringLiteral("Non")},
        {2125, QStringLiteral("Vidéo")},
        {2150, QStringLiteral("O")},
        {2151, QStringLiteral("N")},
        {2200, QStringLiteral("&Annuler les attributs")},
        {2201, QStringLiteral("Po&lice")},
        {2202, QStringLiteral("&Style")},
        {2203, QStringLiteral("&Gras")},
        {2204, QStringLiteral("&Italique")},
        {2205, QStringLiteral("&Souligné")},
        {2206, QStringLiteral("&Barré")},
        {2207, QStringLiteral("Ali&gnement")},
        {2208, QStringLiteral("A &gauche")},
        {2209, QStringLiteral("Au &centre")},
        {2210, QStringLiteral("A &droite")},
        {2211, QStringLiteral("&Justifié")},
        {2212, QStringLiteral("&Interligne")},
        {2214, QStringLiteral("&Couper")},
        {2215, QStringLiteral("Co&pier")},
        {2216, QStringLiteral("C&oller")},
        {2217, QStringLiteral("Supp&rimer")},
        {2218, QStringLiteral("Sélectionner &tout")},
        {3111, QStringLiteral("!99:99;1;_")},
        {3200, QStringLiteral(",0.00;-,0.00;0.00")},
        {4100, QStringLiteral("intl850")},
        {4101, QStringLiteral("intl850")},
        {4102, QStringLiteral("DB850FR0")},
        {5000, QStringLiteral("Euro")},
    };
    return texts;
}

} // namespace

QString kdLoadResString(int ident)
{
    return table().value(ident);
}
