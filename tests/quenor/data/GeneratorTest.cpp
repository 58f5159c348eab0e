// The generated company folders are real Paradox tables: a plain pxlib program opens them and
// finds the fields, keys and rows the schema and the generator's data say.
#include "fixtures/CompanyFolderGenerator.h"
#include "fixtures/DataRootWriter.h"
#include "fixtures/ParadoxTableWriter.h"
#include "platform/paradox/ParadoxIndexCheck.h"
#include "platform/paradox/ParadoxTable.h"
#include "platform/rtl/CodePage.h"
#include "support/TestFiles.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>
// paradox.h declares its functions without C linkage.
extern "C" {
#include <paradox.h>
}

#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace fixtures;

namespace {

// Filled by collectError through pxlib's user-data pointer. It must outlive the document it is
// registered with, so it is declared before the DocPtr or IndexPtr and destroyed after it.
struct PxErrors {
    std::string first;
};

// Keeps only the first message above warning level, so later errors do not hide the one that came
// first. A null message becomes "?" because the readers take an empty string to mean that no error
// was reported. It is called from C code, so it must not let an exception out.
void collectError(pxdoc_t *, int level, const char *message, void *data) noexcept
{
    auto *errors = static_cast<PxErrors *>(data);
    if (level != PX_Warning && errors->first.empty())
        errors->first = message ? message : "?";
}

using DocPtr = std::unique_ptr<pxdoc_t, decltype(&PX_delete)>;

// pxlib keeps each entry's key copy of a read index and never frees it.
struct IndexDeleter {
    // For a read index, px_data holds an array of px_datalen entries, each with its own key
    // buffer. The buffers go back through the document's own free function, and this has to happen
    // before PX_delete, which releases the document itself. An index that was never read has a
    // null px_data and skips the loop.
    void operator()(pxdoc_t *index) const
    {
        auto *entries = static_cast<pxpindex_t *>(index->px_data);
        for (int i = 0; entries && i < index->px_datalen; ++i)
            index->free(index, entries[i].data);
        PX_delete(index);
    }
};
using IndexPtr = std::unique_ptr<pxdoc_t, IndexDeleter>;

// One table read back with pxlib alone: values decoded by type, and the raw records.
struct ReadTable {
    // The px_fname pointer is set to null in these copies because the name belongs to the pxlib
    // document, which is gone once readTable returns. fieldNames holds the names at the same
    // positions.
    std::vector<pxfield_t> fields; // names not kept
    QStringList fieldNames;
    int keyFields = 0;
    int codePage = 0;
    // One list per record in file order, one value per field; a blank field is a null QVariant.
    QList<QVariantList> rows;
    // The undecoded bytes of the same records, at the same positions as rows. They serve the key
    // order check and the byte for byte comparison of two runs.
    std::vector<QByteArray> records;
};

// Turns the bytes of one field, starting at `at`, into a value. The result is null both for a
// blank field and when pxlib's getter reports no value.
QVariant decode(pxdoc_t *doc, const pxfield_t &f, char *at)
{
    // A blank field is all zero bytes; pxlib 0.6.8 reads a blank integer or date as -2^31.
    if (QByteArray(at, f.px_flen).count('\0') == f.px_flen)
        return {};
    // A stored zero does not fall into the blank case above: Paradox writes numbers with the sign
    // bit flipped, so the short 0 is the bytes 80 00 and reads back as 0, not as null.
    switch (f.px_ftype) {
    case pxfAlpha: {
        char *value = nullptr;
        if (PX_get_data_alpha(doc, at, f.px_flen, &value) <= 0 || !value)
            return {};
        // No target encoding is set on the document, so the bytes arrive in the table's own code
        // page and are decoded here.
        QStringDecoder cp1252("windows-1252");
        const QString text = cp1252(QByteArray(value));
        // pxlib allocated the text with the document's allocator, so it goes back the same way,
        // after the QString has its own copy.
        doc->free(doc, value);
        return text;
    }
    case pxfDate: {
        long days = 0;
        if (PX_get_data_long(doc, at, 4, &days) <= 0)
            return {};
        // Paradox counts 1 January of year 1 as day 1, and that date is Julian day 1721426, hence
        // the offset of 1721425. For example 736695 + 1721425 = 2458120, which is 1 January 2018.
        return QDate::fromJulianDay(days + 1721425);
    }
    case pxfShort: {
        short v = 0;
        return PX_get_data_short(doc, at, 2, &v) > 0 ? QVariant(int(v)) : QVariant();
    }
    case pxfLong: {
        long v = 0;
        return PX_get_data_long(doc, at, 4, &v) > 0 ? QVariant(int(v)) : QVariant();
    }
    case pxfNumber:
    case pxfCurrency: {
        double v = 0;
        return PX_get_data_double(doc, at, 8, &v) > 0 ? QVariant(v) : QVariant();
    }
    default: // memos are written blank
        // Reached only when the field holds a non-zero byte. The "?" is not null, so a memo that
        // should be blank but is not fails the comparison in sameValue.
        return QStringLiteral("?");
    }
}

// Reports its problems as non-fatal test failures and returns what it has read so far. A caller
// that expects an empty table therefore still fails when the file is missing or cannot be opened.
ReadTable readTable(const QString &path)
{
    ReadTable t;
    PxErrors errors;
    DocPtr doc(PX_new3(collectError, nullptr, nullptr, nullptr, &errors), &PX_delete);
    if (PX_open_file(doc.get(), QFile::encodeName(path).constData()) < 0) {
        ADD_FAILURE() << "pxlib cannot open " << path.toStdString() << ": " << errors.first;
        return t;
    }
    const int count = PX_get_num_fields(doc.get());
    for (int i = 0; i < count; ++i) {
        const pxfield_t *f = PX_get_field(doc.get(), i);
        t.fields.push_back({nullptr, f->px_ftype, f->px_flen, f->px_fdc});
        t.fieldNames.append(QString::fromLatin1(f->px_fname));
    }
    // The key field count and code page are taken straight from the header pxlib parsed when it
    // opened the file.
    t.keyFields = doc->px_head->px_primarykeyfields;
    t.codePage = doc->px_head->px_doscodepage;
    // One buffer of the record size is reused for every record, so each one is copied into records
    // before the next read overwrites it.
    std::vector<char> record(size_t(PX_get_recordsize(doc.get())));
    for (int r = 0; r < PX_get_num_records(doc.get()); ++r) {
        if (!PX_get_record(doc.get(), r, record.data())) {
            ADD_FAILURE() << "record " << r << " of " << path.toStdString() << ": " << errors.first;
            break;
        }
        t.records.emplace_back(record.data(), int(record.size()));
        QVariantList row;
        char *at = record.data();
        // The fields lie back to back in schema order, so the offset of a field is the sum of the
        // lengths before it. With lengths 4, 2 and 8 the third field starts at byte 6.
        for (const pxfield_t &f : t.fields) {
            row.append(decode(doc.get(), f, at));
            at += f.px_flen;
        }
        t.rows.append(row);
    }
    // Catches errors pxlib reported through the callback even though the calls themselves
    // succeeded.
    EXPECT_EQ(errors.first, "") << path.toStdString();
    return t;
}

// Opens the data file with its .PX the way pxlib checks them against each other: same key
// fields, same number of records.
std::string attachPrimaryIndex(const QString &dataPath, const QString &indexPath)
{
    // The returned string is empty on success. Otherwise it starts with the step that failed, so
    // it is not empty even when pxlib gave no message. Locals are destroyed in reverse order: the
    // data file first, then the index it reads through, then the errors both report to.
    PxErrors errors;
    // The data file reads through the index but does not free it: the index outlives it.
    IndexPtr index(PX_new3(collectError, nullptr, nullptr, nullptr, &errors));
    DocPtr doc(PX_new3(collectError, nullptr, nullptr, nullptr, &errors), &PX_delete);
    if (PX_open_file(doc.get(), QFile::encodeName(dataPath).constData()) < 0 ||
        PX_open_file(index.get(), QFile::encodeName(indexPath).constData()) < 0 ||
        PX_read_primary_index(index.get()) < 0)
        return "open: " + errors.first;
    // pxlib replaces the index it built at opening without freeing it.
    doc->free(doc.get(), doc->px_indexdata);
    // Cleared so that no pointer to the freed block remains when the index from the file is
    // attached.
    doc->px_indexdata = nullptr;
    if (PX_add_primary_index(doc.get(), index.get()) < 0)
        return "attach: " + errors.first;
    std::vector<char> record(size_t(PX_get_recordsize(doc.get())));
    // Attaching compares only the headers, so every record is also fetched to make pxlib follow
    // the index entries to their blocks.
    for (int r = 0; r < PX_get_num_records(doc.get()); ++r) {
        if (!PX_get_record(doc.get(), r, record.data()))
            return "record through index: " + errors.first;
    }
    // Every call succeeded; this is empty unless the callback still noted an error on the way.
    return errors.first;
}

// Width of the key in bytes within a record. The key fields are the first keyFieldCount fields, so
// comparing that many leading bytes compares whole keys. The result is 0 for a table without a
// key.
int keyBytes(const TableDef &table)
{
    int n = 0;
    for (int i = 0; i < table.keyFieldCount; ++i)
        n += table.fields[size_t(i)].recordSize();
    return n;
}

// The extension is passed with its dot; the letter case of the resulting name is decided by the
// generator's own naming function, so the tests look for exactly the names it writes.
QString filePath(const QString &folder, const TableDef &table, FileNameCase c, const char *ext)
{
    return QDir(folder).filePath(CompanyFolderGenerator::fileName(table, c, QString::fromLatin1(ext)));
}

bool sameValue(const QVariant &expected, const QVariant &actual)
{
    if (expected.isNull() || actual.isNull())
        return expected.isNull() == actual.isNull();
    if (expected.typeId() == QMetaType::QString || expected.typeId() == QMetaType::QDate)
        return expected == actual;
    return expected.toDouble() == actual.toDouble();
}

// Sets three counts and leaves everything else as CompanyOptions has it. The round-trip, seed and
// reference tests all build from it, so a change here changes the data of all three.
CompanyOptions defaults()
{
    CompanyOptions o;
    o.articleCount = 40;
    o.priceRowsPerArticle = 7;
    o.documentCount = 10;
    return o;
}

} // namespace

