#pragma once
// Which old VAT code and rate become which new ones, for one CPTAR country
// and VAT situation; and a list of such correspondences.
#include "TTVA.h"
#include "platform/component/ObjectList.h"

#include <QString>

class TCorrespTVA
{
public:
    TCorrespTVA() = default;
    TCorrespTVA(const TCorrespTVA &) = delete;
    TCorrespTVA &operator=(const TCorrespTVA &) = delete;

    // Only Code and Taux of the two are used.
    TTVA AncienneTva;
    TTVA NouvelleTva;
    QString SituationTva; // the CPTAR VAT situation
    QString Pays;         // the CPTAR country
};

// Owns its items unless built as a filtered view (TArticle::FiltrerCorrespondances).
class TCorrespTVAList : public TObjectList<TCorrespTVA>
{
public:
    explicit TCorrespTVAList(bool ownsObjects = true) : TObjectList<TCorrespTVA>(ownsObjects) {}

    // Look-up modes of Chercher and of TArticle::FiltrerCorrespondances.
    static constexpr quint8 ParNouveauCode = 0; // NouvelleTva.Code
    static constexpr quint8 ParAncienCode = 1;  // AncienneTva.Code, with situation and country in Chercher

    // The first item, in list order, that matches; null slots are skipped,
    // texts compared without regard to case, another mode matches nothing.
    TCorrespTVA *Chercher(const QString &Code, const QString &Situation, const QString &Pays, quint8 Mode) const;
};
