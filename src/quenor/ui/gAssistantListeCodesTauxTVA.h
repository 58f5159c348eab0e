#pragma once
// "Liste des codes et taux de TVA": the operator picks a VAT code with its
// rate among the company's codes of the year.
#include "ISourceListes.h"
#include "kordan/forms/kdForm.h"

#include <optional>

class QTableWidget;
class TKDButtonPanel;

class TListeCodeTauxTVA : public TKDForm
{
    Q_OBJECT

public:
    // Source: not owned; null lists nothing.
    TListeCodeTauxTVA(QWidget *owner, ISourceListes *Source);

    // Reads the rows for the settings below and shows them.
    void FormShow();
    void DoShow() override;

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

    QTableWidget *kdlgData = nullptr;
    TKDButtonPanel *kdbp = nullptr;

private:
    ISourceListes *m_source;
    QList<LigneListeTva> m_lignes;
};