// Every table: field names, types and sizes, key count and code page as in the schema; every row
// reads back with the values the generator built, in strictly ascending key order; the .PX
// attaches to its table without a key or count error.
TEST(CompanyFolderGenerator, TablesReadBackWithPxlibAsTheSchemaSays)
{
    QTemporaryDir tmp;
    const CompanyOptions options = defaults();
    const CompanyFolderGenerator generator(42);
    // Building and writing are separate steps here so that the rows in memory can be compared with
    // what is read back from disk.
    const CompanyData data = generator.build(options);
    const QString folder = CompanyFolderGenerator::writeData(tmp.path(), data, options);
    EXPECT_EQ(QFileInfo(folder).fileName(), QStringLiteral("SDEMO.KPX"));
    // The files that make a folder a company folder, in the letter case an installation has.
    for (const char *name : {"Tva.db", "TARIF.db", "CPTAR.db", "ARTIC.db", "Parac.db", "modap.db", "Socie.db"})
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files).contains(QLatin1String(name))) << name;

    for (const TableDef &table : CompanySchema::tables()) {
        SCOPED_TRACE(table.name.toStdString());
        // The file is looked up under its Installation name, so defaults() must leave the naming
        // option at that choice.
        const ReadTable read = readTable(filePath(folder, table, FileNameCase::Installation, ".db"));
        // Fatal, because the loops below index the fields read and the schema fields with the same
        // position.
        ASSERT_EQ(read.fields.size(), table.fields.size());
        for (size_t i = 0; i < table.fields.size(); ++i) {
            EXPECT_EQ(read.fieldNames[qsizetype(i)], table.fields[i].name);
            EXPECT_EQ(read.fields[i].px_ftype, pxType(table.fields[i].type)) << table.fields[i].name.toStdString();
            EXPECT_EQ(read.fields[i].px_flen, table.fields[i].recordSize()) << table.fields[i].name.toStdString();
        }
        EXPECT_EQ(read.keyFields, table.keyFieldCount);
        EXPECT_EQ(read.codePage, 1252);

        // The file holds its rows in key order while the generator's list need not, so the
        // expected rows are sorted the same way before they are compared position by position.
        const QList<QVariantList> expected = ParadoxTableWriter::sortedByKey(table, data.rows(table.name));
        ASSERT_EQ(read.rows.size(), expected.size());
        for (qsizetype r = 0; r < expected.size(); ++r) {
            for (qsizetype f = 0; f < expected[r].size(); ++f) {
                EXPECT_TRUE(sameValue(expected[r][f], read.rows[r][f]))
                    << "row " << r << " " << table.fields[size_t(f)].name.toStdString() << ": "
                    << expected[r][f].toString().toStdString() << " read " << read.rows[r][f].toString().toStdString();
            }
        }

        // Paradox key bytes compare as unsigned bytes, blanks (zero bytes) first.
        const int n = keyBytes(table);
        // Tables without a key are skipped, and tables with no or one row have no pair to compare.
        // The comparison is strict, so two equal keys fail as well as two in the wrong order.
        for (size_t r = 1; n > 0 && r < read.records.size(); ++r) {
            EXPECT_LT(std::memcmp(read.records[r - 1].constData(), read.records[r].constData(), size_t(n)), 0)
                << "keys of rows " << r - 1 << " and " << r;
        }

        const QString index = filePath(folder, table, FileNameCase::Installation, ".PX");
        // A .PX must exist exactly when the table has a key, even if the table is empty; only
        // tables with rows are then attached to it.
        EXPECT_EQ(QFileInfo::exists(index), table.keyFieldCount > 0);
        if (table.keyFieldCount > 0 && !expected.isEmpty()) {
            EXPECT_EQ(attachPrimaryIndex(filePath(folder, table, FileNameCase::Installation, ".db"), index), "");
        }
        // The memo file must exist for each table with a memo field, although the memos themselves
        // are blank, and for no other table.
        EXPECT_EQ(QFileInfo::exists(filePath(folder, table, FileNameCase::Installation, ".MB")), table.hasMemo);
    }
}

