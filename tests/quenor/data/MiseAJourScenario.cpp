/*
 * Derives a set of VAT changes from generated company rows, loads them into the update module, and
 * checks the resulting table files. The same Changements value feeds both sides: remplir appends
 * it to the module's datasets, while attendu applies it to a copy of the rows. After the run,
 * ecartsTable compares file values with the expected rows, and champsModifies compares raw bytes,
 * its result being set against that of champsDifferents. Rows are matched by key texts joined with
 * a bar, so the file side and the row side must both format values through texte.
 */
#include "MiseAJourScenario.h"

#include "platform/data/TField.h"
#include "platform/paradox/ParadoxTable.h"
#include "platform/rtl/DateTime.h"

#include <QDate>
#include <QDir>
#include <QHash>
#include <cmath>

using namespace fixtures;

namespace miseajour {

namespace {

// What replaces an old VAT code: the new code, its account and its rate in percent (20.0, not
// 0.20).
struct Nouveau
{
    QString code;
    QString compte;
    double taux;
};

// Keyed by the old code, with case-sensitive look-up. The new codes are not keys themselves, so a
// row already on V6 or A7 produces no change.
const QHash<QString, Nouveau> &correspondances()
{
    static const QHash<QString, Nouveau> c = {
        {QStringLiteral("V1"), {QStringLiteral("V6"), QStringLiteral("707600"), 20.0}},
        {QStringLiteral("V3"), {QStringLiteral("V7"), QStringLiteral("707700"), 10.0}},
        {QStringLiteral("A1"), {QStringLiteral("A6"), QStringLiteral("607600"), 20.0}},
        {QStringLiteral("A3"), {QStringLiteral("A7"), QStringLiteral("607700"), 10.0}},
    };
    return c;
}

// Amounts that attendu compares as doubles. Each name is looked up both in the change row and in
// the table, so it must be spelled the same in the two.
const QStringList MontantsTarif = {QStringLiteral("PxBaseTtc"), QStringLiteral("PxVtTtc"), QStringLiteral("MtRem"),
                                   QStringLiteral("TxRem"),     QStringLiteral("PxBaseHt"), QStringLiteral("CoefPr"),
                                   QStringLiteral("PxVtHt")};
const QStringList TextesCptar = {QStringLiteral("CptVt"), QStringLiteral("TvaVt"), QStringLiteral("CptAc"),
                                 QStringLiteral("TvaAc")};

// Rounds to two decimals, halves away from zero: 59.80 / 1.2 = 49.8333 gives 49.83.
double round2(double v)
{
    return std::round(v * 100.0) / 100.0;
}

Variant versVariant(const QVariant &v)
{
    // Tested before the type, because a null QVariant can still report a type and would then be
    // converted to a value such as 0.
    if (v.isNull())
        return Variant::Null();
    switch (v.typeId()) {
    case QMetaType::QDate: return Variant::fromDateTime(QDateToDateTime(v.toDate()));
    case QMetaType::Double: return Variant(v.toDouble());
    case QMetaType::Int: return Variant(v.toInt());
    default: return Variant(v.toString());
    }
}

// One text per value, the same whether it comes from the rows or the file.
QString texte(const QVariant &v)
{
    if (v.isNull())
        return QString();
    // Seventeen significant digits tell two different doubles apart, and Int shares the branch so
    // that 20 and 20.0 both read "20". A null gives an empty text, which equals an empty string
    // but not the "0" of a zero amount.
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(Qt::ISODate);
    case QMetaType::Double:
    case QMetaType::Int: return QString::number(v.toDouble(), 'g', 17);
    default: return v.toString();
    }
}

QString texte(const Variant &v)
{
    // Must stay in step with the QVariant overload: same ISO date with the time dropped, same
    // number format, same empty text for a blank. Otherwise equal values would be reported as
    // differences.
    switch (v.type()) {
    case VarType::Empty:
    case VarType::Null: return QString();
    case VarType::Date: return DateTimeToQDateTime(v.toDateTime()).date().toString(Qt::ISODate);
    case VarType::String: return v.toString();
    default: return QString::number(v.toDouble(), 'g', 17);
    }
}

// Relies on the key fields being the first keyFieldCount fields of the row. A blank key field
// leaves an empty piece, as in "X||Y", so the positions of the others hold.
QString cleLigne(const TableDef &table, const QVariantList &ligne)
{
    QStringList cle;
    for (int f = 0; f < table.keyFieldCount; ++f)
        cle << texte(ligne.at(f));
    return cle.join(QLatin1Char('|'));
}

// The key of a change row in the table's own field order.
QString cleChangement(const TableDef &table, const QVariantMap &changement)
{
    QStringList cle;
    for (int f = 0; f < table.keyFieldCount; ++f) {
        QString nom = table.fields.at(size_t(f)).name;
        // Price changes name the article ArticCode, accounting changes name it Artic. Without this
        // switch a price change's key would begin with an empty piece and match no row that has an
        // article.
        if (nom == QLatin1String("Artic") && changement.contains(QStringLiteral("ArticCode")))
            nom = QStringLiteral("ArticCode");
        // A field left out of the change gives an empty piece, the same as a blank key field in
        // the stored row.
        cle << texte(changement.value(nom));
    }
    return cle.join(QLatin1Char('|'));
}

} // namespace

