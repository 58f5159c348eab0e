#pragma once
// "Liste des comptes": the operator picks an account of the company's chart
// for the year, sales or purchase accounts unless all are asked for, on the
// framework's list form (incremental search on the account, Help button).
#include "ISourceListes.h"
#include "kordan/forms/kdListForm.h"
#include "platform/data/TMemDataSet.h"

class QCheckBox;

class TListeComptes : public TKDListForm
{
    Q_OBJECT

public:
    // Source: not owned; null lists nothing.
    TListeComptes(QWidget *owner, ISourceListes *Source);
    ~TListeComptes() override;

    void DoShow() override;
    // Reads the rows again (also on each click of the check box).
    void OuvrirListe();
    // The current row's account; empty while the list is empty.
    QString GetCompte() const;

    void SetDatabaseName(const QString &Nom) { NomBase = Nom; }
    void SetSessionName(const QString &Nom) { NomSession = Nom; }
    QString CodeSociete;
    QString NomBase;
    QString NomSession;
    // 0 all, 1 sales, 2 purchases.
    int TypeCompte = 0;
    int Exercice = 0;

    QCheckBox *cbAfficherTousLesComptes = nullptr;
    // The rows shown: Cpte, Lib.
    TMemDataSet Lignes;

private:
    ISourceListes *m_source;
};
