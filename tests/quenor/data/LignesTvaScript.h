/*
 * Linear searches over a list of LigneTva rows, in the order given and with exact comparison of
 * codes, types and rates.
 */
#pragma once
// The TVA look-ups of the data module answered from rows a test gives.
#include "quenor/data/LigneTva.h"

#include <QList>
#include <QStringList>

namespace lignestva {

// Ligne is written on a match alone. With equal codes the first row wins.
inline bool chercher(const QList<LigneTva> &tva, const QString &Code, LigneTva &Ligne)
{
    for (const LigneTva &l : tva) {
        if (l.Code == Code) {
            Ligne = l;
            return true;
        }
    }
    return false;
}

// Rates are compared with ==, without tolerance; equal codes are all kept.
inline QStringList codesDepuisTaux(const QList<LigneTva> &tva, double Taux, const QString &TypeTva)
{
    QStringList codes;
    for (const LigneTva &l : tva)
        if (l.Tx == Taux && l.TypTva == TypeTva)
            codes << l.Code;
    return codes;
}

inline QList<double> tauxDepuisCode(const QList<LigneTva> &tva, const QString &Code, const QString &TypeTva)
{
    QList<double> taux;
    for (const LigneTva &l : tva)
        if (l.Code == Code && l.TypTva == TypeTva)
            taux << l.Tx;
    return taux;
}

} // namespace lignestva