CompanyOptions optionsScenario(int articles)
{
    CompanyOptions o;
    o.code = QStringLiteral("DEMO");
    o.articleCount = articles;
    o.priceRowsPerArticle = 5;
    o.documentCount = 4;
    return o;
}

CompanyData donneesScenario(int articles, std::uint64_t graine)
{
    return CompanyFolderGenerator(graine).build(optionsScenario(articles));
}

Changements changementsScenario(const CompanyData &donnees)
{
    Changements c;
    const TableDef &cptar = CompanySchema::table(QStringLiteral("Cptar"));
    // The field name must exist in the table, since the index found is used on the row without a
    // check.
    const auto champ = [](const TableDef &t, const QVariantList &ligne, const char *nom) {
        return ligne.at(t.fieldIndex(QString::fromLatin1(nom)));
    };
    for (const QVariantList &ligne : donnees.rows(QStringLiteral("Cptar"))) {
        const QString vente = champ(cptar, ligne, "TvaVt").toString();
        const QString achat = champ(cptar, ligne, "TvaAc").toString();
        // One matching side is enough to keep the row. The fields of the other side are then left
        // out of the change, which means its stored code and account stay as they are.
        if (!correspondances().contains(vente) && !correspondances().contains(achat))
            continue;
        QVariantMap m{{QStringLiteral("Artic"), champ(cptar, ligne, "Artic")},
                      {QStringLiteral("Pays"), champ(cptar, ligne, "Pays")},
                      {QStringLiteral("STva"), champ(cptar, ligne, "STva")}};
        if (correspondances().contains(vente)) {
            m[QStringLiteral("TvaVt")] = correspondances()[vente].code;
            m[QStringLiteral("CptVt")] = correspondances()[vente].compte;
        }
        if (correspondances().contains(achat)) {
            m[QStringLiteral("TvaAc")] = correspondances()[achat].code;
            m[QStringLiteral("CptAc")] = correspondances()[achat].compte;
        }
        c.cptar << m;
    }

    const TableDef &tarif = CompanySchema::table(QStringLiteral("Tarif"));
    for (const QVariantList &ligne : donnees.rows(QStringLiteral("Tarif"))) {
        const QString code = champ(tarif, ligne, "TVA").toString();
        if (!correspondances().contains(code))
            continue;
        // operator[] on a const QHash returns a copy; binding it to a const reference keeps that
        // copy alive until the end of the iteration.
        const Nouveau &n = correspondances()[code];
        QVariantMap m;
        // Key fields and amounts taken over unchanged. PxBaseHt and PxVtHt are absent because they
        // are recomputed below from the prices including tax.
        for (const char *nom : {"Unite", "DtDeb", "Catar", "Clien", "QtBasse", "Devise", "PxRevient", "CoefPr",
                                "TxRem", "PxBaseTtc", "MtRem", "PxVtTtc"})
            m[QString::fromLatin1(nom)] = champ(tarif, ligne, nom);
        m[QStringLiteral("ArticCode")] = champ(tarif, ligne, "Artic");
        m[QStringLiteral("AncienTVACode")] = code;
        // The price including tax stays fixed and the new rate is taken out of it: 55.00 at 10 %
        // gives 55 / 1.1 = 50.00. A blank price reads as 0 and so proposes 0.
        m[QStringLiteral("PxBaseHt")] = round2(champ(tarif, ligne, "PxBaseTtc").toDouble() / (1 + n.taux / 100));
        m[QStringLiteral("PxVtHt")] = round2(champ(tarif, ligne, "PxVtTtc").toDouble() / (1 + n.taux / 100));
        m[QStringLiteral("NouveauTVACode")] = n.code;
        m[QStringLiteral("NouveauTVATaux")] = n.taux;
        c.tarif << m;
    }
    return c;
}

