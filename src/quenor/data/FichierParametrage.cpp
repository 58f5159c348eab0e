#include "FichierParametrage.h"

#include "gAssistantQueNorDm.h"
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
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <charconv>
#include <iterator>

namespace {

const QString MarqueVide = QStringLiteral("_");

class Illisible : public std::exception
{
public:
    explicit Illisible(QString raison) : raison(std::move(raison)) {}
    QString raison;
};

struct Attribut
{
    const char *nom;
    const char *champ;
    bool marque; // "_" stands for an empty value
};

const Attribut AttributsTarif[] = {
    {"CodeArticle", "ArticCode", false},   {"AncienTVACode", "AncienTVACode", false},
    {"UniteVente", "Unite", true},         {"CategTarif", "Catar", true},
    {"CoefPr", "CoefPr", true},            {"TxRem", "TxRem", true},
    {"PxBaseHt", "PxBaseHt", false},       {"PxBaseTTC", "PxBaseTtc", false},
    {"MtRem", "MtRem", true},              {"PxVtHt", "PxVtHt", false},
    {"PxVtTtc", "PxVtTtc", false},         {"NouveauTVACode", "NouveauTVACode", true},
    {"NouveauTVATaux", "NouveauTVATaux", true}, {"QtBasse", "QtBasse", true},
    {"AncienPxBaseHt", "AncienPxBaseHt", true}, {"AncienPxBaseTtc", "AncienPxBaseTtc", true},
    {"AncienPxVtHt", "AncienPxVtHt", true},     {"AncienPxVtTtc", "AncienPxVtTtc", true},
    {"Devise", "Devise", true},            {"PxRevient", "PxRevient", true},
    {"DtDeb", "DtDeb", true},              {"Clien", "Clien", true},
};

const Attribut AttributsArticle[] = {
    {"PaysCode", "PaysCode", true},         {"SituationTVA", "STvaCode", true},
    {"AncienCompte", "AncienCompte", true}, {"NouveauCompte", "NouveauCompte", true},
    {"NouveauTVACode", "NouveauTVACode", true}, {"NouveauTVATaux", "NouveauTVATaux", true},
};

// The most attributes an element of the format has: those of Tarif and "Visible".
constexpr int NombreMaximalAttributs = int(std::size(AttributsTarif)) + 1;

// Line of the first start tag of xml with more than maximum attributes, 0
// when there is none. One pass over the bytes: the XML reader checks the
// names of an element's attributes against each other, which takes minutes
// for an element with hundreds of thousands of them.
int ligneTropDAttributs(const QByteArray &xml, int maximum)
{
    const qsizetype n = xml.size();
    int ligne = 1;
    // Moves i to the end of the first "fin" from i, counting lines; false when there is none.
    const auto passer = [&](qsizetype &i, const char *fin) {
        const qsizetype j = xml.indexOf(fin, i);
        const qsizetype stop = j < 0 ? n : j + qsizetype(qstrlen(fin));
        ligne += int(std::count(xml.cbegin() + i, xml.cbegin() + stop, '\n'));
        i = stop;
        return j >= 0;
    };
    qsizetype i = 0;
    while (i < n) {
        const char c = xml[i];
        if (c != '<') {
            ligne += c == '\n';
            ++i;
            continue;
        }
        const QByteArrayView reste = QByteArrayView(xml).sliced(i);
        if (reste.startsWith("<!--")) {
            i += 4;
            passer(i, "-->");
        } else if (reste.startsWith("<![CDATA[")) {
            i += 9;
            passer(i, "]]>");
        } else if (reste.startsWith("<?") || reste.startsWith("<!") || reste.startsWith("</")) {
            ++i;
        } else {
            const int ligneBalise = ligne;
            int attributs = 0;
            ++i;
            while (i < n && xml[i] != '>') {
                const char d = xml[i++];
                if (d == '=') {
                    if (++attributs > maximum)
                        return ligneBalise;
                } else if (d == '"' || d == '\'') {
                    const char fin[2] = {d, 0};
                    passer(i, fin);
                } else {
                    ligne += d == '\n';
                }
            }
        }
    }
    return 0;
}

// Line of the first byte of xml that is not UTF-8, 0 when there is none.
// The XML reader names the start of the text for such a byte.
int ligneUtf8Incorrecte(const QByteArray &xml)
{
    int ligne = 1;
    const auto octet = [&](qsizetype i) { return static_cast<unsigned char>(xml[i]); };
    for (qsizetype i = 0; i < xml.size();) {
        const unsigned char c = octet(i);
        ligne += c == '\n';
        int suite = 0;
        char32_t minimum = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            suite = 1;
            minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            suite = 2;
            minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            suite = 3;
            minimum = 0x10000;
        } else {
            return ligne;
        }
        if (i + suite >= xml.size())
            return ligne;
        char32_t point = c & (0x3F >> suite);
        for (int k = 1; k <= suite; ++k) {
            if ((octet(i + k) & 0xC0) != 0x80)
                return ligne;
            point = (point << 6) | (octet(i + k) & 0x3F);
        }
        if (point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return ligne;
        i += suite + 1;
    }
    return 0;
}

// The encoding the text is in when it is not UTF-8 (the only one the
// program writes), empty when it is. The limits are checked on the bytes,
// which are the characters only in UTF-8: another encoding would spell "<"
// and "=" otherwise and take them past the checks.
QString autreEncodage(const QByteArray &xml)
{
    // A NUL among the first bytes is UTF-16 or UTF-32 without a mark.
    if (xml.startsWith("\xFF\xFE") || xml.startsWith("\xFE\xFF") || xml.left(4).contains('\0'))
        return QStringLiteral("UTF-16 ou UTF-32");
    const QByteArrayView texte = xml.startsWith("\xEF\xBB\xBF") ? QByteArrayView(xml).sliced(3) : QByteArrayView(xml);
    if (!texte.startsWith("<?xml"))
        return {};
    const qsizetype finDeclaration = texte.indexOf("?>");
    const QByteArrayView declaration = finDeclaration < 0 ? texte : texte.first(finDeclaration);
    qsizetype at = declaration.indexOf("encoding");
    if (at < 0)
        return {};
    at = declaration.indexOf('=', at);
    const QByteArray reste = at < 0 ? QByteArray() : declaration.sliced(at + 1).toByteArray().trimmed();
    const char guillemet = reste.isEmpty() ? 0 : reste.at(0);
    const qsizetype fin = guillemet == '"' || guillemet == '\'' ? reste.indexOf(guillemet, 1) : -1;
    const QByteArray valeur = fin < 0 ? reste.left(20) : reste.mid(1, fin - 1).left(40);
    if (valeur.compare("utf-8", Qt::CaseInsensitive) == 0)
        return {};
    return QString::fromUtf8(valeur.toPercentEncoding(" -_.:"));
}

QString nom(const char *texte)
{
    return QString::fromLatin1(texte);
}

// A double in its shortest decimal form that reads back as the same double,
// without exponent, the regional decimal separator in place of the point: a
// resumed update then computes with the very values an uninterrupted one had.
QString texteExact(double Valeur)
{
    char texte[400];
    const auto [fin, erreur] = std::to_chars(texte, texte + sizeof texte, Valeur, std::chars_format::fixed);
    if (erreur != std::errc())
        return FloatToStr(Valeur);
    return QString::fromLatin1(texte, fin - texte).replace(QLatin1Char('.'), FormatSettings().DecimalSeparator);
}

// The text of a number as the platform reads it (sign, digits, the regional
// decimal separator, an exponent), converted straight to the nearest double:
// going through the extended type could round twice.
bool lireExact(const QString &Texte, double &Valeur)
{
    long double controle = 0;
    if (!TryStrToFloat(Texte, controle))
        return false;
    std::string ascii = Texte.trimmed().toStdString();
    if (!ascii.empty() && ascii.front() == '+')
        ascii.erase(0, 1);
    const QByteArray separateur = QString(FormatSettings().DecimalSeparator).toUtf8();
    if (const auto p = ascii.find(separateur.constData()); p != std::string::npos)
        ascii.replace(p, size_t(separateur.size()), 1, '.');
    double resultat = 0;
    const auto [fin, erreur] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), resultat);
    if (erreur == std::errc::result_out_of_range)
        resultat = double(controle);
    else if (erreur != std::errc() || fin != ascii.data() + ascii.size())
        return false;
    Valeur = resultat;
    return true;
}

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
QString valeur(const QXmlStreamAttributes &Attributs, const char *Nom)
{
    return Attributs.value(nom(Nom)).toString();
}

