#pragma once
// "Liste des codes et taux de TVA": the operator picks a VAT code with its
// rate among the company's codes of the year, on the framework's list form
// (incremental search on the code, Help button).
#include "ISourceListes.h"
#include "kordan/forms/kdListForm.h"
#include "platform/data/TMemDataSet.h"

#include <optional>

class TListeCodeTauxTVA : public TKDListForm
{
    Q_OBJECT

public:
    // Source: not owned; null lists nothing.
    TListeCodeTauxTVA(QWidget *owner, ISourceListes *Source);
    ~TListeCodeTauxTVA() override;

    // Reads the rows for the settings below and shows them.
    void FormShow();
    void DoShow() override;

    // The current row's code; empty while the list is empty.
    QString GetCode() const;
    // 0 when no row is current.
    double GetTaux() const;

    void SetDatabaseName(const QString &Nom) { NomBase = Nom; }
    void SetSessionName(const QString &Nom) { NomSession = Nom; }
    QString NomBase;
    QString NomSession;
    int Exercice = 0;
    QString CodeSociete;
    // 0 every type, 1 sales, 2 purchases.
    int TypeListe = 0;
    std::optional<QStringList> CodesAutorises;

    // "Vente" for "ve", "Achat" for "ac" (any case), empty otherwise.
    static QString LibTypeTva(const QString &TypTVA);
    // "%f %%" in the regional settings; empty for a null rate.
    static QString TexteTaux(const std::optional<double> &Tx);

    // The rows shown: Code, Lib, LibTypeTva, Tx, Cpte.
    TMemDataSet Lignes;

private:
    ISourceListes *m_source;
};