void remplir(UpdateDm &dm, const Changements &changements, TDataSet *Prix)
{
    // Appends without clearing, so a second call adds to the rows already there. The cursor is
    // left on the first row.
    const auto ajouter = [](TDataSet *table, const QList<QVariantMap> &lignes) {
        for (const QVariantMap &ligne : lignes) {
            table->Append();
            for (auto it = ligne.cbegin(); it != ligne.cend(); ++it)
                table->FieldByName(it.key())->SetAsVariant(versVariant(it.value()));
            table->Post();
        }
        table->First();
    };
    dm.sansRegles([&] {
        ajouter(dm.cdsCptar(), changements.cptar);
        // Prix replaces cdsMajTarifProp as the target, but the accounting rows go to cdsCptar in
        // either case. A second call for another price table should therefore carry an empty cptar
        // list, or those rows are appended twice.
        ajouter(Prix ? Prix : dm.cdsMajTarifProp(), changements.tarif);
    });
}

CompanyData attendu(const CompanyData &avant, const Changements &changements)
{
    CompanyData apres = avant;
    const TableDef &cptar = CompanySchema::table(QStringLiteral("Cptar"));
    const TableDef &tarif = CompanySchema::table(QStringLiteral("Tarif"));

    // Maps each key to its row position. Positions stay valid because rows are edited in place,
    // never added or removed; that also keeps the order champsDifferents depends on.
    QHash<QString, int> lignesCptar;
    QList<QVariantList> &rowsCptar = apres.rows(QStringLiteral("Cptar"));
    for (int i = 0; i < rowsCptar.size(); ++i)
        lignesCptar.insert(cleLigne(cptar, rowsCptar.at(i)), i);
    for (const QVariantMap &c : changements.cptar) {
        const auto trouve = lignesCptar.constFind(cleChangement(cptar, c));
        // A change whose row is no longer stored has no effect on the expected data.
        if (trouve == lignesCptar.cend())
            continue;
        QVariantList &ligne = rowsCptar[*trouve];
        for (const QString &nom : TextesCptar) {
            const QString nouveau = c.value(nom).toString();
            const int f = cptar.fieldIndex(nom);
            // "v1" proposed over "V1" leaves "V1"; "V6" over "V1" is written; an empty proposal is
            // ignored.
            if (!nouveau.isEmpty() && nouveau.compare(ligne.at(f).toString(), Qt::CaseInsensitive) != 0)
                ligne[f] = nouveau;
        }
    }

    QHash<QString, int> lignesTarif;
    QList<QVariantList> &rowsTarif = apres.rows(QStringLiteral("Tarif"));
    for (int i = 0; i < rowsTarif.size(); ++i)
        lignesTarif.insert(cleLigne(tarif, rowsTarif.at(i)), i);
    for (const QVariantMap &c : changements.tarif) {
        const auto trouve = lignesTarif.constFind(cleChangement(tarif, c));
        if (trouve == lignesTarif.cend())
            continue;
        QVariantList &ligne = rowsTarif[*trouve];
        for (const QString &nom : MontantsTarif) {
            const QVariant propose = c.value(nom);
            const int f = tarif.fieldIndex(nom);
            // The null test comes first because a null would convert to 0 and erase the stored
            // amount. A proposed 0 over a blank amount counts as equal, so the blank stays blank.
            if (!propose.isNull() && propose.toDouble() != ligne.at(f).toDouble())
                ligne[f] = propose.toDouble();
        }
        // Handled apart from the amounts: it is a text, and the change calls it NouveauTVACode
        // where the table calls it TVA.
        const QString code = c.value(QStringLiteral("NouveauTVACode")).toString();
        const int f = tarif.fieldIndex(QStringLiteral("TVA"));
        if (!code.isEmpty() && code.compare(ligne.at(f).toString(), Qt::CaseInsensitive) != 0)
            ligne[f] = code;
    }
    return apres;
}

