#pragma once
// The pick lists' rows read by the wizard's data module, on the company
// folder it has open. The module's queries read its own company and year:
// rows of another company or year than the one asked are left out.
#include "ISourceListes.h"

class TdmAssistantQUENor;

class TSourceListesDm : public ISourceListes
{
public:
    explicit TSourceListesDm(TdmAssistantQUENor &Module) : m_dm(Module) {}

    QList<LigneListeTva> CodesTva(const QString &CodeSociete, int Exercice, int TypeListe,
                                  const std::optional<QStringList> &CodesAutorises) override;
    QList<LigneListeCompte> Comptes(const QString &CodeSociete, int Exercice, int TypeCompte, bool Tous) override;

private:
    TdmAssistantQUENor &m_dm;
};
