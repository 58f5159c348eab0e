#pragma once
// The rows of a pick list on the framework's list form: an in-memory table
// whose fields the caller defines, shown by the form's list grid in the
// columns given, the first one the key column that the incremental search
// follows.
#include "kordan/grid/kdGridTypes.h"

#include <QList>
#include <QString>

class TKDListForm;
class TMemDataSet;

struct ColonneListe
{
    QString champ;
    QString titre;
    int largeur; // pixels
    TKDColumnAlignment alignement = kdcaLeftJustify;
};

// Lignes: its fields defined, not yet created; it must outlive the form's use of it.
void PreparerListeChoix(TKDListForm &Liste, TMemDataSet &Lignes, const QList<ColonneListe> &Colonnes);
