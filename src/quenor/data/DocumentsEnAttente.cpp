#include "DocumentsEnAttente.h"

#include "ControlesDesactives.h"
#include "EditionTable.h"
#include "CompanyDatasets.h"
#include "platform/component/Component.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/TField.h"
#include "platform/rtl/CaseInsensitivePath.h"
#include "platform/rtl/SysUtils.h"

#include <QFileInfo>
#include <QSet>

namespace {

const QList<QPair<QString, QString>> LibellesDocuments = {
    {QStringLiteral("Typdoc"), QStringLiteral("Type")},
    {QStringLiteral("Nr"), QStringLiteral("Numéro")},
    {QStringLiteral("Dt"), QStringLiteral("Date")},
    {QStringLiteral("Adres"), QStringLiteral("Adresse tiers")},
    {QStringLiteral("MtHt"), QStringLiteral("Montant HT")},
    {QStringLiteral("MtTtc"), QStringLiteral("Montant TTC")},
    {QStringLiteral("MtRDu"), QStringLiteral("Montant restant dû")},
    {QStringLiteral("Ref"), QStringLiteral("Référence")}};

// The DOCEN index of the documents not yet validated, on their validation
// flag ("N" while not validated), and the application's name of that flag.
const QString IndexValidation = QStringLiteral("I_validation");
const QString NonValide = QStringLiteral("N");

// Why the documents page lists nothing, in the operator's words: the table
// file and its index, and that the update can go on.
QString AvertissementDocumentsNonListes(const TKDTable &Docen)
{
    const QString nom = Docen.TableName() + QStringLiteral(".DB");
    const QString fichier = CaseInsensitivePath::resolve(Docen.DatabaseName(), nom);
    const QString suite = QStringLiteral(
        "\r\nCette liste n'est qu'un rappel : vous pouvez poursuivre la mise à jour de la TVA. Vérifiez alors "
        "vous-même, dans votre logiciel de gestion commerciale, les documents non comptabilisés qui portent "
        "les anciens taux.");
    if (fichier.isEmpty())
        return Format(QStringLiteral("Les documents non comptabilisés ne peuvent pas être listés : la table \"%s\" "
                                     "est absente du dossier."),
                      {nom})
               + suite;
    return Format(QStringLiteral("Les documents non comptabilisés ne peuvent pas être listés : l'index \"%s\" de la "
                                 "table \"%s\" est absent ou inutilisable."),
                  {IndexValidation, QFileInfo(fichier).fileName()})
           + suite;
}

} // namespace

DocumentsEnAttente::DocumentsEnAttente(Liens Liens)
    : m_liens(std::move(Liens)), m_kdtListeDocDocen(CompanyDatasets::makeTable(QStringLiteral("kdtListeDocDocen"), QStringLiteral("DOCEN"))),
      m_kdtListeDocDocli(CompanyDatasets::makeTable(QStringLiteral("kdtListeDocDocli"), QStringLiteral("DOCLI"))),
      m_kddDocen(std::make_unique<TKDDataSource>()),
      m_kdtAdres(CompanyDatasets::makeTable(QStringLiteral("kdtAdres"), QStringLiteral("Adres")))
{
    m_kddDocen->SetDataSet(m_kdtListeDocDocen.get());
}

void DocumentsEnAttente::Brancher()
{
    // Fault reports name a table through the module: named by now.
    for (TKDTable *table : {m_kdtListeDocDocen.get(), m_kdtListeDocDocli.get(), m_kdtAdres.get()})
        table->SetOwnerName(m_liens.Module.Name());
    TKDClientDataSet *liste = m_liens.Tables.cdsListeDocs();
    for (const auto &libelle : LibellesDocuments)
        liste->FieldByName(libelle.first)->SetDisplayLabel(libelle.second);
    for (const QString &nom : {QStringLiteral("MtHt"), QStringLiteral("MtTtc"), QStringLiteral("MtRDu")})
        liste->FieldByName(nom)->OnGetText = [this](TField *champ, QString &texte, bool affichage) {
            m_liens.PrixGetText(champ, texte, affichage);
        };
}

void DocumentsEnAttente::PointerSurDossier(const QString &Chemin)
{
    for (TKDTable *table : {m_kdtListeDocDocen.get(), m_kdtListeDocDocli.get(), m_kdtAdres.get()}) {
        table->Close();
        table->SetDatabaseName(Chemin);
    }
}

QString DocumentsEnAttente::FormaterAdresse(const QString &Titre, const QString &Nom, const QString &Prenom,
                                            const QString &CP, const QString &Commune)
{
    QString adresse;
    if (!Titre.isEmpty())
        adresse += Titre + QLatin1Char(' ');
    if (!Nom.isEmpty())
        adresse += Nom + QLatin1Char(' ');
    if (!Prenom.isEmpty())
        adresse += Prenom + QLatin1Char(' ');
    if (!CP.isEmpty())
        adresse += QStringLiteral("- ") + CP + QLatin1Char(' ');
    if (!Commune.isEmpty())
        adresse += QLatin1Char(' ') + Commune;
    return adresse;
}