// Header facts of a written file, read with pxlib.
struct Header {
    // Stays at -1 when the file cannot be opened. No real count is negative, so the comparisons in
    // the tests then fail.
    int records = -1;
    int indexLevels = -1;
};

// Works for a .db and for a .PX alike, since pxlib opens both and fills the same header structure.
Header readHeader(const QString &path)
{
    PxErrors errors;
    DocPtr doc(PX_new3(collectError, nullptr, nullptr, nullptr, &errors), &PX_delete);
    if (PX_open_file(doc.get(), QFile::encodeName(path).constData()) < 0)
        return {};
    return {PX_get_num_records(doc.get()), doc->px_head->px_numindexlevels};
}

// A price list large enough for a two-level primary index still attaches and reads through it.
TEST(CompanyFolderGenerator, LargePriceListKeepsItsIndexWhole)
{
    QTemporaryDir tmp;
    CompanyOptions options;
    options.articleCount = 800;
    options.priceRowsPerArticle = 4;
    options.documentCount = 0;
    const CompanyData data = CompanyFolderGenerator(7).build(options);
    const QString folder = CompanyFolderGenerator::writeData(tmp.path(), data, options);
    const TableDef &tarif = CompanySchema::table(QStringLiteral("Tarif"));
    const QString dataFile = filePath(folder, tarif, FileNameCase::Installation, ".db");
    const QString indexFile = filePath(folder, tarif, FileNameCase::Installation, ".PX");
    // Guards the point of the test: if the data shrank until one index level was enough, the
    // attach below would no longer go through an upper level.
    EXPECT_EQ(readHeader(indexFile).indexLevels, 2);
    EXPECT_EQ(readHeader(dataFile).records, data.rows(QStringLiteral("Tarif")).size());
    EXPECT_EQ(attachPrimaryIndex(dataFile, indexFile), "");
}

