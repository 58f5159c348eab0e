#pragma once
// Small rules the module applies to its tables' rows.
#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"

#include <QString>

// Codes and types compare without regard to letter case.
inline bool MemeTexte(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Null and empty text count alike: a cell the operator has not filled.
inline bool Vide(const TField *Champ)
{
    return Champ->IsNull() || Champ->AsString().isEmpty();
}

// Posts the row being edited or inserted; nothing otherwise.
inline void PosterSiEdition(TDataSet *Table)
{
    if (IsEditState(Table->State()))
        Table->Post();
}
