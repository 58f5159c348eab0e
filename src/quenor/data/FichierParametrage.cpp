/*
 * Saves the assistant's in-memory tables and a few settings to an XML parameter file and loads
 * them back, so that an update can be resumed. Ecrire posts pending edits, lets EcrireXml write
 * the whole document and replaces the previous file only when that succeeded. Lire empties the
 * tables, then LireXml runs the SAX parser, whose callbacks in Lecteur append a row at a start tag
 * and post it at the end tag. Both directions share the Attribut lists and the "_" marker, so a
 * change to the format must keep writer and reader in step. Reading problems are gathered as
 * Illisible and reach the caller as one EKDWarning, after the tables have been emptied again.
 */
#include "FichierParametrage.h"

#include "NomsChamps.h"
#include "TextesAssistant.h"
#include "gFichiers.h"
#include "kordan/app/EKDAppli.h"
#include "kordan/app/kdAppli.h"
#include "platform/data/TField.h"
#include "platform/data/TFloatField.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <QFile>
#include <QFileInfo>
#include "platform/rtl/PrivateFile.h"
#include "platform/rtl/PrivateSaveFile.h"
#include "platform/xml/XmlSaxReader.h"
#include <QXmlStreamWriter>

#include <algorithm>
#include <charconv>
#include <iterator>

namespace {

// Written in place of an empty value for the attributes that allow it. On reading it leaves the
// field as Append left it, whereas a missing attribute reads as empty text and is assigned.
const QString MarqueVide = QStringLiteral("_");

// Why the file cannot be read; its message ends the warning.
class Illisible : public Exception
{
public:
    using Exception::Exception;
};

// Ties one XML attribute to one table field; the same entry serves ecrireAttribut and
// lireAttribut.
struct Attribut
{
    // The attribute's name in the file, which may differ from the field's: "CategTarif" is stored
    // in the field "Catar".
    const char *nom;
    const char *champ;
    bool marque; // "_" stands for an empty value
};

// The attributes of a Tarif element, in the order they are written. An entry added here is both
// written and read, and raises NombreMaximalAttributs with it: 22 entries and "Visible" make 23.
const Attribut AttributsTarif[] = {
    {"CodeArticle", "ArticCode", false},   {"AncienTVACode", "AncienTVACode", false},
    {"UniteVente", "Unite", true},         {"CategTarif", "Catar", true},
    {"CoefPr", "CoefPr", true},            {"TxRem", "TxRem", true},
    {"PxBaseHt", "PxBaseHt", false},       {"PxBaseTTC", "PxBaseTtc", false},
    {"MtRem", "MtRem", true},              {"PxVtHt", "PxVtHt", false},
    {"PxVtTtc", "PxVtTtc", false},         {ChampNouveauTVACode.data(), ChampNouveauTVACode.data(), true},
    {"NouveauTVATaux", "NouveauTVATaux", true}, {"QtBasse", "QtBasse", true},
    {"AncienPxBaseHt", "AncienPxBaseHt", true}, {"AncienPxBaseTtc", "AncienPxBaseTtc", true},
    {"AncienPxVtHt", "AncienPxVtHt", true},     {"AncienPxVtTtc", "AncienPxVtTtc", true},
    {"Devise", "Devise", true},            {"PxRevient", "PxRevient", true},
    {"DtDeb", "DtDeb", true},              {"Clien", "Clien", true},
};

// What an ArticleTVA element carries besides its old code, old rate and article code, which
// EcrireXml and Lecteur::debut handle by hand.
const Attribut AttributsArticle[] = {
    {"PaysCode", "PaysCode", true},         {"SituationTVA", "STvaCode", true},
    {"AncienCompte", "AncienCompte", true}, {"NouveauCompte", "NouveauCompte", true},
    {ChampNouveauTVACode.data(), ChampNouveauTVACode.data(), true}, {"NouveauTVATaux", "NouveauTVATaux", true},
};

// The most attributes an element of the format has: those of Tarif and "Visible".
constexpr int NombreMaximalAttributs = int(std::size(AttributsTarif)) + 1;

QString nom(const char *texte)
{
    return QString::fromLatin1(texte);
}

// A double in its shortest decimal form that reads back as the same double,
// without exponent, the regional decimal separator in place of the point: a
// resumed update then computes with the very values an uninterrupted one had.
QString texteExact(double Valeur)
{
    // Without an exponent the largest double takes 309 digits and the smallest, 5e-324, takes 326
    // characters, so 400 are enough for a finite value and its sign.
    char texte[400];
    const auto [fin, erreur] = std::to_chars(texte, texte + sizeof texte, Valeur, std::chars_format::fixed);
    if (erreur != std::errc())
        return FloatToStr(Valeur);
    // to_chars writes no terminating zero, so the length comes from its end pointer. With a comma
    // as separator, 0.1 becomes "0,1".
    return QString::fromLatin1(texte, fin - texte).replace(QLatin1Char('.'), FormatSettings().DecimalSeparator);
}

// The text of a number as the platform reads it (sign, digits, the regional
// decimal separator, an exponent), converted straight to the nearest double:
// going through the extended type could round twice.
bool lireExact(const QString &Texte, double &Valeur)
{
    // TryStrToFloat decides whether the text is a number in the regional form; its extended result
    // is only used when from_chars reports a value out of range.
    long double controle = 0;
    if (!TryStrToFloat(Texte, controle))
        return false;
    // from_chars accepts neither surrounding spaces nor a leading "+", and it expects a point: "
    // +1,5" is turned into "1.5" before the conversion.
    std::string ascii = Texte.trimmed().toStdString();
    if (!ascii.empty() && ascii.front() == '+')
        ascii.erase(0, 1);
    const QByteArray separateur = QString(FormatSettings().DecimalSeparator).toUtf8();
    if (const auto p = ascii.find(separateur.constData()); p != std::string::npos)
        ascii.replace(p, size_t(separateur.size()), 1, '.');
    double resultat = 0;
    // On an out-of-range value from_chars leaves resultat untouched, hence the recourse to
    // controle. Otherwise the whole text must have been consumed: a conversion stopping before the
    // end is a refusal.
    const auto [fin, erreur] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), resultat);
    if (erreur == std::errc::result_out_of_range)
        resultat = double(controle);
    else if (erreur != std::errc() || fin != ascii.data() + ascii.size())
        return false;
    Valeur = resultat;
    return true;
}