void lireAttribut(const QXmlStreamAttributes &Attributs, TDataSet *Table, const Attribut &A)
{
    const QString texte = valeur(Attributs, A.nom);
    if (A.marque && texte == MarqueVide)
        return;
    affecterTexte(Table->FieldByName(nom(A.champ)), texte, nom(A.nom));
}

void remettreAuDebut(TDataSet *Table)
{
    Table->First();
    Table->EnableControls();
}

} // namespace

// --- writing ----------------------------------------------------------------------

void FichierParametrage::Ecrire(const QString &Chemin)
{
    if (QFileInfo::exists(Chemin)) {
        const QString sauvegarde = Chemin + QStringLiteral(".sav");
        if (QFileInfo::exists(sauvegarde))
            SupprimerFichier(sauvegarde);
        PrivateFile::copyToNew(Chemin, sauvegarde);
    }
    PrivateSaveFile fichier(Chemin);
    if (!fichier.open())
        throw EFCreateError(QStringLiteral("Impossible de créer le fichier %1. %2").arg(Chemin, fichier.errorString()));

    TKDClientDataSet *tables[] = {m_dm.cdsCorrespTauxTvaAc(), m_dm.cdsCorrespTauxTvaVt(), m_dm.cdsMajTarifProp(),
                                  m_dm.cdsAffectArtic()};
    bool echec = false;
    try {
        for (TKDClientDataSet *table : tables) {
            if (IsEditState(table->State()))
                table->Post();
        }
    } catch (...) {
        fichier.cancelWriting();
        throw;
    }
    for (TKDClientDataSet *table : tables) {
        table->DisableControls();
        table->CancelRange();
    }
    try {
        EcrireXml(fichier.device());
    } catch (...) {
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

void FichierParametrage::EcrireXml(QIODevice &Sortie)
{
    QXmlStreamWriter xml(&Sortie);
    xml.setAutoFormatting(true);
    xml.writeStartDocument(QStringLiteral("1.0"), false);

    TKDClientDataSet *vt = m_dm.cdsCorrespTauxTvaVt();
    TKDClientDataSet *ac = m_dm.cdsCorrespTauxTvaAc();
    TKDClientDataSet *articles = m_dm.cdsAffectArtic();
    vt->First();
    xml.writeStartElement(QStringLiteral("Dossier"));
    xml.writeAttribute(QStringLiteral("NrEtape"), QString::number(m_dm.m_etapeEnregistree));
    m_dm.m_etapeEnregistree = 0;
    xml.writeAttribute(QStringLiteral("ModeMajTarifCourant"), TdmAssistantQUENor::ModeTarifVersTexte(m_dm.ModeTarif()));
    xml.writeAttribute(QStringLiteral("ModeMajDernierTarifCalcule"),
                       TdmAssistantQUENor::ModeTarifVersTexte(m_dm.ModeTarifCalcule()));

    QList<QPair<TKDClientDataSet *, QString>> correspondances = {{vt, QStringLiteral("ve")}};
    if (m_dm.AchatsGeres())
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
            xml.writeAttribute(QStringLiteral("TypeTva"), TdmAssistantQUENor::LibelleTypeTva(type));
            xml.writeEndElement();
        }
    }
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("Affectations"));
    for (const auto &[table, type] : correspondances) {
        if (articles->IsEmpty())
            continue;
        QStringList codesVus;
        for (table->First(); !table->Eof(); table->Next()) {
            const QString code = table->FieldByName(QStringLiteral("AncienCode"))->AsString();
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
            xml.writeAttribute(QStringLiteral("TypeTva"), TdmAssistantQUENor::LibelleTypeTva(type));
            articles->SetRange({type, code, taux}, {type, code, taux});
            try {
                for (articles->First(); !articles->Eof(); articles->Next()) {
                    xml.writeStartElement(QStringLiteral("ArticleTVA"));
                    xml.writeAttribute(QStringLiteral("AncienTVACode"), texteDe(articles, "AncienTVACode", false));
                    xml.writeAttribute(QStringLiteral("AncienTVATaux"), texteDe(articles, "AncienTVATaux", false));
                    xml.writeAttribute(QStringLiteral("CodeArticle"), texteDe(articles, "ArticCode", false));
                    for (const Attribut &a : AttributsArticle)
                        ecrireAttribut(xml, articles, a);
                    xml.writeEndElement();
                }
            } catch (...) {
                articles->CancelRange();
                throw;
            }
            articles->CancelRange();
            xml.writeEndElement();
        }
    }
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("Tarifs"));
    for (TKDClientDataSet *prix : {m_dm.cdsMajTarifProp(), m_dm.cdsMajTarifBaseIndirecte()}) {
        prix->CancelRange();
        const QString visible = prix == m_dm.cdsMajTarifProp() ? QStringLiteral("True") : QStringLiteral("False");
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
    if (xml.hasError())
        throw Illisible(QStringLiteral("écriture"));
}