void DocumentsEnAttente::Charger()
{
    // The old codes that change, each once.
    QStringList codes;
    QSet<QString> vus;
    const auto lireCodes = [&codes, &vus](TKDClientDataSet *table) {
        table->CancelRange();
        for (table->First(); !table->Eof(); table->Next()) {
            const QString ancien = table->FieldByName(QStringLiteral("AncienCode"))->AsString();
            if (ancien.isEmpty() || table->FieldByName(QStringLiteral("NouveauCode"))->AsString().isEmpty())
                continue;
            if (!vus.contains(ancien.toUpper())) {
                vus.insert(ancien.toUpper());
                codes << ancien;
            }
        }
        table->First();
    };
    lireCodes(m_liens.Tables.cdsCorrespTauxTvaVt());
    if (m_liens.AchatsGeres)
        lireCodes(m_liens.Tables.cdsCorrespTauxTvaAc());

    TKDTable &docen = *m_kdtListeDocDocen;
    TKDTable &docli = *m_kdtListeDocDocli;
    TKDTable &adres = *m_kdtAdres;
    TKDClientDataSet *liste = m_liens.Tables.cdsListeDocs();
    m_liens.Tables.ViderTable(liste);
    m_avertissement.clear();
    ControlesDesactives controles(liste);
    // The tables are read afresh at each build: the documents may have
    // changed since the last one.
    const auto fermer = [&docen, &docli, &adres] {
        docen.Close();
        docli.Close();
        adres.Close();
    };
    fermer();
    try {
        // The index of the documents not yet validated gives them within
        // "N". Without it (or when it names a field DOCEN lacks) none can be
        // told apart: none is listed, the page says why, and the operator
        // goes on.
        docen.SetIndexName(IndexValidation);
        try {
            docen.Open();
            docen.SetRange({NonValide}, {NonValide});
        } catch (const EDatabaseError &) {
            // The engine's message names the program's components: the
            // operator reads the file and the index instead.
            m_avertissement = AvertissementDocumentsNonListes(docen);
            fermer();
            docen.SetIndexName(QString());
            liste->First();
            return;
        }
        docli.Open();
        adres.Open();

        TField *typdoc = docen.FieldByName(QStringLiteral("Typdoc"));
        TField *nr = docen.FieldByName(QStringLiteral("Nr"));
        TField *socie = docen.FieldByName(QStringLiteral("Socie"));
        TField *tva = docli.FieldByName(QStringLiteral("Tva"));
        for (docen.First(); !docen.Eof(); docen.Next()) {
            if (typdoc->AsString().compare(QStringLiteral("TD"), Qt::CaseInsensitive) == 0)
                continue;
            docli.SetRange({nr->AsString(), typdoc->AsString(), socie->AsString()},
                           {nr->AsString(), typdoc->AsString(), socie->AsString()});
            bool concerne = false;
            for (docli.First(); !docli.Eof() && !concerne; docli.Next())
                concerne = vus.contains(tva->AsString().toUpper());
            if (!concerne)
                continue;
            QString adresse;
            const QString codeAdresse = docen.FieldByName(QStringLiteral("Adres"))->AsString();
            if (!codeAdresse.isEmpty() && adres.FindKey({codeAdresse}))
                adresse = FormaterAdresse(adres.FieldByName(QStringLiteral("Titre"))->AsString(),
                                          adres.FieldByName(QStringLiteral("Nom"))->AsString(),
                                          adres.FieldByName(QStringLiteral("Prenom"))->AsString(),
                                          adres.FieldByName(QStringLiteral("CP"))->AsString(),
                                          adres.FieldByName(QStringLiteral("Commu"))->AsString());
            liste->Append();
            liste->FieldByName(QStringLiteral("Typdoc"))->SetAsString(typdoc->AsString());
            liste->FieldByName(QStringLiteral("Nr"))->SetAsString(nr->AsString());
            liste->FieldByName(QStringLiteral("Dt"))->SetAsVariant(docen.FieldByName(QStringLiteral("Dt"))->AsVariant());
            liste->FieldByName(QStringLiteral("Tiers"))->SetAsVariant(docen.FieldByName(QStringLiteral("Clien"))->AsVariant());
            if (!adresse.isEmpty())
                liste->FieldByName(QStringLiteral("Adres"))->SetAsString(adresse);
            for (const QString &nom : {QStringLiteral("MtHt"), QStringLiteral("MtTtc"), QStringLiteral("MtRDu"),
                                       QStringLiteral("Ref")})
                liste->FieldByName(nom)->SetAsVariant(docen.FieldByName(nom)->AsVariant());
            liste->Post();
        }
    } catch (...) {
        if (IsEditState(liste->State()))
            liste->Cancel();
        fermer();
        throw;
    }
    fermer();
    liste->First();
}