// Non-null float fields go through texteExact so that no digit is lost; other fields, and null
// ones, use their own text. With Marque an empty text becomes "_".
QString texteDe(TDataSet *Table, const char *Champ, bool Marque)
{
    const TField *champ = Table->FieldByName(nom(Champ));
    const QString texte = dynamic_cast<const TFloatField *>(champ) && !champ->IsNull() ? texteExact(champ->AsFloat())
                                                                                         : champ->AsString();
    return Marque && texte.isEmpty() ? MarqueVide : texte;
}

// A value read into its field; a double keeps every digit written.
void affecterTexte(TField *Champ, const QString &Texte, const QString &Attribut)
{
    // An empty text for a float field is handed to SetAsString instead of lireExact, which would
    // refuse it as not being a number.
    if (!dynamic_cast<TFloatField *>(Champ) || Texte.isEmpty()) {
        Champ->SetAsString(Texte);
        return;
    }
    double valeur = 0;
    if (!lireExact(Texte, valeur))
        throw Illisible(QStringLiteral("la valeur \"%1\" de l'attribut %2 n'est pas un nombre").arg(Texte, Attribut));
    Champ->SetAsFloat(valeur);
}

void ecrireAttribut(QXmlStreamWriter &Xml, TDataSet *Table, const Attribut &A)
{
    Xml.writeAttribute(nom(A.nom), texteDe(Table, A.champ, A.marque));
}

