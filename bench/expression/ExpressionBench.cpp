// A 15-node numeric expression over three fields, evaluated by the report
// expression evaluator and by the same arithmetic compiled in C++ (reading
// the same fields through the same interface). Targets: the evaluator at
// most 25 times the compiled code ("ratio" on the evaluator's line), and no
// heap allocation per evaluation ("allocs_per_eval", counted by wrapping the
// C allocator, which operator new and QString both end in).
#include "../support/AllocationCount.h"
#include "platform/component/Component.h"
#include "reportg/model/expr/IRGExpressionField.h"
#include "reportg/model/expr/IRGParserOwner.h"
#include "reportg/model/expr/TRGParser.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// A field with a fixed numeric value, so both benchmarks read their operands at the same low cost.
// Only the name, data type and GetAsNumeric carry information; the other getters return empty,
// zero or fixed answers.
class NumberField : public IRGExpressionField
{
public:
    NumberField(const char *name, long double value) : m_name(QString::fromLatin1(name)), m_value(value) {}
    TRGDataType DataType() const override { return rgdtNumeric; }
    QString GetReferenceName() const override { return m_name; }
    QString Name() const override { return m_name; }
    bool IsApplicationField() const override { return false; }
    QString ApplicationName() const override { return {}; }
    QString IterationName() const override { return {}; }
    QString GetText() const override { return {}; }
    QString GetAsListBox() const override { return {}; }
    long double GetAsNumeric() const override { return m_value; }
    TDateTime GetAsDateTime() const override { return 0; }
    long double GetAsCurrency() const override { return 0; }
    TRGFieldCurrency GetCurrencyGeneration() const override { return rgfcReportCurrency; }
    bool Changed() const override { return false; }
    bool IsCalculated() const override { return false; }
    void Calculate(IRGPrintContext *) override {}
    // Counting does nothing because the fields are plain members of Fields and die with it; a
    // count that deleted at zero would free memory that was never allocated on its own.
    void IncRefCount() override {}
    void DecRefCount() override {}
    void AddRemovalObserver(IRGFieldRemovalObserver *) override {}
    void RemoveRemovalObserver(IRGFieldRemovalObserver *) override {}

private:
    QString m_name;
    long double m_value;
};

// The parser's owner: it resolves the names in the expression to its three member fields. It must
// outlive the parser, which holds a pointer to it.
class Fields : public TComponent, public IRGParserOwner
{
public:
    Fields() : TComponent(nullptr) {}
    bool IsLoading() const override { return false; }
    bool IsFormDestroying() const override { return false; }
    // Matches the exact, case-sensitive name and returns nullptr for any other. The pointer refers
    // to a member, so the caller must not delete it.
    IRGExpressionField *FindField(const QString &name, bool) override
    {
        for (NumberField *f : {&a, &b, &c})
            if (f->Name() == name)
                return f;
        return nullptr;
    }
    bool IsCalculatedFieldFormula(const TRGCustomParser *) const override { return false; }
    void SetFormulaDataType(TRGDataType) override {}
    TRGFieldCurrency FormulaCurrencyGeneration() const override { return rgfcReportCurrency; }
    TRGReportCurrency ReportCurrency() const override { return rgrcEuro; }
    long double ReportCurrencyRate() const override { return 1; }
    void CheckCircularReferences() override {}

    // With these values the expression gives (3.5 + 24 - 1.8125) * 2.5 + 12 = 76.21875.
    NumberField a{"a", 3.5L};
    NumberField b{"b", 12};
    NumberField c{"c", 7.25L};
};

// Both benchmarks loop this many times per iteration, which lets their elapsed seconds be divided
// directly.
constexpr int evaluations = 1000000;
// Carries the compiled time from Compiled to Evaluated; it stays 0 if Compiled has not run.
double g_compiledSeconds = 0;

void Compiled(benchmark::State &state)
{
    Fields fields;
    const IRGExpressionField &a = fields.a;
    const IRGExpressionField &b = fields.b;
    const IRGExpressionField &c = fields.c;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < evaluations; ++i) {
            // The operands are long double, so the division by 4 keeps its fraction: 7.25 / 4 is
            // 1.8125.
            long double r = (a.GetAsNumeric() + b.GetAsNumeric() * 2 - c.GetAsNumeric() / 4)
                                * (a.GetAsNumeric() - 1)
                            + b.GetAsNumeric();
            benchmark::DoNotOptimize(r);
        }
        // Each iteration overwrites the last, so the final one supplies the baseline.
        g_compiledSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
}

void Evaluated(benchmark::State &state)
{
    Fields fields;
    TRGParser parser(&fields);
    // Set before the timed loop, so this call is not measured. Eight operands and seven operators
    // make the 15 nodes.
    parser.SetExpression(QStringLiteral("(a + b * 2 - c / 4) * (a - 1) + b"));
    double seconds = 0;
    long allocations = 0;
    for (auto _ : state) {
        // Read outside the clocked span, so counting adds nothing to the time.
        const long before = benchAllocationCount();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < evaluations; ++i)
            benchmark::DoNotOptimize(parser.EvaluateAsBoolean(nullptr));
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations = benchAllocationCount() - before;
    }
    // Reports 0 when there is no baseline, for example when a filter leaves Compiled out.
    state.counters["ratio"] = g_compiledSeconds > 0 ? seconds / g_compiledSeconds : 0;
    // One allocation per evaluation shows as 1, a single stray one as 0.000001.
    state.counters["allocs_per_eval"] = double(allocations) / evaluations;
    state.counters["ns_per_eval"] = seconds * 1e9 / evaluations;
}

} // namespace

// Must be registered before Evaluated, which needs its time. One reported millisecond equals one
// nanosecond per evaluation.
BENCHMARK(Compiled)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(Evaluated)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