// --- reading ----------------------------------------------------------------------

void FichierParametrage::Lire(const QString &Chemin)
{
    TKDClientDataSet *tables[] = {m_dm.cdsCorrespTauxTvaVt(), m_dm.cdsCorrespTauxTvaAc(), m_dm.cdsAffectArtic(),
                                  m_dm.cdsMajTarifProp(), m_dm.cdsMajTarifBaseIndirecte()};
    const auto vider = [&] {
        for (TKDClientDataSet *table : tables) {
            table->DisableControls();
            m_dm.ViderTable(table);
        }
    };
    if (QFileInfo(Chemin).size() < TailleMinimale) {
        // An empty file records no step: the folder checks and the accounting
        // question come first, also when the file was created by an earlier
        // opening (the only company opened at start, then again on page 1).
        m_dm.m_etapeEnregistree = 0;
        vider();
        for (TKDClientDataSet *table : tables)
            remettreAuDebut(table);
        return;
    }
    const bool chargement = m_dm.m_enChargement;
    m_dm.m_enChargement = true;
    vider();
    QString raison;
    try {
        QFile fichier(Chemin);
        if (!fichier.open(QIODevice::ReadOnly))
            throw Illisible(fichier.errorString());
        const qint64 maximum = m_dm.Settings().tailleMaximaleParametrage;
        if (fichier.size() > maximum)
            throw Illisible(QStringLiteral("fichier trop volumineux (%1 octets, %2 au plus)").arg(fichier.size()).arg(maximum));
        // Read by pieces: a file that grows while it is read stops at the limit too.
        QByteArray contenu;
        while (contenu.size() <= maximum) {
            const QByteArray morceau = fichier.read(qMin<qint64>(1 << 16, maximum + 1 - contenu.size()));
            if (morceau.isEmpty())
                break;
            contenu += morceau;
        }
        if (contenu.size() > maximum)
            throw Illisible(QStringLiteral("fichier trop volumineux (plus de %1 octets)").arg(maximum));
        const QString encodage = autreEncodage(contenu);
        if (!encodage.isEmpty())
            throw Illisible(QStringLiteral("encodage « %1 » non pris en charge (UTF-8 seulement)").arg(encodage));
        if (const int ligne = ligneUtf8Incorrecte(contenu))
            throw Illisible(QStringLiteral("texte UTF-8 incorrect (ligne %1)").arg(ligne));
        if (const int ligne = ligneTropDAttributs(contenu, NombreMaximalAttributs))
            throw Illisible(QStringLiteral("élément de plus de %1 attributs (ligne %2)").arg(NombreMaximalAttributs).arg(ligne));
        LireXml(contenu);
    } catch (const Illisible &e) {
        raison = e.raison;
    } catch (const Exception &e) {
        raison = e.Message();
    } catch (...) {
        m_dm.m_enChargement = chargement;
        for (TKDClientDataSet *table : tables)
            remettreAuDebut(table);
        throw;
    }
    // Nothing half-read stays: it would be written back over the file.
    if (!raison.isEmpty()) {
        for (TKDClientDataSet *table : tables) {
            table->CancelRange();
            if (IsEditState(table->State()))
                table->Cancel();
            m_dm.ViderTable(table);
        }
    }
    m_dm.m_enChargement = chargement;
    for (TKDClientDataSet *table : tables)
        remettreAuDebut(table);
    if (!raison.isEmpty())
        throw EKDWarning(QStringLiteral("Le fichier de paramétrage \"%1\" ne peut pas être lu : %2").arg(Chemin, raison));
}

