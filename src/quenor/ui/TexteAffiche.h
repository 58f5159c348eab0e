#pragma once
// The system's texts carry Windows line breaks ("\r\n"); a label breaks on "\n".
#include <QString>

inline QString TexteAffiche(QString texte)
{
    return texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

#include <QFont>

// The font made larger by factor, whether it is sized in points or pixels.
inline QFont PoliceAgrandie(QFont police, double facteur)
{
    if (police.pointSizeF() > 0)
        police.setPointSizeF(police.pointSizeF() * facteur);
    else if (police.pixelSize() > 0)
        police.setPixelSize(int(police.pixelSize() * facteur + 0.5));
    return police;
}
