#pragma once
// The price proposals of the data module (page 5): the price-list module
// that computes them, the field and dataset events of cdsMajTarifProp, the
// leave check, and their deletion. TdmAssistantQUENor gives its routines
// (see there).
#include "gMajTarifDm.h"

#include <memory>

class TdmAssistantQUENor;
class TField;

class PropositionsTarifs
{
public:
    explicit PropositionsTarifs(TdmAssistantQUENor &Module);

    // Once the in-memory tables exist.
    void Brancher();
    // When the module starts: no typed price nor code change under way.
    void Reinitialiser();
    TDmMiseAJourTarif *PrixModule() const { return m_prixModule.get(); }

    void Calculer();
    // Deletes the proposals one by one with their progress, then the
    // indirect rows; with OublierArticles, the articles they were made for too.
    void Supprimer(bool OublierArticles);
    void Controler();
    bool TarifCourantHT();
    void RecalculerPrix();
    static void QtBasseGetText(TField *Sender, QString &Text, bool DisplayText);

private:
    TdmAssistantQUENor &m_module;
    std::unique_ptr<TDmMiseAJourTarif> m_prixModule;
    // While the module writes a proposal's prices or its new code's rate,
    // the typed-price rules do not run on them.
    bool m_enSaisiePrix = false;
    bool m_enChangementCode = false;
};
