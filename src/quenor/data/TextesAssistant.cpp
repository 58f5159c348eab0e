#include "TextesAssistant.h"

#include "kordan/app/EKDAppli.h"

QString LibelleTypeTva(const QString &Code)
{
    if (Code == QStringLiteral("ve"))
        return QStringLiteral("Vente");
    if (Code == QStringLiteral("ac"))
        return QStringLiteral("Achat");
    throw EKDWarning(QStringLiteral("Type tva non gérée"));
}

QString CodeTypeTva(const QString &Texte)
{
    if (Texte == QStringLiteral("Vente"))
        return QStringLiteral("ve");
    if (Texte == QStringLiteral("Achat"))
        return QStringLiteral("ac");
    throw EKDWarning(QStringLiteral("Type tva non gérée"));
}

QString ModeTarifVersTexte(quint8 Mode)
{
    switch (Mode) {
    case 0:
        return QStringLiteral("None");
    case 1:
        return QStringLiteral("PrixHT");
    case 2:
        return QStringLiteral("PrixTTC");
    case 3:
        return QStringLiteral("Catar");
    default:
        return QString();
    }
}

quint8 TexteVersModeTarif(const QString &Texte)
{
    if (Texte.compare(QStringLiteral("None"), Qt::CaseInsensitive) == 0)
        return 0;
    if (Texte.compare(QStringLiteral("PrixTTC"), Qt::CaseInsensitive) == 0)
        return 2;
    if (Texte.compare(QStringLiteral("PrixHT"), Qt::CaseInsensitive) == 0)
        return 1;
    return 3;
}