// The text of an attribute; an attribute that is missing reads as empty.
QString valeur(const XmlSaxElement &Element, const char *Nom)
{
    return Element.value(nom(Nom));
}

void lireAttribut(const XmlSaxElement &Attributs, TDataSet *Table, const Attribut &A)
{
    const QString texte = valeur(Attributs, A.nom);
    // The row has just been appended, so leaving early keeps the field in its initial state
    // instead of storing "_" in it.
    if (A.marque && texte == MarqueVide)
        return;
    affecterTexte(Table->FieldByName(nom(A.champ)), texte, nom(A.nom));
}

// Ends the work on a table whose controls were disabled: the cursor goes back to the first row
// before the controls are told to refresh. Each call must answer one earlier DisableControls,
// since these calls nest.
void remettreAuDebut(TDataSet *Table)
{
    Table->First();
    Table->EnableControls();
}

} // namespace

// --- writing ----------------------------------------------------------------------

void FichierParametrage::Ecrire(const QString &Chemin)
{
    // Keeps a single earlier generation beside the file, with ".sav" added to its name. The older
    // copy is removed first, so that the new one goes to a free name.
    if (QFileInfo::exists(Chemin)) {
        const QString sauvegarde = Chemin + QStringLiteral(".sav");
        if (QFileInfo::exists(sauvegarde))
            SupprimerFichier(sauvegarde);
        PrivateFile::copyToNew(Chemin, sauvegarde);
    }
    PrivateSaveFile fichier(Chemin);
    if (!fichier.open())
        throw EFCreateError(QStringLiteral("Impossible de créer le fichier %1. %2").arg(Chemin, fichier.errorString()));

    TKDClientDataSet *tables[] = {m_liens.Tables.cdsCorrespTauxTvaAc(), m_liens.Tables.cdsCorrespTauxTvaVt(), m_liens.Tables.cdsMajTarifProp(),
                                  m_liens.Tables.cdsAffectArtic()};
    bool echec = false;
    try {
        // A row still being edited would otherwise be missing from the file or hold old values. If
        // a Post is refused, writing is cancelled and the exception goes on to the caller; the
        // controls are not disabled yet, so there is nothing to restore.
        for (TKDClientDataSet *table : tables) {
            if (IsEditState(table->State()))
                table->Post();
        }
    } catch (...) {
        fichier.cancelWriting();
        throw;
    }
    // The writing loops move the cursors, which linked controls must not follow, and an active
    // range would hide rows from the file.
    for (TKDClientDataSet *table : tables) {
        table->DisableControls();
        table->CancelRange();
    }
    try {
        EcrireXml(fichier.device());
    } catch (...) {
        // The failure is only noted here, so that the cursors and controls of the tables are
        // restored before the warning is raised. It also keeps commit from being called.
        echec = true;
    }
    for (TKDClientDataSet *table : tables)
        remettreAuDebut(table);
    // Only a complete file replaces the previous one.
    if (echec || !fichier.commit()) {
        fichier.cancelWriting();
        throw EKDWarning(QStringLiteral("Erreur lors de la sauvegarde du fichier de configuration, veuillez "
                                        "contacter votre support logiciel"));
    }
}

