// A report's requests to the table data generator: every occurrence, then
// 10 field values of it, over an in-memory dataset of 20 fields, against a
// loop that reads the same fields by index. Targets: "ratio" (generator
// over loop, same row count) at most 3; "scale" (400,000 rows over 200,000)
// at most 2.2. Rows: 200,000 and 400,000; each the fastest of three runs.
#include "reportg/table/TRTGenerator.h"
#include "reportg/table/TRTIteration.h"

#include "platform/data/TField.h"
#include "platform/data/TMemDataSet.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>

namespace {

struct Column
{
    const char *name;
    TFieldType fieldType;
    TRGDataType requested;
};

// 20 fields; the report asks for every other one.
const Column columns[20] = {
    {"CODE", ftString, rgdtAlphanumeric},   {"LIBELLE", ftString, rgdtAlphanumeric},
    {"FAMILLE", ftString, rgdtAlphanumeric}, {"UNITE", ftString, rgdtAlphanumeric},
    {"QTE", ftInteger, rgdtNumeric},         {"RANG", ftSmallint, rgdtNumeric},
    {"PRIX", ftFloat, rgdtNumeric},          {"REMISE", ftFloat, rgdtNumeric},
    {"MONTANT", ftCurrency, rgdtNumeric},    {"TAUX", ftFloat, rgdtNumeric},
    {"JOUR", ftDate, rgdtDateTime},          {"ECHEANCE", ftDate, rgdtDateTime},
    {"ACTIF", ftBoolean, rgdtNumeric},       {"CLOS", ftBoolean, rgdtNumeric},
    {"COMPTE", ftString, rgdtAlphanumeric},  {"PAYS", ftString, rgdtAlphanumeric},
    {"NUMERO", ftInteger, rgdtNumeric},      {"POIDS", ftFloat, rgdtNumeric},
    {"VILLE", ftString, rgdtAlphanumeric},   {"NOTE", ftString, rgdtAlphanumeric},
};

std::unique_ptr<TMemDataSet> makeRows(int rows)
{
    auto ds = std::make_unique<TMemDataSet>();
    for (const Column &c : columns)
        ds->FieldDefs().Add(QString::fromLatin1(c.name), c.fieldType, c.fieldType == ftString ? 20 : 0);
    ds->CreateDataSet();
    for (int r = 0; r < rows; ++r) {
        ds->Append();
        for (int i = 0; i < 20; ++i) {
            TField *f = ds->Fields(i);
            switch (columns[i].fieldType) {
            case ftString: f->SetAsString(QStringLiteral("T%1-%2").arg(r).arg(i)); break;
            case ftInteger:
            case ftSmallint: f->SetAsInteger((r + i) % 30000); break;
            case ftFloat: f->SetAsFloat(r * 0.25 + i); break;
            case ftCurrency: f->SetAsFloat(r * 0.5); break;
            case ftDate: f->SetAsDateTime(40000 + r % 3000); break;
            case ftBoolean: f->SetAsBoolean((r + i) % 2 == 0); break;
            default: break;
            }
        }
        ds->Post();
    }
    ds->First();
    return ds;
}

std::map<int, std::unique_ptr<TMemDataSet>> g_rows;
std::map<int, double> g_loopSeconds;
std::map<int, double> g_generatorSeconds;

TMemDataSet &rowsOf(int count)
{
    auto &slot = g_rows[count];
    if (!slot)
        slot = makeRows(count);
    return *slot;
}

// The best of the runs: a shared machine only ever slows a run down.
double fastest(double best, double seconds)
{
    return best > 0 && best < seconds ? best : seconds;
}

// The same reads the generator makes, by field index.
void readByIndex(TMemDataSet &ds, long double &sink, QString &text)
{
    for (ds.First(); !ds.Eof(); ds.Next()) {
        for (int i = 0; i < 20; i += 2) {
            TField *f = ds.Fields(i);
            switch (columns[i].requested) {
            case rgdtAlphanumeric: text = f->Text(); break;
            case rgdtDateTime: sink += f->AsDateTime(); break;
            default:
                switch (f->DataType()) {
                case ftBoolean: sink += f->AsBoolean() ? 1 : 0; break;
                case ftInteger:
                case ftSmallint: sink += f->AsInteger(); break;
                default: sink += f->AsFloat(); break;
                }
            }
        }
    }
}

void LoopByIndex(benchmark::State &state)
{
    const int rows = int(state.range(0));
    TMemDataSet &ds = rowsOf(rows);
    double seconds = 0;
    for (auto _ : state) {
        long double sink = 0;
        QString text;
        const auto start = std::chrono::steady_clock::now();
        readByIndex(ds, sink, text);
        seconds = fastest(seconds, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(sink);
        benchmark::DoNotOptimize(text);
    }
    g_loopSeconds[rows] = seconds;
    state.counters["ns_per_row"] = seconds * 1e9 / rows;
}

void GeneratorRequests(benchmark::State &state)
{
    const int rows = int(state.range(0));
    TMemDataSet &ds = rowsOf(rows);
    TRTGenerator generator(nullptr);
    TRTIteration iteration(nullptr);
    iteration.SetIterationName(QStringLiteral("LIGNES"));
    iteration.SetParentManager(&generator);
    iteration.SetDataSet(&ds);
    TRGInterfaceIteration asked;
    asked.IterationName = QStringLiteral("LIGNES");
    TRGInterfaceField fields[10];
    TRGData data[10];
    for (int k = 0; k < 10; ++k) {
        fields[k].Name = QString::fromLatin1(columns[2 * k].name);
        fields[k].DataType = columns[2 * k].requested;
        data[k] = TRGData::null(fields[k].DataType);
    }
    double seconds = 0;
    for (auto _ : state) {
        long double sink = 0;
        const auto start = std::chrono::steady_clock::now();
        TRGIGAIterationParams iterationParams;
        TRGIGAFieldParams fieldParams;
        QString displayFormat;
        bool result = false;
        for (quint32 n = 1;; ++n) {
            generator.NeedIteration(nullptr, nullptr, asked, n, result, iterationParams);
            if (!result)
                break;
            for (int k = 0; k < 10; ++k) {
                generator.NeedData(nullptr, nullptr, asked, fields[k], data[k], displayFormat, fieldParams);
                sink += data[k].Extended;
            }
        }
        seconds = fastest(seconds, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(sink);
    }
    iteration.SetParentManager(nullptr);
    g_generatorSeconds[rows] = seconds;
    state.counters["ns_per_row"] = seconds * 1e9 / rows;
    const double loop = g_loopSeconds[rows];
    state.counters["ratio"] = loop > 0 ? seconds / loop : 0;
    const double half = g_generatorSeconds[rows / 2];
    if (half > 0)
        state.counters["scale"] = seconds / half;
}

} // namespace

BENCHMARK(LoopByIndex)->Arg(200000)->Arg(400000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(GeneratorRequests)->Arg(200000)->Arg(400000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
