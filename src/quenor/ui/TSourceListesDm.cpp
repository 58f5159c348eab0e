/*
 * Turns the module's pick-list queries into plain lists of rows. Both methods work alike:
 * m_requetes opens a query, the loop drops the rows that memeSocieteExercice refuses, and the
 * fields of the others are copied out. The query belongs to the method and is released on return,
 * so the lists do not depend on it.
 */
#include "TSourceListesDm.h"

#include "platform/data/TField.h"

namespace {
QString texteChamp(TDataSet *Table, const char *Nom)
{
    return Table->FieldByName(QLatin1String(Nom))->AsString();
}

bool memeSocieteExercice(TDataSet *Table, const QString &CodeSociete, int Exercice)
{
    // The company code is compared without regard to case; Exo is read only when the company
    // matches.
    return texteChamp(Table, "Socie").compare(CodeSociete, Qt::CaseInsensitive) == 0
           && Table->FieldByName(QStringLiteral("Exo"))->AsInteger() == Exercice;
}
} // namespace

QList<LigneListeTva> TSourceListesDm::CodesTva(const QString &CodeSociete, int Exercice, int TypeListe,
                                               const std::optional<QStringList> &CodesAutorises)
{
    // No list of codes is passed as a null pointer, which stays distinct from an empty list. The
    // pointer refers to the caller's list, not to a copy.
    const std::unique_ptr<TKDQuery> requete =
        m_requetes.CodesTauxTva(TypeListe, CodesAutorises ? &*CodesAutorises : nullptr);
    QList<LigneListeTva> lignes;
    for (requete->First(); !requete->Eof(); requete->Next()) {
        if (!memeSocieteExercice(requete.get(), CodeSociete, Exercice))
            continue;
        LigneListeTva ligne;
        ligne.Socie = texteChamp(requete.get(), "Socie");
        ligne.Exo = requete->FieldByName(QStringLiteral("Exo"))->AsInteger();
        ligne.Code = texteChamp(requete.get(), "Code");
        ligne.Lib = texteChamp(requete.get(), "Lib");
        ligne.Cpte = texteChamp(requete.get(), "Cpte");
        ligne.TypTVA = texteChamp(requete.get(), "TypTVA");
        TField *taux = requete->FieldByName(QStringLiteral("Tx"));
        // A null rate leaves Tx as LigneListeTva initialises it, instead of storing a converted
        // null.
        if (!taux->IsNull())
            ligne.Tx = taux->AsFloat();
        lignes.append(ligne);
    }
    return lignes;
}

QList<LigneListeCompte> TSourceListesDm::Comptes(const QString &CodeSociete, int Exercice, int TypeCompte, bool Tous)
{
    // Tous goes only to the query; the company and year test below applies whatever its value.
    const std::unique_ptr<TKDQuery> requete = m_requetes.Comptes(TypeCompte, Tous);
    QList<LigneListeCompte> lignes;
    for (requete->First(); !requete->Eof(); requete->Next()) {
        if (!memeSocieteExercice(requete.get(), CodeSociete, Exercice))
            continue;
        LigneListeCompte ligne;
        ligne.Socie = texteChamp(requete.get(), "Socie");
        ligne.Cpte = texteChamp(requete.get(), "Cpte");
        ligne.Exo = requete->FieldByName(QStringLiteral("Exo"))->AsInteger();
        ligne.Lib = texteChamp(requete.get(), "Lib");
        lignes.append(ligne);
    }
    return lignes;
}