// Writes one Dossier element holding Correspondances, then Affectations, then Tarifs. The ranges
// it sets on the articles are removed again, also on failure.
void FichierParametrage::EcrireXml(QIODevice &Sortie)
{
    QXmlStreamWriter xml(&Sortie);
    xml.setAutoFormatting(true);
    xml.writeStartDocument(QStringLiteral("1.0"), false);

    TKDClientDataSet *vt = m_liens.Tables.cdsCorrespTauxTvaVt();
    TKDClientDataSet *ac = m_liens.Tables.cdsCorrespTauxTvaAc();
    TKDClientDataSet *articles = m_liens.Tables.cdsAffectArtic();
    vt->First();
    xml.writeStartElement(QStringLiteral("Dossier"));
    xml.writeAttribute(QStringLiteral("NrEtape"), QString::number(m_liens.EtapeEnregistree));
    // The recorded step serves for one write: the next one records 0 unless the step has been set
    // again in between.
    m_liens.EtapeEnregistree = 0;
    xml.writeAttribute(QStringLiteral("ModeMajTarifCourant"), ModeTarifVersTexte(m_liens.ModeTarif));
    xml.writeAttribute(QStringLiteral("ModeMajDernierTarifCalcule"),
                       ModeTarifVersTexte(m_liens.ModeTarifCalcule));

    // Governs both sections that follow: sales ("ve") come first, and purchases ("ac") are written
    // only when the company manages them.
    QList<QPair<TKDClientDataSet *, QString>> correspondances = {{vt, QStringLiteral("ve")}};
    if (m_liens.AchatsGeres)
        correspondances.append({ac, QStringLiteral("ac")});

    xml.writeStartElement(QStringLiteral("Correspondances"));
    for (const auto &[table, type] : correspondances) {
        table->CancelRange();
        for (table->First(); !table->Eof(); table->Next()) {
            xml.writeStartElement(QStringLiteral("Correspondance"));
            xml.writeAttribute(QStringLiteral("AncienCode"), texteDe(table, "AncienCode", false));
            xml.writeAttribute(QStringLiteral("AncienTaux"), texteDe(table, "AncienTaux", false));
            xml.writeAttribute(QStringLiteral("NouveauTaux"), texteDe(table, "NouveauTaux", true));
            xml.writeAttribute(QStringLiteral("NouveauCode"), texteDe(table, "NouveauCode", true));
            xml.writeAttribute(QStringLiteral("ModeApplicationArticles"),
                               texteDe(table, "ModeApplicationArticles", true));
            xml.writeAttribute(QStringLiteral("TypeTva"), LibelleTypeTva(type));
            xml.writeEndElement();
        }
    }
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("Affectations"));
    for (const auto &[table, type] : correspondances) {
        // Without article rows no Affectation is written; the test counts on the articles having
        // no range at this point.
        if (articles->IsEmpty())
            continue;
        // Starts afresh for each table, so a code may appear once for sales and once for
        // purchases. Within a table, "N1" followed by "n1" gives one Affectation, as letter case
        // is ignored.
        QStringList codesVus;
        for (table->First(); !table->Eof(); table->Next()) {
            const QString code = table->FieldByName(QStringLiteral("AncienCode"))->AsString();
            // Only the mode "Certains" leads to a list of articles; rows in another mode are
            // passed over and do not enter codesVus.
            if (table->FieldByName(QStringLiteral("ModeApplicationArticles"))
                        ->AsString()
                        .compare(QStringLiteral("Certains"), Qt::CaseInsensitive)
                    != 0
                || codesVus.contains(code, Qt::CaseInsensitive))
                continue;
            codesVus << code;
            const Variant taux = table->FieldByName(QStringLiteral("AncienTaux"))->AsVariant();
            xml.writeStartElement(QStringLiteral("Affectation"));
            xml.writeAttribute(QStringLiteral("AncienTVACode"), code);
            xml.writeAttribute(QStringLiteral("AncienTVATaux"), texteDe(table, "AncienTaux", false));
            xml.writeAttribute(QStringLiteral("TypeTva"), LibelleTypeTva(type));
            // Equal bounds keep just the articles of this type, old code and old rate. The values
            // are compared with the leading fields of the table's index, which must therefore be
            // these three in this order.
            articles->SetRange({type, code, taux}, {type, code, taux});
            try {
                for (articles->First(); !articles->Eof(); articles->Next()) {
                    xml.writeStartElement(QStringLiteral("ArticleTVA"));
                    // The reader takes the type and the old code from the enclosing Affectation,
                    // but the old rate from this element, so the rate must stay here.
                    xml.writeAttribute(QStringLiteral("AncienTVACode"), texteDe(articles, "AncienTVACode", false));
                    xml.writeAttribute(QStringLiteral("AncienTVATaux"), texteDe(articles, "AncienTVATaux", false));
                    xml.writeAttribute(QStringLiteral("CodeArticle"), texteDe(articles, "ArticCode", false));
                    for (const Attribut &a : AttributsArticle)
                        ecrireAttribut(xml, articles, a);
                    xml.writeEndElement();
                }
            } catch (...) {
                // A range left behind would keep hiding articles after the failure, since Ecrire
                // does not cancel ranges once the writing is over.
                articles->CancelRange();
                throw;
            }
            articles->CancelRange();
            xml.writeEndElement();
        }
    }
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("Tarifs"));
    // Both price tables go into the same section; "Visible" is what lets the reader send each row
    // back to its own table.
    for (TKDClientDataSet *prix : {m_liens.Tables.cdsMajTarifProp(), m_liens.Tables.cdsMajTarifBaseIndirecte()}) {
        prix->CancelRange();
        const QString visible = prix == m_liens.Tables.cdsMajTarifProp() ? QStringLiteral("True") : QStringLiteral("False");
        for (prix->First(); !prix->Eof(); prix->Next()) {
            xml.writeStartElement(QStringLiteral("Tarif"));
            for (const Attribut &a : AttributsTarif)
                ecrireAttribut(xml, prix, a);
            xml.writeAttribute(QStringLiteral("Visible"), visible);
            xml.writeEndElement();
        }
    }
    xml.writeEndElement();

    xml.writeEndElement();
    xml.writeEndDocument();
    // The stream writer does not throw when the device fails, it only remembers the error. Raising
    // it here makes Ecrire give up the new file.
    if (xml.hasError())
        throw Illisible(QStringLiteral("écriture"));
}