TEST(CompanyFolderGenerator, SecondaryIndexesAreWrittenAndValid)
{
    // The index field is the start of the expected file name. It is compared without regard to
    // case, so one list serves both naming choices below.
    struct Case { const char *table; bool option; const char *index; const char *name; };
    const Case cases[] = {
        {"Cptar", true, "CPTAR.X", "TvaVt"},
        {"Tarif", true, "TARIF.X", "TVA"},
        {"Docen", false, "DOCEN.XG0", "I_validation"},
    };
    for (const FileNameCase nameCase : {FileNameCase::Installation, FileNameCase::Upper}) {
        QTemporaryDir tmp;
        CompanyOptions options = CompanyOptions::small(QStringLiteral("IDX"));
        options.documentCount = 5;
        options.indexCptarTvaVt = true;
        options.indexTarifTva = true;
        options.fileNameCase = nameCase;
        const QString folder = CompanyFolderGenerator(3).write(tmp.path(), options);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.table);
            const TableDef &def = CompanySchema::table(QString::fromLatin1(c.table));
            // Read with the project's own Paradox reader this time, which finds the secondary
            // indexes that belong to the data file.
            const ParadoxTable table(filePath(folder, def, nameCase, ".db"));
            const QList<ParadoxIndexInfo> indexes = table.secondaryIndexes();
            // Fatal, because the checks below take the first entry of the list.
            ASSERT_EQ(indexes.size(), 1);
            EXPECT_TRUE(indexes.at(0).fileName.startsWith(QLatin1String(c.index), Qt::CaseInsensitive));
            EXPECT_EQ(indexes.at(0).name, QLatin1String(c.name));
            // An empty problem text means that the index agrees with its table.
            for (const ParadoxIndexCheck &check : checkParadoxIndexes(table))
                EXPECT_TRUE(check.problem.isEmpty()) << check.fileName.toStdString() << " : " << check.problem.toStdString();
        }
    }
    // Without the options only DOCEN has one.
    QTemporaryDir tmp;
    const QString folder = CompanyFolderGenerator(3).write(tmp.path(), CompanyOptions::small(QStringLiteral("IDX")));
    // One secondary index is a pair of files, an .X and a .Y one, hence 2 files for the single
    // index. The .PX files do not match "*.X*", because the X must come directly after the dot.
    EXPECT_TRUE(QDir(folder).entryList({QStringLiteral("*.X*"), QStringLiteral("*.Y*")}, QDir::Files).size() == 2);
}

TEST(CompanyFolderGenerator, SameSeedSameRowsOtherSeedOtherRows)
{
    const CompanyOptions options = defaults();
    // Separate generator objects, so equal rows can come only from the seed and the options and
    // not from state kept between two builds.
    const CompanyData a = CompanyFolderGenerator(5).build(options);
    const CompanyData b = CompanyFolderGenerator(5).build(options);
    const CompanyData c = CompanyFolderGenerator(6).build(options);
    for (const TableDef &table : CompanySchema::tables())
        EXPECT_EQ(a.rows(table.name), b.rows(table.name)) << table.name.toStdString();
    EXPECT_NE(a.rows(QStringLiteral("Artic")), c.rows(QStringLiteral("Artic")));
    EXPECT_NE(a.rows(QStringLiteral("Tarif")), c.rows(QStringLiteral("Tarif")));

    // Written twice, the records are byte for byte the same.
    QTemporaryDir first, second;
    const QString f1 = CompanyFolderGenerator(5).write(first.path(), options);
    const QString f2 = CompanyFolderGenerator(5).write(second.path(), options);
    for (const TableDef &table : CompanySchema::tables()) {
        // Compares the raw records rather than whole files, so the result does not depend on what
        // the headers contain.
        const auto r1 = readTable(filePath(f1, table, FileNameCase::Installation, ".db")).records;
        const auto r2 = readTable(filePath(f2, table, FileNameCase::Installation, ".db")).records;
        EXPECT_EQ(r1, r2) << table.name.toStdString();
    }
}

