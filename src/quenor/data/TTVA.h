#pragma once
// A VAT code and rate as the wizard's mapping objects carry it.
#include <QString>

class TTVA
{
public:
    double Taux = 0; // percent
    QString Libelle;
    QString Code;
    QString TypeTva; // "Vente" or "Achat"
};
