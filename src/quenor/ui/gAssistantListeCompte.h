#pragma once
// "Liste des comptes": the operator picks an account of the company's chart
// for the year, sales or purchase accounts unless all are asked for.
#include "ISourceListes.h"
#include "kordan/forms/kdForm.h"

class QCheckBox;
class QTableWidget;
class TKDButtonPanel;

class TListeComptes : public TKDForm
{
    Q_OBJECT

public:
    // Source: not owned; null lists nothing.
    TListeComptes(QWidget *owner, ISourceListes *Source);

    void DoShow() override;
    // Reads the rows again (also on each click of the check box).
    void OuvrirListe();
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
    QTableWidget *kdlgData = nullptr;
    TKDButtonPanel *kdbp = nullptr;

private:
    ISourceListes *m_source;
    QList<LigneListeCompte> m_lignes;
};
