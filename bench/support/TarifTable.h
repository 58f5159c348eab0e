#pragma once
// TARIF as the company folders lay it out (16 fields, 114-byte records, a
// 7-field key), and its rows as the benchmarks that read or update it write
// them with pxlib.
#include "PxlibTableWriter.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace bench {

// One price row's kind: its category (empty: none) and its low quantity.
struct TarifRowKind
{
    const char *catar;
    double qtBasse;
};

// An article's five rows in key order: the base price (quantity -1), a
// quantity break at 10, then the categories GROS, PUB and REV.
inline constexpr TarifRowKind TarifRowKinds[] = {{"", -1}, {"", 10}, {"GROS", 0}, {"PUB", 0}, {"REV", 0}};

// A writer of a new TARIF table at path, built in memory for `rows` rows.
inline std::unique_ptr<PxlibTableWriter> openTarifTable(const QString &path, int rows)
{
    return std::make_unique<PxlibTableWriter>(
        path,
        std::vector<PxlibTableWriter::Column>{
            {"Artic", 'A', 15}, {"Unite", 'A', 5}, {"DtDeb", 'D', 4}, {"Catar", 'A', 5},
            {"Clien", 'A', 7}, {"QtBasse", 'N', 8}, {"Devise", 'A', 3}, {"PxRevient", '$', 8},
            {"CoefPr", 'N', 8}, {"TxRem", 'N', 8}, {"PxBaseHt", '$', 8}, {"PxBaseTtc", '$', 8},
            {"MtRem", '$', 8}, {"PxVtHt", '$', 8}, {"PxVtTtc", '$', 8}, {"TVA", 'A', 2}},
        7, 1252, rows);
}

// Appends one row of the article at the price ht excluding tax: the prices
// including tax are ht times ttcFactor (1.2 for 20 %), the selling price
// takes 10 % off. dtDeb in days from 0001-01-01; 0 leaves the date blank.
inline void appendTarifRow(PxlibTableWriter &writer, const QByteArray &article, const TarifRowKind &kind, double ht,
                           double ttcFactor, const char *tva, long dtDeb = 0)
{
    writer.setAlpha(0, article);
    writer.setAlpha(1, "U");
    if (dtDeb != 0)
        writer.setDate(2, dtDeb);
    if (*kind.catar)
        writer.setAlpha(3, kind.catar);
    writer.setDouble(5, kind.qtBasse);
    writer.setAlpha(6, "EUR");
    writer.setDouble(7, ht / 2);
    writer.setDouble(8, 2);
    writer.setDouble(9, 10);
    writer.setDouble(10, ht);
    writer.setDouble(11, ht * ttcFactor);
    writer.setDouble(12, ht / 10);
    writer.setDouble(13, ht * 0.9);
    writer.setDouble(14, ht * 0.9 * ttcFactor);
    writer.setAlpha(15, tva);
    writer.append();
}

// A new TARIF table at path of `rows` rows in key order: five an article
// (base price, a quantity break, three categories), a start date on each.
inline void writeTarifTable(const QString &path, int rows)
{
    const auto writer = openTarifTable(path, rows);
    for (int i = 0; i < rows; ++i) {
        const double ht = 10 + (i / 5) % 90;
        appendTarifRow(*writer, "A" + QByteArray::number(i / 5).rightJustified(9, '0'), TarifRowKinds[i % 5], ht, 1.2,
                       i % 5 == 4 ? "V3" : "V1", 730000 + i % 400);
    }
}

} // namespace bench
