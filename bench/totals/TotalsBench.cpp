// 1,000,000 steps of a numeric sum, and of an average whose update
// condition is one comparison, against evaluating that condition alone.
// Targets: the conditioned average at most 3 times the condition alone
// ("ratio" on its line), and no heap allocation per numeric step
// ("allocs_per_step", counted by wrapping the C allocator, which operator
// new and QString both end in).
#include "../support/AllocationCount.h"
#include "platform/controls/THeadlessForm.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/expr/TRGParser.h"
#include "reportg/model/fields/TRGTotalField.h"
#include "reportg/model/fields/TRGUniqueField.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

constexpr int steps = 1000000;
double g_conditionSeconds = 0;

// A report form with one numeric application field PRIX and a total over it.
struct TotalsForm
{
    explicit TotalsForm(TRGOperation operation, const char *updateCondition = "")
    {
        form = std::make_unique<THeadlessForm>(nullptr);
        form->SetName(QStringLiteral("Etat"));
        report = new TRGReport(form.get());
        report->SetName(QStringLiteral("RGReport1"));
        price = new TRGUniqueField(form.get());
        price->SetName(QStringLiteral("Prix"));
        price->TRGCustomField::SetApplicationName(QStringLiteral("PRIX"));
        price->SetDataType(rgdtNumeric);
        total = new TRGTotalField(form.get());
        total->SetName(QStringLiteral("Total"));
        total->SetCustomField(price);
        total->SetOperation(operation);
        total->UpdateCondition()->SetExpression(QString::fromLatin1(updateCondition));
        total->ResetValue(nullptr);
    }

    std::unique_ptr<THeadlessForm> form;
    TRGReport *report = nullptr;
    TRGUniqueField *price = nullptr;
    TRGTotalField *total = nullptr;
};

void ConditionAlone(benchmark::State &state)
{
    TotalsForm f(rgoAverage, "PRIX > 0");
    TRGParser *condition = f.total->UpdateCondition();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < steps; ++i) {
            f.price->Value().Extended = i % 100;
            benchmark::DoNotOptimize(condition->EvaluateAsBoolean(nullptr));
        }
        g_conditionSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
}

void runSteps(benchmark::State &state, TotalsForm &f)
{
    double seconds = 0;
    long allocations = 0;
    for (auto _ : state) {
        const long before = benchAllocationCount();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < steps; ++i) {
            f.price->Value().Extended = i % 100;
            f.total->Accumulate(nullptr);
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations = benchAllocationCount() - before;
        benchmark::DoNotOptimize(f.total->Value().Extended);
    }
    state.counters["ratio"] = g_conditionSeconds > 0 ? seconds / g_conditionSeconds : 0;
    state.counters["allocs_per_step"] = double(allocations) / steps;
    state.counters["ns_per_step"] = seconds * 1e9 / steps;
}

void NumericSum(benchmark::State &state)
{
    TotalsForm f(rgoSum);
    runSteps(state, f);
}

void ConditionedAverage(benchmark::State &state)
{
    TotalsForm f(rgoAverage, "PRIX > 0");
    runSteps(state, f);
}

} // namespace

BENCHMARK(ConditionAlone)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(NumericSum)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(ConditionedAverage)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
