#pragma once
// The look-ups the wizard's pages make in the open company folder's tables.
// The data module answers them from its datasets; a test answers them from
// a script.
#include "LigneTva.h"

#include <QList>
#include <QString>
#include <QStringList>

class IRecherchesDossier
{
public:
    virtual ~IRecherchesDossier() = default;

    // Taken from the folder's name.
    virtual QString GetCodeSociete() = 0;
    // The open fiscal year; 0 when the company has none.
    virtual int GetExercice() = 0;
    // TVA searched on its key (company code, fiscal year, Code).
    virtual bool ChercherTva(const QString &Code, LigneTva &Ligne) = 0;
    // The codes of the company's year carrying a rate, for a VAT type.
    virtual QStringList CodesDepuisTaux(double Taux, const QString &TypeTva) = 0;
    // The rates of a code (given in upper case) for a VAT type.
    virtual QList<double> TauxDepuisCodeTva(const QString &Code, const QString &TypeTva) = 0;
    // The distinct codes of CPTAR's TvaVt (Cote "Vt") or TvaAc ("Ac") column.
    virtual QStringList CodesTvaCptar(const QString &Cote) = 0;
    // ARTIC searched by article code: its family code and short label, and
    // the family's label in FAMART (empty when that table does not exist).
    virtual bool ChercherArticle(const QString &Code, QString &FamArtCode, QString &ArticLib, QString &FamArtLib) = 0;
};
