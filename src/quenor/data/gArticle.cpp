#include "gArticle.h"

void TArticle::FiltrerCorrespondances(const QString &Code, quint8 Mode, TCorrespTVAList *Liste) const
{
    if (!Liste)
        return;
    Liste->Clear();
    // The items stay the article's: the filtered list must never free them.
    Liste->SetOwnsObjects(false);
    if (Mode != TCorrespTVAList::ParNouveauCode && Mode != TCorrespTVAList::ParAncienCode)
        return;
    for (int i = 0; i < Correspondances.Count(); ++i) {
        TCorrespTVA *item = Correspondances.Items(i);
        if (!item)
            continue;
        const QString &itemCode =
            Mode == TCorrespTVAList::ParNouveauCode ? item->NouvelleTva.Code : item->AncienneTva.Code;
        if (itemCode.compare(Code, Qt::CaseInsensitive) == 0)
            Liste->Add(item);
    }
}

TArticle *TArticleList::Chercher(const QString &Code) const
{
    for (int i = 0; i < Count(); ++i) {
        TArticle *article = Items(i);
        if (article && article->Code.compare(Code, Qt::CaseInsensitive) == 0)
            return article;
    }
    return nullptr;
}
