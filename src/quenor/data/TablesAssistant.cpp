/*
 * Builds the wizard's in-memory tables from short text definitions and empties them on request.
 * The constructor creates all of them through CreerTableMemoire, so they are ready for use as soon
 * as the object exists. ViderTable picks between emptying at once and deleting row by row,
 * depending on whether anyone hears the events. ChargerModesApplication relies on it to refill its
 * list.
 */
#include "TablesAssistant.h"

#include "NomsChamps.h"
#include "ControlesDesactives.h"
#include "Drapeau.h"
#include "ModesApplication.h"
#include "SansEcoute.h"
#include "platform/data/TField.h"

namespace {

// One in-memory table: fields as "Name:type[:width]" (s string, f float,
// d date) and indexes as {name, fields}; the first index is made current.
struct DefinitionTable
{
    QStringList champs;
    QList<QPair<QString, QString>> index;
    // False leaves the rows in the order they were added until an index is chosen.
    bool indexCourant = true;
};

// Shared by the sales and the purchase table, so code written for one works on the other.
const QStringList ChampsCorrespondance = {
    QStringLiteral("AncienTaux:f"), QStringLiteral("AncienCode:s:3"), QStringLiteral("NouveauTaux:f"),
    QStringLiteral("NouveauCode:s:3"), QStringLiteral("TypeTVA:s:2"), QStringLiteral("Lib:s:31"),
    QStringLiteral("Compte:s:11"), QStringLiteral("ModeApplicationArticles:s:15")};

// The proposals and the indirect rows have the same fields, so MettreAJourTarifs can write either
// table.
const QStringList ChampsTarif = {
    QStringLiteral("ArticCode:s:15"), QStringLiteral("Unite:s:5"), QStringLiteral("DtDeb:d"),
    QStringLiteral("Catar:s:5"), QStringLiteral("Clien:s:7"), QStringLiteral("QtBasse:f"),
    QStringLiteral("Devise:s:3"), QStringLiteral("PxRevient:f"), QStringLiteral("ArticLib:s:60"),
    QStringLiteral("AncienTVACode:s:2"), QStringLiteral("CoefPr:f"), QStringLiteral("TxRem:f"),
    QStringLiteral("PxBaseHt:f"), QStringLiteral("PxBaseTtc:f"), QStringLiteral("MtRem:f"),
    QStringLiteral("PxVtHt:f"), QStringLiteral("PxVtTtc:f"), QString(ChampNouveauTVACode) + QStringLiteral(":s:2"),
    QStringLiteral("NouveauTVATaux:f"), QStringLiteral("AncienPxBaseHt:f"), QStringLiteral("AncienPxBaseTtc:f"),
    QStringLiteral("AncienPxVtHt:f"), QStringLiteral("AncienPxVtTtc:f")};

// Keeps the prices of one article together; this is also the order in which MettreAJourTarifs goes
// through the rows.
const QPair<QString, QString> IndexTarif = {
    QStringLiteral("I_Main"), QStringLiteral("ArticCode;Unite;DtDeb;Catar;Clien;QtBasse;Devise")};

void CreerTableMemoire(TKDClientDataSet &Table, const QString &Nom, const DefinitionTable &Definition)
{
    Table.SetName(Nom);
    for (const QString &champ : Definition.champs) {
        // "AncienCode:s:3" becomes a text field of width 3; "AncienTaux:f" has no third part and
        // gets size 0. The type letter is read without a test, so an entry must have one, and a
        // letter other than f or d gives a text field.
        const QStringList parts = champ.split(QLatin1Char(':'));
        const QChar type = parts.at(1).at(0);
        const TFieldType typeChamp = type == QLatin1Char('f') ? ftFloat : type == QLatin1Char('d') ? ftDate : ftString;
        Table.FieldDefs().Add(parts.at(0), typeChamp, parts.size() > 2 ? parts.at(2).toInt() : 0);
    }
    // The field definitions must be complete by now, since the table is created from them. The
    // index is made current last, once its definition exists.
    Table.CreateDataSet();
    for (const auto &index : Definition.index)
        Table.IndexDefs().Add(index.first, index.second);
    if (Definition.indexCourant && !Definition.index.isEmpty())
        Table.SetIndexName(Definition.index.first().first);
}

} // namespace

