#pragma once
// The sales correspondences of a folder where V1 (19.6 %) becomes V6 (20 %)
// for every article and V3 (7 %) becomes V7 (10 %) only for the articles
// listed, each with that one correspondence.
#include "kordan/data/kdDB.h"
#include "quenor/data/gMajTarifDm.h"

namespace tarifs {

inline void correspondancesVente(TKDClientDataSet &Correspondances)
{
    Correspondances.FieldDefs().Add(QStringLiteral("AncienTaux"), ftFloat);
    Correspondances.FieldDefs().Add(QStringLiteral("AncienCode"), ftString, 3);
    Correspondances.FieldDefs().Add(QStringLiteral("NouveauTaux"), ftFloat);
    Correspondances.FieldDefs().Add(QStringLiteral("NouveauCode"), ftString, 3);
    Correspondances.FieldDefs().Add(QStringLiteral("ModeApplicationArticles"), ftString, 15);
    Correspondances.CreateDataSet();
    Correspondances.AppendRecord({19.6, "V1", 20.0, "V6", "Tous"});
    Correspondances.AppendRecord({7.0, "V3", 10.0, "V7", "Certains"});
}

inline void ajouterArticleV3VersV7(TArticleList &Articles, const QString &Code)
{
    auto *article = new TArticle;
    article->Code = Code;
    auto *c = new TCorrespTVA;
    c->AncienneTva.Code = QStringLiteral("V3");
    c->AncienneTva.Taux = 7;
    c->NouvelleTva.Code = QStringLiteral("V7");
    c->NouvelleTva.Taux = 10;
    c->SituationTva = QStringLiteral("F");
    c->Pays = QStringLiteral("FR");
    article->Correspondances.Add(c);
    Articles.Add(article);
}

} // namespace tarifs
