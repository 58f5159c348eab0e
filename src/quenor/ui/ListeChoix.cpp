#include "ListeChoix.h"

#include "kordan/forms/kdListForm.h"
#include "kordan/grid/kdGridColumn.h"
#include "kordan/grid/kdGridColumns.h"
#include "kordan/grid/kdListGrid.h"
#include "platform/data/TMemDataSet.h"

void PreparerListeChoix(TKDListForm &Liste, TMemDataSet &Lignes, const QList<ColonneListe> &Colonnes)
{
    Lignes.CreateDataSet();
    Liste.kdds.SetDataSet(&Lignes);
    TKDListGrid *grille = Liste.kdlgData;
    grille->KDColumns()->Clear();
    for (const ColonneListe &c : Colonnes) {
        TKDColumn *colonne = grille->KDColumns()->AddField(c.champ);
        colonne->SetTitleCaption(c.titre);
        colonne->SetWidth(c.largeur);
        colonne->SetAlignment(c.alignement);
    }
    grille->SetKeyKDColumnIndex(0);
}
