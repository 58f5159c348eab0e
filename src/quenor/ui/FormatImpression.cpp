/*
 * Chooses the display format of a printed grid cell, by the field's name first and its type
 * second. Rates and QtBasse are settled by name whatever their type; other fields need a floating
 * or currency type. A request that fits no case leaves the response untouched, so what the caller
 * put there stands.
 */
#include "FormatImpression.h"

#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"

#include <QStringList>

namespace {

bool estDansListe(const QString &nom, const QStringList &liste)
{
    for (const QString &n : liste)
        if (n.compare(nom, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

const QStringList &champsTaux()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const QStringList noms = {QStringLiteral("AncienTaux"), QStringLiteral("NouveauTaux"),
                                     QStringLiteral("AncienTVATaux"), QStringLiteral("NouveauTVATaux"),
                                     QStringLiteral("TxRem")};
    return noms;
}

const QStringList &champsMontants()
{
    static const QStringList noms = {
        QStringLiteral("MtHt"),           QStringLiteral("MtTtc"),          QStringLiteral("MtRDu"),
        QStringLiteral("PxRevient"),      QStringLiteral("PxBaseHt"),       QStringLiteral("PxBaseTtc"),
        QStringLiteral("PxVtHt"),         QStringLiteral("PxVtTtc"),        QStringLiteral("AncienPxBaseHt"),
        QStringLiteral("AncienPxBaseTtc"), QStringLiteral("AncienPxVtHt"), QStringLiteral("AncienPxVtTtc")};
    return noms;
}

// Empty cells print nothing.
const QString Vide = QStringLiteral("#");

} // namespace

void FormatImpression(const DemandeImpression &Demande, ReponseImpression &Reponse)
{
    // The data set must be tested before the field look-up below dereferences it.
    if (!Demande.grilleDefinie || Demande.typeChamp != rgfkIterate || !Demande.dataSet)
        return;
    const TField *champ = Demande.dataSet->FindField(Demande.nomChamp);
    if (!champ)
        return;

    if (estDansListe(Demande.nomChamp, champsTaux())) {
        Reponse.displayFormat = champ->IsNull() ? Vide : QStringLiteral("##,###,##0.00 %;;0.00 %");
        return;
    }
    if (Demande.nomChamp.compare(QStringLiteral("QtBasse"), Qt::CaseInsensitive) == 0) {
        if (champ->IsNull()) {
            Reponse.displayFormat = Vide;
        } else if (champ->AsInteger() == -1) {
            // "No minimum quantity": the cell prints empty.
            Reponse.valeur = 0;
            Reponse.displayFormat = Vide;
            // Only this case replaces the value and sets bProcessed; the others set just the
            // format.
            Reponse.bProcessed = true;
        } else {
            Reponse.displayFormat = QStringLiteral("##,###,##0.00;;0");
        }
        return;
    }
    // Being listed in champsMontants is not enough: an amount of another type leaves here without
    // its symbol.
    if (champ->DataType() != ftFloat && champ->DataType() != ftCurrency)
        return;
    if (champ->IsNull()) {
        Reponse.displayFormat = Vide;
    } else if (estDansListe(Demande.nomChamp, champsMontants())) {
        const QString symbole = Demande.symboleMonnaie;
        // The symbol goes into both filled sections: EUR gives "##,###,##0.00 EUR;;0.00 EUR".
        Reponse.displayFormat = QStringLiteral("##,###,##0.00 ") + symbole + QStringLiteral(";;0.00 ") + symbole;
    } else {
        Reponse.displayFormat = QStringLiteral("##,###,##0.00;;0.00");
    }
}
