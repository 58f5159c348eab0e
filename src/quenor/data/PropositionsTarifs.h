#pragma once
// The price proposals of the data module (page 5): the price-list module
// that computes them, the field and dataset events of cdsMajTarifProp, the
// leave check, and their deletion.
#include "CorrespondancesTva.h"
#include "GardesSaisie.h"
#include "IRecherchesDossier.h"
#include "NotificationsAssistant.h"
#include "TablesAssistant.h"
#include "gArticle.h"
#include "gMajTarifDm.h"
#include "platform/data/TField.h"

#include <memory>

class PropositionsTarifs
{
public:
    // What the page works with; all outlive it.
    struct Liens
    {
        TablesAssistant &Tables; // the proposals, the indirect rows, the sales correspondences
        const GardesSaisie &Gardes;
        NotificationsAssistant &Notifications;
        IRecherchesDossier &Recherches;
        // A proposal's new code gives its rate as on the correspondence page.
        CorrespondancesTva &Correspondances;
        // The articles whose sales code changes, for which proposals are made.
        TArticleList &Articles;
        const quint8 &ModeTarif;
        const quint8 &ModeTarifCalcule;
        // The session of the price-list module's tables.
        QString Session;
        // The prices' text, in the company's currency.
        TField::TFieldGetTextEvent PrixGetText;
    };

    explicit PropositionsTarifs(Liens Liens);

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
    // Recomputes the current proposal after its rate changed.
    void RecalculerPrix();
    // Empty for the base row (-1) and when null.
    static void QtBasseGetText(TField *Sender, QString &Text, bool DisplayText);

private:
    Liens m_liens;
    std::unique_ptr<TDmMiseAJourTarif> m_prixModule;
    // While the module writes a proposal's prices or its new code's rate,
    // the typed-price rules do not run on them.
    bool m_enSaisiePrix = false;
    bool m_enChangementCode = false;
};
