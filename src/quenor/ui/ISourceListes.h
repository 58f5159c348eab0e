#pragma once
// The rows of the two pick lists, read from the company folder's tables by
// the data module. The lists ask through this interface and know no SQL.
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct LigneListeTva
{
    QString Socie;
    int Exo = 0;
    QString Code;
    QString Lib;
    QString Cpte;
    QString TypTVA;
    std::optional<double> Tx; // empty for a null rate
};

struct LigneListeCompte
{
    QString Socie;
    QString Cpte;
    int Exo = 0;
    QString Lib;
};

class ISourceListes
{
public:
    virtual ~ISourceListes() = default;

    // The VAT codes of a company's fiscal year, by rate then code. With
    // CodesAutorises (even empty) only those codes when it holds some, of
    // every type; without, TypeListe 0 every type, 1 sales ("ve"), 2
    // purchases ("ac").
    virtual QList<LigneListeTva> CodesTva(const QString &CodeSociete, int Exercice, int TypeListe,
                                          const std::optional<QStringList> &CodesAutorises) = 0;
    // The accounts of a company's fiscal year: every one when Tous or
    // TypeCompte 0, else those beginning with 7 (1, sales) or 6 (2, purchases).
    virtual QList<LigneListeCompte> Comptes(const QString &CodeSociete, int Exercice, int TypeCompte, bool Tous) = 0;
};