// --- reading ----------------------------------------------------------------------

// Fills the data module from the elements the parser tells of, in document
// order. Every refusal it raises is an Illisible naming what it refused.
class FichierParametrage::Lecteur : public XmlSaxHandler
{
public:
    explicit Lecteur(Liens &Liens) : m_liens(Liens) {}

    void documentType(const QString &) override
    {
        // Files written by EcrireXml have no document type, so one that declares it is not in this
        // format.
        throw Illisible(QStringLiteral("déclaration de type de document refusée"));
    }
    // The values are all in attributes; the text between elements, such as the indentation, is
    // ignored.
    void characters(const QString &) override {}

    void startElement(const XmlSaxElement &Element) override
    {
        // An exception other than Illisible, such as one from StrToInt on a malformed step,
        // becomes an Illisible with the element's line; an Illisible passes unchanged.
        avecLigne(Element, [&] { debut(Element); });
    }
    void endElement(const XmlSaxElement &Element) override
    {
        avecLigne(Element, [&] { fin(Element.qualifiedName()); });
    }

private:
    // What a value refused says, with where it is in the file.
    template<typename Action>
    static void avecLigne(const XmlSaxElement &Element, Action &&action)
    {
        try {
            action();
        } catch (const Illisible &) {
            throw;
        } catch (const Exception &e) {
            throw Illisible(QStringLiteral("%1 (ligne %2)").arg(e.Message()).arg(Element.line()));
        }
    }

    void debut(const XmlSaxElement &attributs);
    void fin(const QString &element);

    Liens &m_liens;
    int m_compteur = 0;
    // Type and old code taken from an Affectation for the ArticleTVA elements inside it. The type
    // also serves between the start and end of a Correspondance.
    QString m_typeCourant;
    QString m_codeCourant;
    bool m_racineVue = false;
    // The record being read (Correspondance, ArticleTVA, Tarif): one never holds another.
    QString m_enregistrement;
};

