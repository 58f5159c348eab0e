#pragma once
// The texts the wizard stores and shows for its VAT types and price modes.
#include <QString>

// "Vente" for "ve", "Achat" for "ac"; raise EKDWarning "Type tva non gérée".
QString LibelleTypeTva(const QString &Code);
// "ve" for "Vente", "ac" for "Achat"; raise EKDWarning "Type tva non gérée".
QString CodeTypeTva(const QString &Texte);
// 0 "None", 1 "PrixHT", 2 "PrixTTC", 3 "Catar"; empty for another mode.
QString ModeTarifVersTexte(quint8 Mode);
// The other way, without regard to case; any other text is 3.
quint8 TexteVersModeTarif(const QString &Texte);
