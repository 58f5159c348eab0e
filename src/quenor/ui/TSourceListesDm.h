#pragma once
// The pick lists' rows read by the wizard's data module, on the company
// folder it has open. The module's queries read its own company and year:
// rows of another company or year than the one asked are left out.
#include "ISourceListes.h"
#include "kordan/data/TKDQuery.h"

#include <functional>
#include <memory>

class TSourceListesDm : public ISourceListes
{
public:
    // The module's pick-list queries, opened on its folder; the caller owns each.
    struct Requetes
    {
        std::function<std::unique_ptr<TKDQuery>(int TypeListe, const QStringList *CodesAutorises)> CodesTauxTva;
        std::function<std::unique_ptr<TKDQuery>(int TypeCompte, bool Tous)> Comptes;
    };

    explicit TSourceListesDm(Requetes Requetes) : m_requetes(std::move(Requetes)) {}

    QList<LigneListeTva> CodesTva(const QString &CodeSociete, int Exercice, int TypeListe,
                                  const std::optional<QStringList> &CodesAutorises) override;
    QList<LigneListeCompte> Comptes(const QString &CodeSociete, int Exercice, int TypeCompte, bool Tous) override;

private:
    Requetes m_requetes;
};