// Handles a start tag: checks the root and the nesting, notifies progress, then fills settings or
// appends a row, which stays unposted until fin. An element with an unknown name is counted and
// otherwise ignored.
void FichierParametrage::Lecteur::debut(const XmlSaxElement &attributs)
{
    const QString element = attributs.qualifiedName();
    if (!m_racineVue && element.compare(QStringLiteral("Dossier"), Qt::CaseInsensitive) != 0)
        throw Illisible(QStringLiteral("élément racine %1 inattendu").arg(element));
    m_racineVue = true;
    const bool estEnregistrement = element.compare(QStringLiteral("Correspondance"), Qt::CaseInsensitive) == 0
        || element.compare(QStringLiteral("ArticleTVA"), Qt::CaseInsensitive) == 0
        || element.compare(QStringLiteral("Tarif"), Qt::CaseInsensitive) == 0;
    // The row of the outer record is still being inserted, so a second record must not begin
    // before fin has posted the first.
    if (estEnregistrement && !m_enregistrement.isEmpty())
        throw Illisible(QStringLiteral("élément %1 dans un élément %2 (ligne %3)")
                            .arg(element, m_enregistrement)
                            .arg(attributs.line()));
    if (estEnregistrement)
        m_enregistrement = element;
    // Counts the start tags of all kinds, so the listener receives texts such as "Tarif - 42" for
    // the forty-second element, not the forty-second price.
    ++m_compteur;
    if (IAssistantQueNorEvents *evenements = m_liens.Notifications.Evenements())
        evenements->OnLectureElement(m_liens.Notifications.Sender(), element + QStringLiteral(" - ") + QString::number(m_compteur));
    const auto est = [&](const char *n) { return element.compare(nom(n), Qt::CaseInsensitive) == 0; };
    TKDClientDataSet *articles = m_liens.Tables.cdsAffectArtic();
    if (est("Dossier")) {
        const QString etape = valeur(attributs, "NrEtape");
        // The "_" marker means step 0. A missing attribute gives an empty text, which StrToInt
        // refuses, and the file with it.
        m_liens.EtapeEnregistree = etape == MarqueVide ? 0 : StrToInt(etape);
        m_liens.ModeTarif = TexteVersModeTarif(valeur(attributs, "ModeMajTarifCourant"));
        m_liens.ModeTarifCalcule = TexteVersModeTarif(valeur(attributs, "ModeMajDernierTarifCalcule"));
    } else if (est("Correspondance")) {
        m_typeCourant = CodeTypeTva(valeur(attributs, "TypeTva"));
        // A type other than "ve" goes to the purchases table; fin repeats this choice and must
        // stay identical to it.
        TDataSet *table = m_typeCourant == QStringLiteral("ve") ? m_liens.Tables.cdsCorrespTauxTvaVt() : m_liens.Tables.cdsCorrespTauxTvaAc();
        table->Append();
        table->FieldByName(QStringLiteral("TypeTVA"))->SetAsString(m_typeCourant);
        const QString code = valeur(attributs, "AncienCode");
        table->FieldByName(QStringLiteral("AncienCode"))->SetAsString(code);
        affecterTexte(table->FieldByName(QStringLiteral("AncienTaux")), valeur(attributs, "AncienTaux"),
                      QStringLiteral("AncienTaux"));
        for (const char *n : {"NouveauTaux", "NouveauCode", "ModeApplicationArticles"})
            lireAttribut(attributs, table, {n, n, true});
        LigneTva ligne;
        // The account and the label are not in the file; they are looked up again from the code,
        // and stay as Append left them when it is not found.
        if (m_liens.Recherches.ChercherTva(code, ligne)) {
            table->FieldByName(QStringLiteral("Compte"))->SetAsString(ligne.Cpte);
            table->FieldByName(QStringLiteral("Lib"))->SetAsString(ligne.Lib);
        }
    } else if (est("Affectation")) {
        // Creates no row: it only keeps the code and the type for the articles that follow.
        m_codeCourant = valeur(attributs, "AncienTVACode");
        m_typeCourant = CodeTypeTva(valeur(attributs, "TypeTva"));
    } else if (est("ArticleTVA")) {
        articles->Append();
        articles->FieldByName(QStringLiteral("TypeTva"))->SetAsString(m_typeCourant);
        articles->FieldByName(QStringLiteral("AncienTVACode"))->SetAsString(m_codeCourant);
        affecterTexte(articles->FieldByName(QStringLiteral("AncienTVATaux")), valeur(attributs, "AncienTVATaux"),
                      QStringLiteral("AncienTVATaux"));
        const QString article = valeur(attributs, "CodeArticle");
        QString famille, libelle, libelleFamille;
        // Family and labels are looked up again as well. An article that is not found still keeps
        // its row, with the code read from the file.
        if (m_liens.Recherches.ChercherArticle(article, famille, libelle, libelleFamille)) {
            articles->FieldByName(QStringLiteral("FamArtCode"))->SetAsString(famille);
            articles->FieldByName(QStringLiteral("ArticLib"))->SetAsString(libelle);
            articles->FieldByName(QStringLiteral("FamArtLib"))->SetAsString(libelleFamille);
        }
        articles->FieldByName(QStringLiteral("ArticCode"))->SetAsString(article);
        for (const Attribut &a : AttributsArticle)
            lireAttribut(attributs, articles, a);
    } else if (est("Tarif")) {
        // Without "Visible", or with a value other than "True" in any letter case, the row goes to
        // cdsMajTarifBaseIndirecte.
        TDataSet *prix = valeur(attributs, "Visible").compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0
            ? m_liens.Tables.cdsMajTarifProp()
            : m_liens.Tables.cdsMajTarifBaseIndirecte();
        prix->Append();
        const QString article = valeur(attributs, "CodeArticle");
        prix->FieldByName(QStringLiteral("ArticCode"))->SetAsString(article);
        prix->FieldByName(QStringLiteral("AncienTVACode"))->SetAsString(valeur(attributs, "AncienTVACode"));
        QString famille, libelle, libelleFamille;
        if (m_liens.Recherches.ChercherArticle(article, famille, libelle, libelleFamille))
            prix->FieldByName(QStringLiteral("ArticLib"))->SetAsString(libelle);
        for (const Attribut &a : AttributsTarif) {
            // These two were assigned above, before the article was looked up.
            if (qstrcmp(a.nom, "CodeArticle") != 0 && qstrcmp(a.nom, "AncienTVACode") != 0)
                lireAttribut(attributs, prix, a);
        }
    }
}

