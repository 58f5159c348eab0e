#include "gCorrespTVA.h"

namespace {

bool sameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

TCorrespTVA *TCorrespTVAList::Chercher(const QString &Code, const QString &Situation, const QString &Pays,
                                       quint8 Mode) const
{
    for (int i = 0; i < Count(); ++i) {
        TCorrespTVA *item = Items(i);
        if (!item)
            continue;
        if (Mode == ParNouveauCode && sameText(item->NouvelleTva.Code, Code))
            return item;
        if (Mode == ParAncienCode && sameText(item->AncienneTva.Code, Code)
            && sameText(item->SituationTva, Situation) && sameText(item->Pays, Pays))
            return item;
    }
    return nullptr;
}
