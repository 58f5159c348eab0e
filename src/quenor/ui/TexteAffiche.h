#pragma once
// The system's texts carry Windows line breaks ("\r\n"); a label breaks on "\n".
#include <QString>

inline QString TexteAffiche(QString texte)
{
    return texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
