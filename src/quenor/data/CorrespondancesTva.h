#pragma once
// The correspondences of old and new VAT codes and rates (page 2): the
// field and dataset events of cdsCorrespTauxTvaVt and cdsCorrespTauxTvaAc,
// their filling from the codes the articles use, the checks before the
// page is left, and the drop of the assignments and proposals a changed
// row makes stale. TdmAssistantQUENor gives its routines (see there).
#include <QString>

class TdmAssistantQUENor;
class TDataSet;
class TField;
class TIMemoRcd;
class TKDClientDataSet;
class TMemDataSet;

class CorrespondancesTva
{
public:
    explicit CorrespondancesTva(TdmAssistantQUENor &Module) : m_module(Module) {}

    // Once the in-memory tables exist: the events of both tables.
    void Brancher();
    // A row's values before its edit, for each table; owned by the module as components.
    TIMemoRcd *MemoireVt() const { return m_memoireVt; }
    TIMemoRcd *MemoireAc() const { return m_memoireAc; }

    void ChargerCorrespondances();
    bool ExisteCorrespondanceComplete(TDataSet *Table);
    bool ControlerModesApplication(TMemDataSet *Table);
    bool ControlerCorrespondances();
    void CodeDepuisTaux(TField *ChampTaux, TField *ChampCode, const QString &TypeTva);
    void TauxDepuisCode(TField *ChampTaux, TField *ChampCode, const QString &TypeTva);
    static void ControlerTaux(TField *Champ);
    void ControlerCodeTva(const QString &Code, const QString &TypeTva);
    void ControlerAncienCode(const QString &Code);
    void CompleterAncienCode(const QString &Code, TDataSet *Table);
    static void TauxTvaSetText(TField *Sender, const QString &Text);
    static void cdsCorrespTauxGetText(TField *Sender, QString &Text, bool DisplayText);

private:
    void BrancherCorrespondances(TKDClientDataSet *Table, const QString &TypeTva, TIMemoRcd *Memoire);
    void AvantModifCorrespondance(TDataSet *Table, TIMemoRcd *Memoire, const QString &TypeTva);
    void ControlerAvantPost(TDataSet *Table);
    void ApresPostCorrespondance(TDataSet *Table, TIMemoRcd *Memoire, const QString &TypeTva);
    void ApresSuppressionCorrespondance(TIMemoRcd *Memoire, const QString &TypeTva);
    void SupprimerParametrage(const QString &TypeTva, const QString &AncienCode);
    void RemplirCorrespondances(TDataSet *Table, const QString &Cote);

    TdmAssistantQUENor &m_module;
    TIMemoRcd *m_memoireVt = nullptr;
    TIMemoRcd *m_memoireAc = nullptr;
    // Set while a rate gives its code, or a code its rate: the other way
    // round does not run meanwhile.
    bool m_depuisTaux = false;
    bool m_depuisCode = false;
};
