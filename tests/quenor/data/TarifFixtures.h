#pragma once
// Company folders with hand-made price rows, and price rows written and
// checked as "Field=value;..." texts ("-" for a null value).
#include "fixtures/CompanyFolderGenerator.h"
#include "kordan/data/kdDB.h"
#include "platform/data/TField.h"
#include "platform/rtl/Currency.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <map>
#include <memory>

namespace tarifs {

// The company "DEMO" with no article, no price row and no document; its
// open fiscal year is 3, its country "FR", its price situation "F",
// categories PUB (TTC), REV and GROS (HT), currency EUR with the given
// rounding unit.
inline fixtures::CompanyData societe(double arrondi)
{
    fixtures::CompanyOptions options;
    options.articleCount = 0;
    options.documentCount = 0;
    options.priceRounding = arrondi;
    return fixtures::CompanyFolderGenerator(3).build(options);
}

// One TARIF row in EUR with VAT code Tva; champs adds "Field=value" pairs.
inline void ajouterTarif(fixtures::CompanyData &data, const QString &article, const QString &unite,
                         const QString &catar, double qtBasse, const QString &tva, const QString &champs = {})
{
    QVariantMap ligne{{"Artic", article}, {"Unite", unite}, {"QtBasse", qtBasse}, {"Devise", "EUR"}, {"TVA", tva}};
    if (!catar.isEmpty())
        ligne.insert(QStringLiteral("Catar"), catar);
    for (const QString &paire : champs.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList kv = paire.split(QLatin1Char('='));
        if (kv.value(1) != QLatin1String("-"))
            ligne.insert(kv.at(0), kv.at(1).toDouble());
    }
    data.addRow(QStringLiteral("Tarif"), ligne);
}

inline QString ecrire(const QTemporaryDir &racine, const fixtures::CompanyData &data)
{
    fixtures::CompanyOptions options;
    return fixtures::CompanyFolderGenerator::writeData(racine.path(), data, options);
}

// A table shaped as the wizard's price proposals, open and empty.
inline std::unique_ptr<TKDClientDataSet> tableTarifs()
{
    auto table = std::make_unique<TKDClientDataSet>();
    const char *const flottants[] = {"QtBasse", "PxRevient", "CoefPr", "TxRem", "PxBaseHt", "PxBaseTtc", "MtRem",
                                     "PxVtHt", "PxVtTtc", "NouveauTVATaux", "AncienPxBaseHt", "AncienPxBaseTtc",
                                     "AncienPxVtHt", "AncienPxVtTtc"};
    table->FieldDefs().Add(QStringLiteral("ArticCode"), ftString, 15);
    table->FieldDefs().Add(QStringLiteral("Unite"), ftString, 5);
    table->FieldDefs().Add(QStringLiteral("DtDeb"), ftDate);
    table->FieldDefs().Add(QStringLiteral("Catar"), ftString, 5);
    table->FieldDefs().Add(QStringLiteral("Clien"), ftString, 7);
    table->FieldDefs().Add(QStringLiteral("Devise"), ftString, 3);
    table->FieldDefs().Add(QStringLiteral("ArticLib"), ftString, 60);
    table->FieldDefs().Add(QStringLiteral("AncienTVACode"), ftString, 2);
    table->FieldDefs().Add(QStringLiteral("NouveauTVACode"), ftString, 2);
    for (const char *nom : flottants)
        table->FieldDefs().Add(QLatin1String(nom), ftFloat);
    table->CreateDataSet();
    table->IndexDefs().Add(QStringLiteral("I_Main"), QStringLiteral("ArticCode;Unite;DtDeb;Catar;Clien;QtBasse;Devise"));
    table->SetIndexName(QStringLiteral("I_Main"));
    return table;
}

// Writes "Field=value;..." into the row being edited.
inline void remplir(TDataSet *table, const QString &champs)
{
    for (const QString &paire : champs.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList kv = paire.split(QLatin1Char('='));
        TField *champ = table->FieldByName(kv.at(0));
        if (kv.at(1) == QLatin1String("-"))
            champ->Clear();
        else if (champ->DataType() == ftFloat)
            champ->SetAsFloat(kv.at(1).toDouble());
        else
            champ->SetAsString(kv.at(1));
    }
}

// The values of every field of the current row, as texts ("-" when null).
inline std::map<QString, QString> valeurs(const TDataSet *table)
{
    std::map<QString, QString> v;
    for (int i = 0; i < table->FieldCount(); ++i) {
        const TField *champ = table->Fields(i);
        v[champ->FieldName()] = champ->IsNull() ? QStringLiteral("-") : champ->AsString();
    }
    return v;
}

// A field equals an expected text: amounts to 1/10000, the discount rate to 1e-9.
inline ::testing::AssertionResult vaut(const TDataSet *table, const QString &nom, const QString &attendu)
{
    const TField *champ = table->FieldByName(nom);
    if (attendu.isEmpty() && champ->AsString().isEmpty())
        return ::testing::AssertionSuccess();
    if (attendu == QLatin1String("-"))
        return champ->IsNull() ? ::testing::AssertionSuccess()
                               : ::testing::AssertionFailure() << nom.toStdString() << " = " << champ->AsString().toStdString()
                                                              << ", null attendu";
    if (champ->IsNull())
        return ::testing::AssertionFailure() << nom.toStdString() << " null, " << attendu.toStdString() << " attendu";
    bool ok = false;
    if (champ->DataType() == ftFloat) {
        const double x = attendu.toDouble();
        ok = nom == QLatin1String("TxRem") ? std::fabs(champ->AsFloat() - x) < 1e-9
                                           : Currency::fromDouble(champ->AsFloat()) == Currency::fromDouble(x);
    } else {
        ok = champ->AsString() == attendu;
    }
    if (ok)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << nom.toStdString() << " = " << champ->AsString().toStdString() << ", "
                                         << attendu.toStdString() << " attendu";
}

// Every "Field=value" holds, and every other field kept its value from avant.
inline void verifier(const TDataSet *table, const QString &attendu, const std::map<QString, QString> &avant,
                     const std::string &cas)
{
    QStringList verifies;
    for (const QString &paire : attendu.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList kv = paire.split(QLatin1Char('='));
        EXPECT_TRUE(vaut(table, kv.at(0), kv.at(1))) << cas;
        verifies << kv.at(0);
    }
    for (const auto &[nom, valeur] : valeurs(table)) {
        if (!verifies.contains(nom)) {
            EXPECT_EQ(valeur.toStdString(), avant.at(nom).toStdString()) << cas << " : " << nom.toStdString() << " a changé";
        }
    }
}

} // namespace tarifs