TablesAssistant::TablesAssistant()
{
    // Each table is allocated once, here, so event handlers may hold its plain pointer as long as
    // this object lives.
    const auto creer = [](std::unique_ptr<TKDClientDataSet> &table, const QString &nom,
                          const DefinitionTable &definition) {
        table = std::make_unique<TKDClientDataSet>();
        CreerTableMemoire(*table, nom, definition);
    };
    const DefinitionTable correspondance{
        ChampsCorrespondance,
        {{QStringLiteral("I_Main"), QStringLiteral("AncienTaux;AncienCode")},
         {QStringLiteral("I_ModeAffectArtic"), QStringLiteral("ModeApplicationArticles")}}};
    creer(m_cdsCorrespTauxTvaVt, QStringLiteral("cdsCorrespTauxTvaVt"), correspondance);
    creer(m_cdsCorrespTauxTvaAc, QStringLiteral("cdsCorrespTauxTvaAc"), correspondance);
    // Without an index the modes stay in the order ChargerModesApplication adds them.
    creer(m_cdsModeApplicationArticles, QStringLiteral("cdsModeApplicationArticles"),
          {{QStringLiteral("Code:s:15")}, {}});
    creer(m_cdsNavigationAffectArtic, QStringLiteral("cdsNavigationAffectArtic"),
          {{QStringLiteral("AncienTaux:f"), QStringLiteral("AncienCode:s:20"), QStringLiteral("TypeTVA:s:20"),
            QStringLiteral("LibTva:s:20")},
           {{QStringLiteral("I_Main"), QStringLiteral("TypeTVA;AncienTaux;AncienCode")}}});
    // The index starts with the VAT type, old code and old rate, so the articles of one assignment
    // page follow each other, sorted by family label and then by article code.
    creer(m_cdsAffectArtic, QStringLiteral("cdsAffectArtic"),
          {{QStringLiteral("TypeTva:s:2"), QStringLiteral("AncienTVACode:s:2"), QStringLiteral("AncienTVATaux:f"),
            QStringLiteral("FamArtCode:s:15"), QStringLiteral("FamArtLib:s:90"), QStringLiteral("ArticCode:s:15"),
            QStringLiteral("ArticLib:s:60"), QStringLiteral("PaysCode:s:3"), QStringLiteral("STvaCode:s:1"),
            QStringLiteral("AncienCompte:s:10"), QStringLiteral("NouveauCompte:s:10"),
            QString(ChampNouveauTVACode) + QStringLiteral(":s:2"), QStringLiteral("NouveauTVATaux:f")},
           {{QStringLiteral("I_Main"), QStringLiteral("TypeTVA;AncienTVACode;AncienTVATaux;FamArtLib;ArticCode")}}});
    creer(m_cdsCptar, QStringLiteral("cdsCptar"),
          {{QStringLiteral("Artic:s:15"), QStringLiteral("Pays:s:5"), QStringLiteral("STva:s:1"),
            QStringLiteral("CptVt:s:10"), QStringLiteral("TvaVt:s:2"), QStringLiteral("TvaAc:s:2"),
            QStringLiteral("CptAc:s:10")},
           {{QStringLiteral("I_Main"), QStringLiteral("Artic;Pays;STva")}}});
    creer(m_cdsMajTarifProp, QStringLiteral("cdsMajTarifProp"), {ChampsTarif, {IndexTarif}});
    creer(m_cdsMajTarifBaseIndirecte, QStringLiteral("cdsMajTarifBaseIndirecte"), {ChampsTarif, {IndexTarif}});
    // One index for each column that can be sorted; Adres and Ref have none. None is made current
    // at creation.
    creer(m_cdsListeDocs, QStringLiteral("cdsListeDocs"),
          {{QStringLiteral("Typdoc:s:2"), QStringLiteral("Nr:s:10"), QStringLiteral("Dt:d"),
            QStringLiteral("Tiers:s:7"), QStringLiteral("Adres:s:60"), QStringLiteral("MtHt:f"),
            QStringLiteral("MtTtc:f"), QStringLiteral("MtRDu:f"), QStringLiteral("Ref:s:30")},
           {{QStringLiteral("I_Tris_Typdoc"), QStringLiteral("Typdoc")},
            {QStringLiteral("I_Tris_Nr"), QStringLiteral("Nr")},
            {QStringLiteral("I_Tris_Dt"), QStringLiteral("Dt")},
            {QStringLiteral("I_Tris_Tiers"), QStringLiteral("Tiers")},
            {QStringLiteral("I_Tris_MtHt"), QStringLiteral("MtHt")},
            {QStringLiteral("I_Tris_MtTtc"), QStringLiteral("MtTtc")},
            {QStringLiteral("I_Tris_MtRDu"), QStringLiteral("MtRDu")}},
           false});
}

void TablesAssistant::ViderTable(TDataSet *Table)
{
    if (!Table)
        return;
    ControlesDesactives controles(Table);
    // Up for both ways of emptying, so that code run by the deletions can tell them from an
    // operator's.
    Drapeau vidage(m_enVidage);
    // Done before the choice, so the move to the top row is made whichever way follows.
    Table->First();
    // Deleting row by row fires, per row, the delete and scroll events and
    // the calculation of the next row: when nothing handles them and the
    // table's rows are all its own (no range, filter or clone), emptying it
    // at once ends the same, without walking hundreds of thousands of rows.
    auto *memoire = dynamic_cast<TMemDataSet *>(Table);
    // With a range or filter, EmptyDataSet would also take the rows out of view, and with shared
    // rows those of the other dataset. A table that is not a TMemDataSet goes row by row too.
    if (memoire && !memoire->RangeActive() && !memoire->Filtered() && !memoire->SharesRows()
        && SansEcoute(Table, {kdBeforeDelete, kdAfterDelete, kdBeforeScroll, kdAfterScroll, kdOnCalcFields})) {
        memoire->EmptyDataSet();
        return;
    }
    // IsEmpty looks at the visible rows, so under a filter or range the loop ends with the hidden
    // rows still there.
    while (!Table->IsEmpty())
        Table->Delete();
}

void TablesAssistant::ChargerModesApplication()
{
    TKDClientDataSet *table = m_cdsModeApplicationArticles.get();
    // Emptied first, so that a second call does not list each mode twice.
    ViderTable(table);
    for (const QString &mode : {ModeCertains, ModeTous}) {
        table->Append();
        table->FieldByName(QStringLiteral("Code"))->SetAsString(mode);
        table->Post();
    }
}
