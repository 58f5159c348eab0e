// "Imprimer le tableau": the rows of the page's grid printed through the
// grid printer, with the company, the print date and the wizard's display
// formats, and shown in the standard preview.
#include "gAssistantQUENor.h"

#include "FormatImpression.h"
#include "TGrillePage.h"
#include "kordan/grid/kdGrid.h"
#include "quenor/data/ControlesDesactives.h"
#include "platform/data/TDataSet.h"
#include "platform/rtl/TMemoryStream.h"
#include "reportg/model/base/TRGData.h"
#include "reportg/model/base/TRGInterfaceField.h"
#include "reportg/table/gridprint/TGridPrint.h"
#include "reportg/table/gridprint/TfAssistantGridEdition.h"

#include <memory>

void TfAssistantQUENor::miImprimerGridClick()
{
    ImprimerGrille(m_grillePage, m_titreImpression);
}

void TfAssistantQUENor::ImprimerGrille(TGrillePage *Grille, const QString &Titre)
{
    TDataSet *dataSet = Grille ? Grille->DataSet() : nullptr;
    // The generator's first move would post a pending edit inside the
    // preview, where a refusal breaks the print: it is posted here, and a
    // refusal stops the print before anything is built.
    if (dataSet && dataSet->Active())
        dataSet->CheckBrowseMode();
    // The dataset's controls stay disabled while the grid is printed.
    const ControlesDesactives suspendus(dataSet);

    const QString symbole = m_donnees->SymboleMonnaie();
    auto impression = std::make_unique<TGridPrint>(nullptr);
    impression->SetCodeSocie(m_donnees->GetCodeSociete());
    impression->SetLibSocie(m_donnees->GetRaisonSociale());
    impression->SetDateEdition(m_donnees->Maintenant());
    impression->SetKdGrid(Grille ? Grille->Grille() : nullptr);
    impression->OnNeedData = [this, dataSet, symbole](TObject *, IRGPrint *, const TRGInterfaceIteration &,
                                                      const TRGInterfaceField &Field, TRGData &Data,
                                                      QString &DisplayFormat, bool &bProcessed) {
        DemandeImpression demande;
        demande.grilleDefinie = m_grillePage != nullptr;
        demande.typeChamp = Field.FieldKind;
        demande.nomChamp = Field.Name;
        demande.dataSet = dataSet;
        demande.symboleMonnaie = symbole;
        ReponseImpression reponse;
        reponse.valeur = Data.Extended;
        reponse.displayFormat = DisplayFormat;
        reponse.bProcessed = bProcessed;
        FormatImpression(demande, reponse);
        Data.Extended = reponse.valeur;
        DisplayFormat = reponse.displayFormat;
        bProcessed = reponse.bProcessed;
    };
    impression->SetTitle(Titre);

    TMemoryStream modele;
    TfAssistantGridEdition(nullptr).WriteToStream(modele);
    impression->Print(&modele);
}