void FichierParametrage::LireXml(const QByteArray &Contenu)
{
    QXmlStreamReader xml(Contenu);
    // Internal entities are not expanded either.
    xml.setEntityExpansionLimit(0);
    int compteur = 0;
    QString typeCourant;
    QString codeCourant;
    TKDClientDataSet *articles = m_dm.cdsAffectArtic();
    bool racineVue = false;
    int profondeur = 0;
    // The record being read (Correspondance, ArticleTVA, Tarif): one never holds another.
    QString enregistrement;
    while (!xml.atEnd()) {
        try {
            switch (xml.readNext()) {
            case QXmlStreamReader::DTD:
                throw Illisible(QStringLiteral("déclaration de type de document refusée"));
            case QXmlStreamReader::EntityReference:
                throw Illisible(QStringLiteral("entité refusée"));
            case QXmlStreamReader::StartElement: {
                if (++profondeur > ProfondeurMaximale)
                    throw Illisible(QStringLiteral("éléments imbriqués sur plus de %1 niveaux (ligne %2)")
                                        .arg(ProfondeurMaximale)
                                        .arg(xml.lineNumber()));
                const QString element = xml.qualifiedName().toString();
                const QXmlStreamAttributes attributs = xml.attributes();
                for (const QXmlStreamAttribute &a : attributs) {
                    if (a.value().size() > LongueurMaximale)
                        throw Illisible(QStringLiteral("valeur trop longue pour l'attribut %1").arg(a.qualifiedName()));
                }
                if (!racineVue && element.compare(QStringLiteral("Dossier"), Qt::CaseInsensitive) != 0)
                    throw Illisible(QStringLiteral("élément racine %1 inattendu").arg(element));
                racineVue = true;
                const bool estEnregistrement = element.compare(QStringLiteral("Correspondance"), Qt::CaseInsensitive) == 0
                    || element.compare(QStringLiteral("ArticleTVA"), Qt::CaseInsensitive) == 0
                    || element.compare(QStringLiteral("Tarif"), Qt::CaseInsensitive) == 0;
                if (estEnregistrement && !enregistrement.isEmpty())
                    throw Illisible(QStringLiteral("élément %1 dans un élément %2 (ligne %3)")
                                        .arg(element, enregistrement)
                                        .arg(xml.lineNumber()));
                if (estEnregistrement)
                    enregistrement = element;
                ++compteur;
                if (IAssistantQueNorEvents *evenements = m_dm.Evenements())
                    evenements->OnLectureElement(&m_dm, element + QStringLiteral(" - ") + QString::number(compteur));
                const auto est = [&](const char *n) { return element.compare(nom(n), Qt::CaseInsensitive) == 0; };
                if (est("Dossier")) {
                    const QString etape = valeur(attributs, "NrEtape");
                    m_dm.m_etapeEnregistree = etape == MarqueVide ? 0 : StrToInt(etape);
                    m_dm.SetModeTarif(TdmAssistantQUENor::TexteVersModeTarif(valeur(attributs, "ModeMajTarifCourant")));
                    m_dm.m_modeTarifCalcule =
                        TdmAssistantQUENor::TexteVersModeTarif(valeur(attributs, "ModeMajDernierTarifCalcule"));
                } else if (est("Correspondance")) {
                    typeCourant = TdmAssistantQUENor::CodeTypeTva(valeur(attributs, "TypeTva"));
                    TDataSet *table = typeCourant == QStringLiteral("ve") ? m_dm.cdsCorrespTauxTvaVt()
                                                                          : m_dm.cdsCorrespTauxTvaAc();
                    table->Append();
                    table->FieldByName(QStringLiteral("TypeTVA"))->SetAsString(typeCourant);
                    const QString code = valeur(attributs, "AncienCode");
                    table->FieldByName(QStringLiteral("AncienCode"))->SetAsString(code);
                    affecterTexte(table->FieldByName(QStringLiteral("AncienTaux")), valeur(attributs, "AncienTaux"),
                                  QStringLiteral("AncienTaux"));
                    for (const char *n : {"NouveauTaux", "NouveauCode", "ModeApplicationArticles"})
                        lireAttribut(attributs, table, {n, n, true});
                    LigneTva ligne;
                    if (m_dm.ChercherTva(code, ligne)) {
                        table->FieldByName(QStringLiteral("Compte"))->SetAsString(ligne.Cpte);
                        table->FieldByName(QStringLiteral("Lib"))->SetAsString(ligne.Lib);
                    }
                } else if (est("Affectation")) {
                    codeCourant = valeur(attributs, "AncienTVACode");
                    typeCourant = TdmAssistantQUENor::CodeTypeTva(valeur(attributs, "TypeTva"));
                } else if (est("ArticleTVA")) {
                    articles->Append();
                    articles->FieldByName(QStringLiteral("TypeTva"))->SetAsString(typeCourant);
                    articles->FieldByName(QStringLiteral("AncienTVACode"))->SetAsString(codeCourant);
                    affecterTexte(articles->FieldByName(QStringLiteral("AncienTVATaux")), valeur(attributs, "AncienTVATaux"),
                                  QStringLiteral("AncienTVATaux"));
                    const QString article = valeur(attributs, "CodeArticle");
                    QString famille, libelle, libelleFamille;
                    if (m_dm.ChercherArticle(article, famille, libelle, libelleFamille)) {
                        articles->FieldByName(QStringLiteral("FamArtCode"))->SetAsString(famille);
                        articles->FieldByName(QStringLiteral("ArticLib"))->SetAsString(libelle);
                        articles->FieldByName(QStringLiteral("FamArtLib"))->SetAsString(libelleFamille);
                    }
                    articles->FieldByName(QStringLiteral("ArticCode"))->SetAsString(article);
                    for (const Attribut &a : AttributsArticle)
                        lireAttribut(attributs, articles, a);
                } else if (est("Tarif")) {
                    TDataSet *prix = valeur(attributs, "Visible").compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0
                        ? m_dm.cdsMajTarifProp()
                        : m_dm.cdsMajTarifBaseIndirecte();
                    prix->Append();
                    const QString article = valeur(attributs, "CodeArticle");
                    prix->FieldByName(QStringLiteral("ArticCode"))->SetAsString(article);
                    prix->FieldByName(QStringLiteral("AncienTVACode"))->SetAsString(valeur(attributs, "AncienTVACode"));
                    QString famille, libelle, libelleFamille;
                    if (m_dm.ChercherArticle(article, famille, libelle, libelleFamille))
                        prix->FieldByName(QStringLiteral("ArticLib"))->SetAsString(libelle);
                    for (const Attribut &a : AttributsTarif) {
                        if (qstrcmp(a.nom, "CodeArticle") != 0 && qstrcmp(a.nom, "AncienTVACode") != 0)
                            lireAttribut(attributs, prix, a);
                    }
                }
                break;
            }
            case QXmlStreamReader::EndElement: {
                --profondeur;
                const QString element = xml.qualifiedName().toString();
                if (element.compare(enregistrement, Qt::CaseInsensitive) == 0)
                    enregistrement.clear();
                if (element.compare(QStringLiteral("Correspondance"), Qt::CaseInsensitive) == 0) {
                    TDataSet *table = typeCourant == QStringLiteral("ve") ? m_dm.cdsCorrespTauxTvaVt()
                                                                          : m_dm.cdsCorrespTauxTvaAc();
                    table->Post();
                    typeCourant.clear();
                } else if (element.compare(QStringLiteral("ArticleTVA"), Qt::CaseInsensitive) == 0) {
                    articles->Post();
                } else if (element.compare(QStringLiteral("Tarif"), Qt::CaseInsensitive) == 0) {
                    for (TDataSet *prix : {static_cast<TDataSet *>(m_dm.cdsMajTarifProp()),
                                           static_cast<TDataSet *>(m_dm.cdsMajTarifBaseIndirecte())}) {
                        if (IsEditState(prix->State()))
                            prix->Post();
                    }
                }
                break;
            }
            default:
                break;
            }
        } catch (const Exception &e) {
            // What a value refused says, with where it is in the file.
            throw Illisible(QStringLiteral("%1 (ligne %2)").arg(e.Message()).arg(xml.lineNumber()));
        }
    }
    if (xml.hasError())
        throw Illisible(QStringLiteral("fichier incomplet ou mal formé (ligne %1, colonne %2)")
                            .arg(xml.lineNumber())
                            .arg(xml.columnNumber()));
}