// The rows hang together the way the wizard's look-ups expect.
TEST(CompanyFolderGenerator, RowsReferToEachOther)
{
    const CompanyData d = CompanyFolderGenerator(3).build(defaults());
    const int exo = d.openExercice;
    // The rest of the test looks only at rows of this year. The case with two sales codes at one
    // rate, further down, also has the 3 written into its row filter.
    ASSERT_EQ(exo, 3);

    QHash<QString, double> rates;      // VAT codes of the open year
    QHash<QString, QString> types;
    for (int r = 0; r < d.rows(QStringLiteral("Tva")).size(); ++r) {
        // Checked for every year's rows, which is why it stands before the filter on the open
        // year.
        EXPECT_EQ(d.value(QStringLiteral("Tva"), r, QStringLiteral("Socie")).toString(), d.companyCode);
        if (d.value(QStringLiteral("Tva"), r, QStringLiteral("Exo")).toInt() != exo)
            continue;
        const QString code = d.value(QStringLiteral("Tva"), r, QStringLiteral("Code")).toString();
        // Only codes of the open year get here, so the same code in another year cannot replace
        // its rate.
        rates[code] = d.value(QStringLiteral("Tva"), r, QStringLiteral("Tx")).toDouble();
        types[code] = d.value(QStringLiteral("Tva"), r, QStringLiteral("TypTva")).toString();
    }
    for (const auto &[code, rate, type] : std::vector<std::tuple<QString, double, QString>>{
             {"V1", 19.6, "ve"}, {"V2", 5.5, "ve"}, {"V3", 7.0, "ve"}, {"V4", 2.1, "ve"},
             {"V6", 20.0, "ve"}, {"V7", 10.0, "ve"}, {"A1", 19.6, "ac"}, {"A6", 20.0, "ac"}}) {
        // The default of -1 is no valid rate, so a missing code fails instead of passing for a
        // rate of 0. The list is a minimum: further codes in the table are allowed.
        EXPECT_EQ(rates.value(code, -1), rate) << code.toStdString();
        EXPECT_EQ(types.value(code), type) << code.toStdString();
    }

    QSet<QString> accounts, articles, categories, headers;
    for (const QVariantList &row : d.rows(QStringLiteral("PCExo"))) {
        // Rows are read by position here: field 1 is the year and field 2 the account, so only
        // accounts of the open year count as known.
        if (row[1].toInt() == exo)
            accounts.insert(row[2].toString());
    }
    for (const QVariantList &row : d.rows(QStringLiteral("Artic")))
        articles.insert(row[0].toString());
    for (const QVariantList &row : d.rows(QStringLiteral("Catar")))
        categories.insert(row[0].toString());

    const TableDef &cptar = CompanySchema::table(QStringLiteral("Cptar"));
    for (const QVariantList &row : d.rows(QStringLiteral("Cptar"))) {
        EXPECT_TRUE(articles.contains(row[cptar.fieldIndex("Artic")].toString()));
        // An unknown code yields an empty type, so this one comparison checks both that the code
        // exists in the open year and that it is a sales code. The next line does the same for
        // purchases.
        EXPECT_EQ(types.value(row[cptar.fieldIndex("TvaVt")].toString()), QStringLiteral("ve"));
        EXPECT_EQ(types.value(row[cptar.fieldIndex("TvaAc")].toString()), QStringLiteral("ac"));
        EXPECT_TRUE(accounts.contains(row[cptar.fieldIndex("CptVt")].toString()));
        EXPECT_TRUE(accounts.contains(row[cptar.fieldIndex("CptAc")].toString()));
    }

    const TableDef &tarif = CompanySchema::table(QStringLiteral("Tarif"));
    int baseRows = 0;
    for (const QVariantList &row : d.rows(QStringLiteral("Tarif"))) {
        EXPECT_TRUE(articles.contains(row[tarif.fieldIndex("Artic")].toString()));
        EXPECT_TRUE(rates.contains(row[tarif.fieldIndex("TVA")].toString()));
        const QVariant catar = row[tarif.fieldIndex("Catar")];
        // A price row without a category is valid; one that names a category must name an existing
        // one.
        if (!catar.isNull()) {
            EXPECT_TRUE(categories.contains(catar.toString()));
        }
        // A base price is a row without a category whose lower quantity is -1.
        if (catar.isNull() && row[tarif.fieldIndex("QtBasse")].toInt() == -1) {
            ++baseRows;
            // A base price carries its tax at the article's rate.
            const double rate = rates.value(row[tarif.fieldIndex("TVA")].toString());
            // An amount rounded to cents is at most 0.005 from the exact product, and 0.006 leaves
            // room for floating-point error. For example 9.99 at 19.6 % gives 11.94804; stored as
            // 11.95 it is off by 0.00196.
            EXPECT_NEAR(row[tarif.fieldIndex("PxBaseTtc")].toDouble(),
                        row[tarif.fieldIndex("PxBaseHt")].toDouble() * (1 + rate / 100), 0.006);
        }
    }
    // Without at least one base row the tax check above would pass without having compared
    // anything.
    EXPECT_GT(baseRows, 0);

    // The first three fields together identify a document. Its lines repeat them in the same
    // positions, so the same joined text finds the header.
    for (const QVariantList &row : d.rows(QStringLiteral("Docen")))
        headers.insert(row[0].toString() + row[1].toString() + row[2].toString());
    // Makes sure the loop over the lines has something to check.
    EXPECT_FALSE(d.rows(QStringLiteral("Docli")).isEmpty());
    for (const QVariantList &row : d.rows(QStringLiteral("Docli"))) {
        EXPECT_TRUE(headers.contains(row[0].toString() + row[1].toString() + row[2].toString()));
        EXPECT_TRUE(rates.contains(row[8].toString()));
    }

    // The preferred currency named by the parameters exists; the company code comes back from
    // the folder name by dropping the extension and the first character.
    EXPECT_EQ(d.value(QStringLiteral("Parac"), 0, QStringLiteral("Code")).toString(), QStringLiteral("MONNAIE_PREF"));
    EXPECT_EQ(d.value(QStringLiteral("Devise"), 0, QStringLiteral("Code")).toString(),
              d.value(QStringLiteral("Parac"), 0, QStringLiteral("Va1")).toString());
    const QString folder = CompanyFolderGenerator::folderName(d.companyCode);
    // With the code DEMO the folder is SDEMO.KPX: dropping the last four characters leaves SDEMO,
    // and dropping the first leaves DEMO.
    EXPECT_EQ(folder.chopped(4).mid(1), d.companyCode);
}

