// The display formats given to the grid printer, as one table of cases over
// a row of the price proposals.
#include "quenor/ui/FormatImpression.h"

#include "platform/data/TMemDataSet.h"
#include "platform/data/TField.h"

#include <gtest/gtest.h>

namespace {

// One call of FormatImpression and its expected answer. The expected valeur has no column because
// it follows from traite: 0 when true, otherwise the 42 set before the call.
struct Cas
{
    const char *champ;
    int type;
    bool nul;
    const char *format;
    bool traite;
    const char *note;
};

// Formats hold up to three sections split by semicolons, for positive, negative and zero values.
// All cases read the same record: QtBasse is -1 there, so its case expects "#" and a processed
// answer, while PxVtHt at 8.35 expects the currency format.
const Cas Cases[] = {
    {"NouveauTVATaux", rgfkIterate, false, "##,###,##0.00 %;;0.00 %", false, "a rate"},
    {"nouveautvataux", rgfkIterate, false, "##,###,##0.00 %;;0.00 %", false, "names ignore case"},
    {"TxRem", rgfkIterate, true, "#", false, "an empty rate prints nothing"},
    {"QtBasse", rgfkIterate, false, "#", true, "-1: no minimum, an empty cell"},
    {"PxVtHt", rgfkIterate, false, "##,###,##0.00 €;;0.00 €", false, "an amount"},
    {"MtRDu", rgfkIterate, true, "#", false, "an empty amount"},
    {"CoefPr", rgfkIterate, false, "##,###,##0.00;;0.00", false, "another decimal"},
    {"ArticCode", rgfkIterate, false, "", false, "text: nothing"},
    {"PxVtHt", 3, false, "", false, "not an iterate field"},
    {"Inconnu", rgfkIterate, false, "", false, "not a field of the grid"},
};

} // namespace

TEST(FormatImpressionTest, FormatsByColumn)
{
    TMemDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("ArticCode"), ftString, 20);
    ds.FieldDefs().Add(QStringLiteral("QtBasse"), ftFloat);
    ds.FieldDefs().Add(QStringLiteral("NouveauTVATaux"), ftFloat);
    ds.FieldDefs().Add(QStringLiteral("TxRem"), ftFloat);
    ds.FieldDefs().Add(QStringLiteral("PxVtHt"), ftFloat);
    ds.FieldDefs().Add(QStringLiteral("MtRDu"), ftFloat);
    ds.FieldDefs().Add(QStringLiteral("CoefPr"), ftFloat);
    ds.CreateDataSet();
    // Values follow the order of the field definitions above: TxRem and MtRDu get the nulls,
    // QtBasse gets -1. Moving a definition means moving its value too.
    ds.AppendRecord({Variant(QStringLiteral("A1")), Variant(-1.0), Variant(19.6), Variant::Null(), Variant(8.35), Variant::Null(),
                     Variant(1.5)});

    for (const Cas &c : Cases) {
        // Adds the note to any failure message, since every case fails on the same lines.
        SCOPED_TRACE(c.note);
        DemandeImpression d;
        d.grilleDefinie = true;
        d.typeChamp = c.type;
        d.nomChamp = QString::fromLatin1(c.champ);
        d.dataSet = &ds;
        d.symboleMonnaie = QStringLiteral("€");
        ReponseImpression r;
        // 42 appears nowhere in the record, so finding it afterwards proves that valeur was left
        // alone.
        r.valeur = 42;
        FormatImpression(d, r);
        // The expected text is read as UTF-8 because of the euro sign; the field names are plain
        // ASCII.
        EXPECT_EQ(r.displayFormat, QString::fromUtf8(c.format));
        EXPECT_EQ(r.bProcessed, c.traite);
        EXPECT_EQ(r.valeur, c.traite ? 0 : 42);
    }
}

TEST(FormatImpressionTest, QuantityOtherThanMinusOneKeepsItsValue)
{
    TMemDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("QtBasse"), ftFloat);
    ds.CreateDataSet();
    ds.AppendRecord({Variant(12.0)});
    // Filled by position, so these values depend on the order of the members in DemandeImpression.
    DemandeImpression d{true, rgfkIterate, QStringLiteral("QtBasse"), &ds, QStringLiteral("€")};
    ReponseImpression r;
    r.valeur = 12;
    FormatImpression(d, r);
    // Zero has its own section here, a bare "0" without decimals, unlike the "0.00" of the amounts
    // and rates.
    EXPECT_EQ(r.displayFormat, QStringLiteral("##,###,##0.00;;0"));
    EXPECT_FALSE(r.bProcessed);
    EXPECT_EQ(r.valeur, 12);
}

TEST(FormatImpressionTest, NothingWithoutAPrintableGrid)
{
    TMemDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("PxVtHt"), ftFloat);
    ds.CreateDataSet();
    ds.AppendRecord({Variant(1.0)});
    // Only the first value, grilleDefinie, stands in the way: with true, the table above expects a
    // currency format for this same column.
    DemandeImpression d{false, rgfkIterate, QStringLiteral("PxVtHt"), &ds, QStringLiteral("€")};
    ReponseImpression r;
    FormatImpression(d, r);
    EXPECT_TRUE(r.displayFormat.isEmpty());
}