// Handles an end tag: frees the nesting guard, then posts the row that debut appended.
void FichierParametrage::Lecteur::fin(const QString &element)
{
    if (element.compare(m_enregistrement, Qt::CaseInsensitive) == 0)
        m_enregistrement.clear();
    if (element.compare(QStringLiteral("Correspondance"), Qt::CaseInsensitive) == 0) {
        TDataSet *table = m_typeCourant == QStringLiteral("ve") ? m_liens.Tables.cdsCorrespTauxTvaVt() : m_liens.Tables.cdsCorrespTauxTvaAc();
        table->Post();
        m_typeCourant.clear();
    } else if (element.compare(QStringLiteral("ArticleTVA"), Qt::CaseInsensitive) == 0) {
        m_liens.Tables.cdsAffectArtic()->Post();
    } else if (element.compare(QStringLiteral("Tarif"), Qt::CaseInsensitive) == 0) {
        // The end tag does not repeat "Visible", so the table that received the row is recognised
        // by its edit state.
        for (TDataSet *prix : {static_cast<TDataSet *>(m_liens.Tables.cdsMajTarifProp()),
                               static_cast<TDataSet *>(m_liens.Tables.cdsMajTarifBaseIndirecte())}) {
            if (IsEditState(prix->State()))
                prix->Post();
        }
    }
}