namespace {

// One row of the option test: set changes a fresh CompanyOptions, then check receives the folder
// written from it and the rows it was written from. A check can thus look at the files, the data
// or both.
struct OptionCase {
    const char *name;
    std::function<void(CompanyOptions &)> set;
    std::function<void(const QString &folder, const CompanyData &data)> check;
};

// Returns the names as they are stored on disk. The list's contains() is case-sensitive, so the
// checks see the real letter case even on a file system that ignores it.
QStringList filesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// Searches the parameter rows for a code and returns the given field of the first match, or a null
// value when no row has that code.
QVariant paracValue(const CompanyData &d, const QString &code, const QString &field)
{
    for (int r = 0; r < d.rows(QStringLiteral("Parac")).size(); ++r)
        if (d.value(QStringLiteral("Parac"), r, QStringLiteral("Code")).toString() == code)
            return d.value(QStringLiteral("Parac"), r, field);
    return {};
}

} // namespace

TEST(CompanyFolderGenerator, OptionsShapeTheFolder)
{
    const std::vector<OptionCase> cases = {
        {"one table missing", [](CompanyOptions &o) { o.missingTables = {"Cptar"}; },
         [](const QString &folder, const CompanyData &) {
             // Leaving out a table must leave out its index as well, while other tables are still
             // written.
             EXPECT_FALSE(filesOf(folder).contains("CPTAR.db"));
             EXPECT_FALSE(filesOf(folder).contains("CPTAR.PX"));
             EXPECT_TRUE(filesOf(folder).contains("Tva.db"));
         }},
        {"no families", [](CompanyOptions &o) { o.withFamArt = false; },
         [](const QString &folder, const CompanyData &d) {
             EXPECT_FALSE(filesOf(folder).contains("FAMART.db"));
             EXPECT_FALSE(d.value("Artic", 0, "FamAr").toString().isEmpty()); // articles keep their family code
         }},
        {"no family of type V", [](CompanyOptions &o) { o.familiesOfTypeV = false; },
         [](const QString &folder, const CompanyData &) {
             const ReadTable families = readTable(QDir(folder).filePath("FAMART.db"));
             // Ensures there are rows to look at, since the loop below would pass on an empty
             // table.
             EXPECT_GT(families.rows.size(), 1);
             for (const QVariantList &row : families.rows)
                 EXPECT_NE(row[2].toString(), "V");
         }},
        {"families of type V", [](CompanyOptions &) {},
         [](const QString &, const CompanyData &d) {
             int typeV = 0;
             // The comparison adds 1 for each family whose type is V and 0 for the others.
             for (const QVariantList &row : d.rows("FamArt"))
                 typeV += row[2] == "V";
             EXPECT_GT(typeV, 0);
         }},
        {"no price list", [](CompanyOptions &o) { o.withTarif = false; },
         [](const QString &folder, const CompanyData &) {
             // Unlike a missing table, a price list that is switched off is still there, as an
             // empty table with its index.
             EXPECT_TRUE(readTable(QDir(folder).filePath("TARIF.db")).rows.isEmpty());
             EXPECT_TRUE(filesOf(folder).contains("TARIF.PX"));
         }},
        {"upper-case names", [](CompanyOptions &o) { o.fileNameCase = FileNameCase::Upper; },
         [](const QString &folder, const CompanyData &) {
             const QStringList files = filesOf(folder);
             EXPECT_TRUE(files.contains("TVA.DB") && files.contains("TVA.PX") && files.contains("MODAP.DB"));
             EXPECT_TRUE(files.contains("PARAC.MB"));
             EXPECT_FALSE(files.contains("Tva.db"));
             EXPECT_FALSE(readTable(QDir(folder).filePath("ARTIC.DB")).rows.isEmpty());
         }},
        {"lower-case names", [](CompanyOptions &o) { o.fileNameCase = FileNameCase::Lower; },
         [](const QString &folder, const CompanyData &) {
             const QStringList files = filesOf(folder);
             EXPECT_TRUE(files.contains("tva.db") && files.contains("tarif.px") && files.contains("socie.db"));
             EXPECT_FALSE(files.contains("Socie.db"));
         }},
        {"no open fiscal year", [](CompanyOptions &o) { o.openFiscalYear = false; },
         [](const QString &folder, const CompanyData &d) {
             // With no open year the number is 0, but the three years stay in the table, each with
             // a 1 in field 4.
             EXPECT_EQ(d.openExercice, 0);
             const ReadTable exo = readTable(QDir(folder).filePath("Exo.db"));
             ASSERT_EQ(exo.rows.size(), 3);
             for (const QVariantList &row : exo.rows)
                 EXPECT_EQ(row[4].toInt(), 1);
         }},
        {"network mode", [](CompanyOptions &o) { o.networkMode = true; },
         [](const QString &folder, const CompanyData &d) {
             // Network mode shows in two places: the parameter is 1 and the lock table has two
             // rows. The single-user case expects 0 and an empty table.
             EXPECT_EQ(paracValue(d, "XRESEAU", "Vn1").toDouble(), 1.0);
             EXPECT_EQ(readTable(QDir(folder).filePath("Verrous.db")).rows.size(), 2);
         }},
        {"single user", [](CompanyOptions &) {},
         [](const QString &folder, const CompanyData &d) {
             EXPECT_EQ(paracValue(d, "XRESEAU", "Vn1").toDouble(), 0.0);
             EXPECT_TRUE(readTable(QDir(folder).filePath("Verrous.db")).rows.isEmpty());
         }},
        {"purchases not handled", [](CompanyOptions &o) { o.purchasesManaged = false; },
         [](const QString &, const CompanyData &d) {
             for (const QVariantList &row : d.rows("Modap")) {
                 // Only the H and L rows must carry "N"; rows of other kinds may hold either
                 // value.
                 if (row[1] == "H" || row[1] == "L") {
                     EXPECT_EQ(row[3].toString(), "N");
                 }
             }
         }},
        {"two sales codes at one rate", [](CompanyOptions &o) { o.severalCodesPerRate = true; },
         [](const QString &, const CompanyData &d) {
             int atRate = 0;
             // Counts sales codes of year 3 at 19.6 %. Purchase codes at the same rate are left
             // out by the type, so A1 does not count and V1 needs exactly one companion.
             for (const QVariantList &row : d.rows("Tva"))
                 atRate += row[1].toInt() == 3 && row[5] == "ve" && row[6].toDouble() == 19.6;
             EXPECT_EQ(atRate, 2);
         }},
    };
    for (const OptionCase &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir tmp;
        // Each case starts from untouched options and its own folder, so no setting or file
        // carries over from the case before.
        CompanyOptions options;
        c.set(options);
        const CompanyFolderGenerator generator(11);
        const CompanyData data = generator.build(options);
        c.check(CompanyFolderGenerator::writeData(tmp.path(), data, options), data);
    }
}

