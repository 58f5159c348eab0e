#pragma once
// An article whose VAT code changes article by article, with its
// correspondences; and the list of such articles.
#include "gCorrespTVA.h"

#include <QString>

class TArticle
{
public:
    TArticle() = default;
    TArticle(const TArticle &) = delete;
    TArticle &operator=(const TArticle &) = delete;

    QString Code;
    // Owns its correspondences.
    TCorrespTVAList Correspondances;

    // Clears Liste and fills it, in order, with the correspondences whose new
    // code (Mode 0) or old code (Mode 1) equals Code without regard to case.
    // Liste is made not to own them. Nothing happens when Liste is null.
    void FiltrerCorrespondances(const QString &Code, quint8 Mode, TCorrespTVAList *Liste) const;
};

// Owns its articles.
class TArticleList : public TObjectList<TArticle>
{
public:
    TArticleList() : TObjectList<TArticle>(true) {}

    // The first article whose code equals Code without regard to case; null when none.
    TArticle *Chercher(const QString &Code) const;
};
