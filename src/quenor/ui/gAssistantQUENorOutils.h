#pragma once
// What the main form's files share: the texts used in more than one place and
// the test of a dataset with rows.
#include "platform/data/TDataSet.h"

#include <QString>

inline const QString TexteInitialisation = QStringLiteral("Initialisation...");
inline const QString TexteQuitterEtSauver = QStringLiteral("Quitter et sauver");

inline bool tableRemplie(TDataSet *ds)
{
    return ds && ds->Active() && !ds->IsEmpty();
}