// Replaces the contents of the tables with those of the file. On an unreadable file they end up
// empty and an EKDWarning gives the reason.
void FichierParametrage::Lire(const QString &Chemin)
{
    TKDClientDataSet *tables[] = {m_liens.Tables.cdsCorrespTauxTvaVt(), m_liens.Tables.cdsCorrespTauxTvaAc(), m_liens.Tables.cdsAffectArtic(),
                                  m_liens.Tables.cdsMajTarifProp(), m_liens.Tables.cdsMajTarifBaseIndirecte()};
    // Disables the controls once per table, to be matched by one remettreAuDebut on every way out;
    // so it must run only once per call.
    const auto vider = [&] {
        for (TKDClientDataSet *table : tables) {
            table->DisableControls();
            m_liens.Tables.ViderTable(table);
        }
    };
    // QFileInfo gives size 0 for a file that does not exist, so a missing file is handled like an
    // empty one, without a warning.
    if (QFileInfo(Chemin).size() < TailleMinimale) {
        // An empty file records no step: the folder checks and the accounting
        // question come first, also when the file was created by an earlier
        // opening (the only company opened at start, then again on page 1).
        m_liens.EtapeEnregistree = 0;
        vider();
        for (TKDClientDataSet *table : tables)
            remettreAuDebut(table);
        return;
    }
    // The earlier value is put back at the end rather than false, so that a load started within
    // another leaves the flag raised. It is set before the tables are emptied, which it covers
    // too.
    const bool chargement = m_liens.EnChargement;
    m_liens.EnChargement = true;
    vider();
    QString raison;
    try {
        QFile fichier(Chemin);
        if (!fichier.open(QIODevice::ReadOnly))
            throw Illisible(fichier.errorString());
        LireXml(fichier);
    } catch (const Exception &e) {
        // The message is kept instead of being raised at once, because the tables must first be
        // emptied and their controls enabled again.
        raison = e.Message();
    } catch (...) {
        m_liens.EnChargement = chargement;
        for (TKDClientDataSet *table : tables)
            remettreAuDebut(table);
        throw;
    }
    // Nothing half-read stays: it would be written back over the file.
    if (!raison.isEmpty()) {
        // Reading may stop between an Append and its Post: the unfinished row is cancelled before
        // the table is emptied.
        for (TKDClientDataSet *table : tables) {
            table->CancelRange();
            if (IsEditState(table->State()))
                table->Cancel();
            m_liens.Tables.ViderTable(table);
        }
    }
    m_liens.EnChargement = chargement;
    for (TKDClientDataSet *table : tables)
        remettreAuDebut(table);
    if (!raison.isEmpty())
        throw EKDWarning(QStringLiteral("Le fichier de paramétrage \"%1\" ne peut pas être lu : %2").arg(Chemin, raison));
}

// Runs the parser over the input with a Lecteur as handler and turns each kind of failure it
// reports into an Illisible for Lire.
void FichierParametrage::LireXml(QIODevice &Entree)
{
    // Every limit is counted by the parser's callbacks as it reads: a file
    // that grows while it is read stops at the size limit too.
    XmlSaxLimits limites;
    limites.maxBytes = m_liens.Settings.tailleMaximaleParametrage;
    limites.maxDepth = ProfondeurMaximale;
    // Taken from the longest attribute list, so that a legitimate Tarif element is never over the
    // limit.
    limites.maxAttributes = NombreMaximalAttributs;
    limites.maxValueLength = LongueurMaximale;
    limites.utf8Only = true;
    Lecteur lecteur(m_liens);
    const XmlSaxOutcome issue = XmlSaxReader::parse(Entree, lecteur, limites);
    // The outcome is examined from the most precise reason to the least: a refusal by the reader,
    // then what Lecteur raised, and only then a syntax error with its position.
    if (!issue.refusal.isEmpty())
        throw Illisible(issue.refusal);
    if (issue.handlerFailed)
        throw Illisible(issue.handlerError);
    if (!issue.parserErrors.isEmpty()) {
        const XmlParseError &erreur = issue.parserErrors.first();
        throw Illisible(QStringLiteral("fichier incomplet ou mal formé (ligne %1, colonne %2)")
                            .arg(erreur.line)
                            .arg(erreur.column));
    }
}