TEST(CompanyFolderGenerator, RefusesRowsThatDoNotFit)
{
    const TableDef &tva = CompanySchema::table(QStringLiteral("tva"));
    QTemporaryDir tmp;
    const ParadoxTableWriter::Files files{tmp.filePath("Tva.db"), tmp.filePath("Tva.PX"), QString()};
    // A row in the field order of the VAT table in which only the code and the rate vary.
    // Everything else fits, so each case below is refused for one reason.
    auto row = [](const QVariant &code, const QVariant &rate) {
        return QVariantList{"DEMO", 3, code, "Lib", "445711", "ve", rate};
    };
    // The duplicate rows differ only in their rate, which shows that uniqueness is judged by the
    // key and not by the whole row. V10 is three characters where codes such as V1 take two.
    const struct {
        const char *name;
        QList<QVariantList> rows;
    } cases[] = {
        {"duplicate key", {row("V1", 19.6), row("V1", 20.0)}},
        {"text longer than its field", {row("V10", 19.6)}},
        {"text in a number field", {row("V1", "dix-neuf")}},
        {"wrong field count", {QVariantList{"DEMO"}}},
    };
    for (const auto &c : cases)
        EXPECT_THROW(ParadoxTableWriter::write(tva, c.rows, files), std::invalid_argument) << c.name;

    CompanyData data;
    // The rate field is called Tx, so a row that names Taux is refused rather than stored with a
    // blank rate.
    EXPECT_THROW(data.addRow(QStringLiteral("Tva"), {{"Taux", 5.5}}), std::invalid_argument);
    EXPECT_THROW(CompanySchema::table(QStringLiteral("Clients")), std::out_of_range);
    CompanyOptions tooLong;
    tooLong.code = QStringLiteral("DEMO1234");
    // The code is refused when the data is built, before any folder is written.
    EXPECT_THROW(CompanyFolderGenerator().build(tooLong), std::invalid_argument);
}

