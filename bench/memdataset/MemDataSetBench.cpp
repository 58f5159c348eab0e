// Appending rows of eight fields to the in-memory dataset, then key look-ups
// on a two-field index; rows shaped as the wizard's price proposals (23
// fields, a seven-field index, in the framework's client dataset) appended
// as the proposals append them. Counters: rows or look-ups per second, peak
// resident memory, and the bytes per row beyond the values themselves.
#include "ProposalTable.h"
#include "kordan/data/kdDB.h"
#include "platform/data/TField.h"
#include "platform/data/TMemDataSet.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <array>
#include <memory>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

const int Rows = std::getenv("MEMDATASET_ROWS") ? std::atoi(std::getenv("MEMDATASET_ROWS")) : 1000000;

long peakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

long currentRssKb()
{
    long pages = 0;
    long resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// indexed: the two-field index is current while rows are appended, so every
// post also places the row in it.
std::unique_ptr<TMemDataSet> makeTable(bool indexed)
{
    auto ds = std::make_unique<TMemDataSet>();
    ds->FieldDefs().Add(QStringLiteral("Article"), ftString, 20);
    ds->FieldDefs().Add(QStringLiteral("Pays"), ftString, 3);
    ds->FieldDefs().Add(QStringLiteral("Ligne"), ftInteger);
    ds->FieldDefs().Add(QStringLiteral("Prix"), ftFloat);
    ds->FieldDefs().Add(QStringLiteral("Montant"), ftCurrency);
    ds->FieldDefs().Add(QStringLiteral("Jour"), ftDate);
    ds->FieldDefs().Add(QStringLiteral("Actif"), ftBoolean);
    ds->FieldDefs().Add(QStringLiteral("Qte"), ftSmallint);
    ds->IndexDefs().Add(QStringLiteral("I_Key"), QStringLiteral("Article;Ligne"));
    if (indexed)
        ds->SetIndexName(QStringLiteral("I_Key"));
    ds->CreateDataSet();
    return ds;
}

// Keys spread over the index so inserts land everywhere, not only at the end.
QString articleOf(int i) { return QStringLiteral("ART%1").arg((i * 7919LL) % 100000, 6, 10, QLatin1Char('0')); }

// Bytes of the values themselves: 6 numbers of 8 bytes and two strings
// (UTF-16, 9 and 2 characters).
constexpr double FieldDataBytes = 6 * 8 + 9 * 2 + 2 * 2;

const std::vector<QString> &articles()
{
    static const std::vector<QString> keys = [] {
        std::vector<QString> k(Rows);
        for (int i = 0; i < Rows; ++i)
            k[i] = articleOf(i);
        return k;
    }();
    return keys;
}

void appendRows(TMemDataSet &ds, int count)
{
    const std::vector<QString> &keys = articles();
    TField *article = ds.Fields(0);
    TField *pays = ds.Fields(1);
    TField *ligne = ds.Fields(2);
    TField *prix = ds.Fields(3);
    TField *montant = ds.Fields(4);
    TField *jour = ds.Fields(5);
    TField *actif = ds.Fields(6);
    TField *qte = ds.Fields(7);
    const QString fr = QStringLiteral("FR");
    for (int i = 0; i < count; ++i) {
        ds.Append();
        // A copy of its own, as a row read from a file has: the memory
        // counted is then the store's.
        article->SetAsString(QString(keys[i].constData(), keys[i].size()));
        pays->SetAsString(fr);
        ligne->SetAsInteger(i);
        prix->SetAsFloat(i * 0.5);
        montant->SetAsFloat(i * 0.25);
        jour->SetAsDateTime(46000 + i % 365);
        actif->SetAsBoolean(i % 2 == 0);
        qte->SetAsInteger(i % 1000);
        ds.Post();
    }
}

void BM_Append(benchmark::State &state)
{
    const bool indexed = state.range(0) != 0;
    // The keys are made once, outside the timing and the memory measure.
    articles();
    for (auto _ : state) {
        const long before = currentRssKb();
        auto ds = makeTable(indexed);
        appendRows(*ds, Rows);
        // Rows added out of order are placed when the order is first read:
        // that read is part of the appends' cost.
        if (indexed)
            ds->First();
        const long after = currentRssKb();
        state.counters["bytes_per_row_beyond_data"] =
            (after - before) * 1024.0 / Rows - FieldDataBytes;
        benchmark::DoNotOptimize(ds->RecordCount());
        // Letting the rows go is not an append.
        state.PauseTiming();
        ds.reset();
        state.ResumeTiming();
    }
    state.counters["rows_per_s"] = benchmark::Counter(double(Rows) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["peak_rss_MB"] = peakRssKb() / 1024.0;
}
BENCHMARK(BM_Append)->ArgName("indexed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FindKey(benchmark::State &state)
{
    auto ds = makeTable(false);
    appendRows(*ds, Rows);
    ds->SetIndexName(QStringLiteral("I_Key"));
    std::mt19937 random(42);
    std::uniform_int_distribution<int> pick(0, Rows - 1);
    // The keys, in the order they are looked up: fetching them is not what is measured.
    std::vector<std::pair<QString, int>> wanted(Rows);
    for (auto &w : wanted) {
        const int i = pick(random);
        w = {QString(articles()[i].constData(), articles()[i].size()), i};
    }
    long found = 0;
    for (auto _ : state) {
        for (const auto &[article, line] : wanted)
            found += ds->FindKey({article, line}) ? 1 : 0;
    }
    if (found != long(Rows) * state.iterations())
        state.SkipWithError("a key was not found");
    state.counters["lookups_per_s"] = benchmark::Counter(double(Rows) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["peak_rss_MB"] = peakRssKb() / 1024.0;
}
BENCHMARK(BM_FindKey)->Unit(benchmark::kMillisecond)->Iterations(1);

// One TARIF row's values as a table hands them out: texts as variants, the
// prices as numbers (copied with AsFloat), a blank date and customer.
struct TarifSource
{
    QString article;
    Variant unite, dtDeb, catar, clien, devise, tva;
    double qtBasse, pxRevient, coefPr, txRem, pxBaseHt, pxBaseTtc, mtRem, pxVtHt, pxVtTtc;
};

// Five rows an article, in TARIF's key order: base price, quantity break,
// then three categories.
std::vector<TarifSource> tarifRows(int count)
{
    static const std::array<std::pair<const char *, double>, 5> kinds{
        {{"", -1}, {"", 10}, {"GROS", 0}, {"PUB", 0}, {"REV", 0}}};
    std::vector<TarifSource> rows;
    rows.reserve(size_t(count));
    const Variant unite(QStringLiteral("U"));
    const Variant devise(QStringLiteral("EUR"));
    const Variant v1(QStringLiteral("V1"));
    for (int i = 0; i < count; ++i) {
        const int article = i / 5;
        const auto &kind = kinds[size_t(i % 5)];
        const double ht = 10 + article % 90;
        TarifSource r;
        r.article = QStringLiteral("ART%1").arg(article, 7, 10, QLatin1Char('0'));
        r.unite = unite;
        r.catar = *kind.first ? Variant(QString::fromLatin1(kind.first)) : Variant::Null();
        r.devise = devise;
        r.tva = v1;
        r.qtBasse = kind.second;
        r.pxRevient = ht / 2;
        r.coefPr = 2;
        r.txRem = 10;
        r.pxBaseHt = ht;
        r.pxBaseTtc = ht * 1.196;
        r.mtRem = ht / 10;
        r.pxVtHt = ht * 0.9;
        r.pxVtTtc = ht * 0.9 * 1.196;
        rows.push_back(std::move(r));
    }
    return rows;
}

// Each row as the proposals append it: Append, the code and label as texts,
// the copied fields as variants or numbers, the new code and rate, Post.
// Out of line, so that a profile can count it alone.
[[gnu::noinline]] void appendProposals(TDataSet &ds, const std::vector<TarifSource> &rows)
{
    const auto f = [&ds](const char *name) { return ds.FieldByName(QLatin1String(name)); };
    TField *articCode = f("ArticCode"), *articLib = f("ArticLib"), *unite = f("Unite"), *dtDeb = f("DtDeb");
    TField *catar = f("Catar"), *clien = f("Clien"), *qtBasse = f("QtBasse"), *devise = f("Devise");
    TField *pxRevient = f("PxRevient"), *coefPr = f("CoefPr"), *txRem = f("TxRem"), *pxBaseHt = f("PxBaseHt");
    TField *pxBaseTtc = f("PxBaseTtc"), *mtRem = f("MtRem"), *pxVtHt = f("PxVtHt"), *pxVtTtc = f("PxVtTtc");
    TField *ancienCode = f("AncienTVACode"), *nouveauCode = f("NouveauTVACode"), *nouveauTaux = f("NouveauTVATaux");
    TField *ancienBaseHt = f("AncienPxBaseHt"), *ancienBaseTtc = f("AncienPxBaseTtc");
    TField *ancienVtHt = f("AncienPxVtHt"), *ancienVtTtc = f("AncienPxVtTtc");
    const QString label = QStringLiteral("Article de démonstration");
    const QString v6 = QStringLiteral("V6");
    for (const TarifSource &r : rows) {
        ds.Append();
        articCode->SetAsString(r.article);
        articLib->SetAsString(label);
        unite->SetAsVariant(r.unite);
        dtDeb->SetAsVariant(r.dtDeb);
        catar->SetAsVariant(r.catar);
        clien->SetAsVariant(r.clien);
        qtBasse->SetAsFloat(r.qtBasse);
        devise->SetAsVariant(r.devise);
        pxRevient->SetAsFloat(r.pxRevient);
        coefPr->SetAsFloat(r.coefPr);
        txRem->SetAsFloat(r.txRem);
        pxBaseHt->SetAsFloat(r.pxBaseHt);
        pxBaseTtc->SetAsFloat(r.pxBaseTtc);
        mtRem->SetAsFloat(r.mtRem);
        pxVtHt->SetAsFloat(r.pxVtHt);
        pxVtTtc->SetAsFloat(r.pxVtTtc);
        ancienCode->SetAsVariant(r.tva);
        nouveauCode->SetAsVariant(r.tva);
        ancienBaseHt->SetAsFloat(r.pxBaseHt);
        ancienBaseTtc->SetAsFloat(r.pxBaseTtc);
        ancienVtHt->SetAsFloat(r.pxVtHt);
        ancienVtTtc->SetAsFloat(r.pxVtTtc);
        nouveauCode->SetAsString(v6);
        nouveauTaux->SetAsFloat(20);
        ds.Post();
    }
}

void BM_AppendProposals(benchmark::State &state)
{
    const std::vector<TarifSource> rows = tarifRows(Rows);
    for (auto _ : state) {
        auto ds = bench::proposalTable();
        appendProposals(*ds, rows);
        ds->First();
        benchmark::DoNotOptimize(ds->RecordCount());
        state.PauseTiming();
        ds.reset();
        state.ResumeTiming();
    }
    state.counters["rows_per_s"] = benchmark::Counter(double(Rows) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["peak_rss_MB"] = peakRssKb() / 1024.0;
}
BENCHMARK(BM_AppendProposals)->Unit(benchmark::kMillisecond)->Iterations(1);

// The machine's own cost of writing fresh memory, for scale: appending a
// row writes about 200 bytes that were never touched before (the row, the
// index entries, the text). Where first touches of memory are slow (virtual
// machines), this alone can take a large part of the append's time.
void BM_FreshMemory(benchmark::State &state)
{
    const std::size_t bytes = std::size_t(Rows) * 200;
    for (auto _ : state) {
        std::unique_ptr<char[]> block(new char[bytes]);
        std::memset(block.get(), 1, bytes);
        benchmark::DoNotOptimize(block.get());
    }
    state.counters["rows_per_s"] = benchmark::Counter(double(Rows) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FreshMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