QStringList ecartsTable(const QString &fichier, const TableDef &table, const QList<QVariantList> &lignes,
                        const QStringList &motsDePasse)
{
    QStringList ecarts;
    const ParadoxTable t(fichier, motsDePasse);
    // The loop below walks the expected rows, so this count is what reveals a surplus row in the
    // file.
    if (t.recordCount() != lignes.size())
        ecarts << QStringLiteral("%1 lignes au lieu de %2").arg(t.recordCount()).arg(lignes.size());
    for (const QVariantList &ligne : lignes) {
        QList<Variant> cle;
        for (int f = 0; f < table.keyFieldCount; ++f)
            cle << versVariant(ligne.at(f));
        const int record = t.findKey(cle);
        if (record < 0) {
            ecarts << QStringLiteral("absente : ") + cleLigne(table, ligne);
            continue;
        }
        for (int f = 0; f < int(table.fields.size()); ++f) {
            if (table.fields.at(size_t(f)).type == FieldType::Memo)
                continue;
            const QString lu = texte(t.value(record, f));
            const QString prevu = texte(ligne.at(f));
            // The four-argument arg substitutes in one pass, so a percent sign followed by a digit
            // inside a value is not taken for a placeholder.
            if (lu != prevu)
                ecarts << QStringLiteral("%1:%2 = \"%3\" au lieu de \"%4\"")
                              .arg(cleLigne(table, ligne), table.fields.at(size_t(f)).name, lu, prevu);
        }
    }
    return ecarts;
}

QSet<QString> champsModifies(const QString &fichier, const QByteArray &avant, const QByteArray &apres,
                             const QStringList &motsDePasse)
{
    QSet<QString> champs;
    // With different sizes the offsets no longer line up, so a single marker is returned instead
    // of field names.
    if (avant.size() != apres.size()) {
        champs << QStringLiteral("taille");
        return champs;
    }
    // The file supplies only the layout and the keys; the bytes compared are those passed in. Both
    // states must therefore have their records at the file's present offsets, and for a protected
    // table the caller passes decrypted bytes.
    const ParadoxTable t(fichier, motsDePasse);
    const int tailleLigne = t.header().recordSize;
    // Marks the bytes that belong to records, so that the last pass looks at headers and the space
    // between or after records.
    std::vector<bool> dansUneLigne(size_t(avant.size()), false);
    for (int r = 0; r < t.recordCount(); ++r) {
        const qint64 debut = t.recordOffset(r);
        std::fill_n(dansUneLigne.begin() + debut, tailleLigne, true);
        QStringList cle;
        for (int f = 0; f < t.header().keyFieldCount; ++f)
            cle << texte(t.value(r, f));
        for (const ParadoxField &champ : t.fields()) {
            if (avant.mid(debut + champ.offset, champ.size) != apres.mid(debut + champ.offset, champ.size))
                champs << cle.join(QLatin1Char('|')) + QLatin1Char(':') + champ.name;
        }
    }
    constexpr int CompteurModifications = 0x2D;
    // N in the message is the byte's offset from the start of the file. Only the one counter byte
    // is exempt.
    for (qsizetype i = 0; i < avant.size(); ++i)
        if (!dansUneLigne[size_t(i)] && i != CompteurModifications && avant.at(i) != apres.at(i))
            champs << QStringLiteral("hors enregistrement %1").arg(i);
    return champs;
}

QSet<QString> champsDifferents(const TableDef &table, const QList<QVariantList> &avant,
                               const QList<QVariantList> &apres)
{
    QSet<QString> champs;
    // Pairs rows by position, not by key, and ignores any surplus in the longer list. Labels use
    // the key from before, in the same form as champsModifies, so the two sets can be compared
    // directly.
    for (int i = 0; i < avant.size() && i < apres.size(); ++i)
        for (int f = 0; f < int(table.fields.size()); ++f)
            if (texte(avant.at(i).at(f)) != texte(apres.at(i).at(f)))
                champs << cleLigne(table, avant.at(i)) + QLatin1Char(':') + table.fields.at(size_t(f)).name;
    return champs;
}

QByteArray sansCompteur(QByteArray octets)
{
    // Works on its own copy. The size test spares a file too short to hold the counter, such as an
    // empty one.
    if (octets.size() > 0x2D)
        octets[0x2D] = 0;
    return octets;
}

QString fichierTable(const QString &dossier, const QString &table)
{
    return QDir(dossier).filePath(
        CompanyFolderGenerator::fileName(CompanySchema::table(table), FileNameCase::Installation, QStringLiteral(".db")));
}

} // namespace miseajour