// pxlib writes two index levels at most; a table that would need a third is refused rather
// than written with an index that misses rows.
TEST(CompanyFolderGenerator, RefusesAnIndexDeeperThanPxlibWrites)
{
    TableDef wide;
    wide.name = QStringLiteral("Large");
    wide.fields = {{QStringLiteral("Cle"), FieldType::Alpha, 255}};
    wide.keyFieldCount = 1;
    // 4 KB blocks: 15 index entries of 261 bytes, 16 records of 255 bytes; 15 x 15 blocks hold 3600 rows.
    QList<QVariantList> rows;
    // The number is padded with zeros to five digits, as in K00042, so every key is different and
    // text order equals numeric order.
    for (int i = 0; i < 3700; ++i)
        rows.append({QStringLiteral("K%1").arg(i, 5, 10, QLatin1Char('0'))});
    QTemporaryDir tmp;
    const ParadoxTableWriter::Files files{tmp.filePath("Large.db"), tmp.filePath("Large.PX"), QString()};
    // 3700 rows fill 232 blocks of 16, more than the 225 that two levels of 15 entries can reach.
    EXPECT_THROW(ParadoxTableWriter::write(wide, rows, files), std::runtime_error);
    // 3000 rows fill 188 blocks, which two levels can hold. The same paths are used again, so the
    // refused attempt must not get in the way of this one.
    rows.resize(3000);
    ParadoxTableWriter::write(wide, rows, files);
    EXPECT_EQ(attachPrimaryIndex(files.data, files.primaryIndex), "");
}

TEST(CompanyFolderGenerator, TextIsWrittenInCodePage1252)
{
    // The characters œ, €, Œ, … and — have a byte in code page 1252 but none in Latin-1, so an
    // encoder that treats the two as equal fails here. A character outside the code page becomes a
    // question mark.
    const struct {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {QStringLiteral("Café"), QByteArray("Caf\xE9")},
        {QStringLiteral("main-d'œuvre"), QByteArray("main-d'\x9C" "uvre")}, // not Latin-1
        {QStringLiteral("12 €"), QByteArray("12 \x80")},
        {QStringLiteral("Œ…—"), QByteArray("\x8C\x85\x97")},
        {QStringLiteral("日"), QByteArray("?")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CodePage::cp1252().encode(c.text), c.bytes) << c.text.toStdString();
    // The reverse of the conversion in decode: 2458120 - 1721425 = 736695.
    EXPECT_EQ(ParadoxTableWriter::paradoxDate(QDate(2018, 1, 1)), 736695); // as in the corpus date tables
}

// Several companies under one data root laid out as a Wine prefix: the registry file names the
// program folder, whose KPX.INI names the data root that holds the company folders.
TEST(DataRootWriter, WritesAnInstallationAWinePrefixWouldHold)
{
    QTemporaryDir tmp;
    // The first company keeps the default code, so the two end up in different folders.
    CompanyOptions first, second;
    second.code = QStringLiteral("NORD");
    second.articleCount = 5;
    const DataRootLayout layout = DataRootWriter::write(tmp.path(), {first, second}, 9);

    // A registry file writes each backslash inside its quoted values and key names twice, and C++
    // doubles them again, so four in these literals stand for one in the path.
    const QByteArray reg = testsupport::readAll(QDir(layout.prefix).filePath("system.reg"));
    EXPECT_TRUE(reg.startsWith("WINE REGISTRY Version 2\n"));
    EXPECT_TRUE(reg.contains("\n[Software\\\\Velmor\\\\Applications\\\\KPX] "));
    EXPECT_TRUE(reg.contains(
        "\n\"Programs\"=\"C:\\\\Program Files\\\\Velmor\\\\Outils;C:\\\\Program Files\\\\Velmor\\\\KPX\"\n"));
    // The registry value is a list separated by semicolons, and the program folder is its last
    // entry.
    EXPECT_EQ(layout.programsValue.section(QLatin1Char(';'), -1), layout.windowsProgramFolder);

    EXPECT_EQ(layout.programFolder, QDir(layout.prefix).filePath("drive_c/Program Files/Velmor/KPX"));
    // The whole content is compared, including the CR LF line ends.
    EXPECT_EQ(testsupport::readAll(QDir(layout.programFolder).filePath("KPX.INI")),
              QByteArray("[Kordan]\r\nPathFichiers=C:\\Velmor\\KPX\\Donnees\r\n"));
    EXPECT_EQ(layout.dataRoot, QDir(layout.prefix).filePath("drive_c/Velmor/KPX/Donnees"));

    const QFileInfo driveC(QDir(layout.prefix).filePath("dosdevices/c:"));
    EXPECT_TRUE(driveC.isSymLink());
    // Qt returns the target as an absolute path, so the check holds whether the link is stored as
    // relative or absolute.
    EXPECT_EQ(driveC.symLinkTarget(), QDir(layout.prefix).filePath("drive_c"));

    EXPECT_EQ(QDir(layout.dataRoot).entryList({"*.KPX"}, QDir::Dirs, QDir::Name),
              QStringList({"SDEMO.KPX", "SNORD.KPX"}));
    // Fatal, because entry 1 is read below. The folders come in the order of the options passed
    // in, so entry 1 is the second company.
    ASSERT_EQ(layout.companyFolders.size(), 2);
    const QString socie = QDir(layout.companyFolders[1]).filePath("Socie.db");
    const ReadTable companies = readTable(socie);
    ASSERT_EQ(companies.rows.size(), 1);
    EXPECT_EQ(companies.rows[0][0].toString(), QStringLiteral("NORD"));
    // Five is the article count set for the second company only, so this also shows that each
    // company is built from its own options.
    EXPECT_EQ(readTable(QDir(layout.companyFolders[1]).filePath("ARTIC.db")).rows.size(), 5);
}
