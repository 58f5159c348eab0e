// The report data exchange with the managed host.
// - Overloads: an answer of 10,000 and of 20,000 triplets read from its
//   front; the aim is 20,000 at most 2.2 times 10,000 (the reading stays
//   linear: no copy of the rest at each piece).
// - Field data: one "NeedFieldData" through the exchange (request written,
//   the connector's call to a scripted host callback, answer applied),
//   against the generation interface's event called directly; the aim is at
//   most 10 times. Both sides make their answer from the same stored text:
//   the host copies it into the block it hands over, the event's handler
//   into the field's value. A handler giving a static literal, which costs
//   nothing, is kept beside them to show the bare call.
#include "interop/RGInterop.h"
#include "interop/RGInteropPieces.h"
#include "reportg/model/base/TRGData.h"
#include "reportg/model/base/TRGIGAParams.h"
#include "reportg/model/base/TRGInterfaceField.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "reportg/model/fields/TRGDisplayFormatOverload.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

namespace {

// The exchange answering one fixed text, without a host.
class FixedAnswerExchange : public TRGInteropObject
{
public:
    explicit FixedAnswerExchange(QString answer)
        : TRGInteropObject(QStringLiteral("Bench"), QStringLiteral("Bench")), m_answer(std::move(answer))
    {
    }

protected:
    QString CallHost(const QString &, const QString &) override { return m_answer; }

private:
    QString m_answer;
};

void BM_Overloads(benchmark::State &state)
{
    QString answer = QStringLiteral("y");
    for (int i = 0; i < state.range(0); ++i)
        answer += QStringLiteral("%#&2%#&3+5%#&0.00");
    FixedAnswerExchange exchange(answer);
    // One untimed reading first: the heap's first growth would otherwise
    // fall on whichever size runs first and hide the ratio.
    qDeleteAll(exchange.DisplayFormatOverloads());
    for (auto _ : state) {
        const QList<TRGDisplayFormatOverload *> list = exchange.DisplayFormatOverloads();
        benchmark::DoNotOptimize(list.size());
        qDeleteAll(list);
    }
}

const char *const FieldAnswer = "y%#&1%#&Dupont SA%#&%#&%#&0%#&2%#&n";

// The host as the tests script it: the answer copied into a block it hands
// over.
std::int32_t fieldDataHost(std::int32_t, const char *, const char *, const char *, char **result, char **)
{
    const std::size_t size = std::strlen(FieldAnswer) + 1;
    *result = static_cast<char *>(std::malloc(size));
    std::memcpy(*result, FieldAnswer, size);
    return 0;
}

// Asks one field value per iteration of the state through ask(iteration,
// field, data, format, params).
template <class Ask>
void askFieldData(benchmark::State &state, Ask ask)
{
    TRGInterfaceField field;
    field.DataType = rgdtAlphanumeric;
    field.Name = QStringLiteral("RaisonSociale");
    field.Description = QStringLiteral("Raison sociale");
    field.Size = 40;
    TRGInterfaceIteration iteration;
    iteration.IterationName = QStringLiteral("CLIENTS");
    for (auto _ : state) {
        TRGData data;
        QString format;
        TRGIGAFieldParams params;
        ask(iteration, field, data, format, params);
        benchmark::DoNotOptimize(data.Text);
    }
}

void BM_FieldData_ThroughTheExchange(benchmark::State &state)
{
    TRGInteropObject exchange(QStringLiteral("Bench"), QStringLiteral("Bench"));
    exchange.Connector()->SetManagedId(1);
    exchange.Connector()->SetCallback(&fieldDataHost);
    TRGInterfaceGenerating generating(nullptr);
    askFieldData(state, [&](const TRGInterfaceIteration &iteration, const TRGInterfaceField &field, TRGData &data,
                            QString &format, TRGIGAFieldParams &params) {
        exchange.NeedFieldData(&generating, nullptr, iteration, field, data, format, params);
    });
}

// The value as an application keeps it, outside any text of the framework.
const char *const FieldValue = "Dupont SA";

// The event called directly, its handler answering with makeText().
template <class MakeText>
void askEventDirect(benchmark::State &state, MakeText makeText)
{
    TRGInterfaceGenerating generating(nullptr);
    generating.OnNeedFieldData = [makeText](TRGInterfaceGenerating *, IRGPrint *, const TRGInterfaceIteration &,
                                            const TRGInterfaceField &, TRGData &data, QString &,
                                            TRGIGAFieldParams &params) {
        data.DataType = rgdtAlphanumeric;
        data.Text = makeText();
        params.DecimalNumber = 2;
    };
    askFieldData(state, [&](const TRGInterfaceIteration &iteration, const TRGInterfaceField &field, TRGData &data,
                            QString &format, TRGIGAFieldParams &params) {
        generating.OnNeedFieldData(&generating, nullptr, iteration, field, data, format, params);
    });
}

void BM_FieldData_EventDirect(benchmark::State &state)
{
    askEventDirect(state, [] { return QString::fromLatin1(FieldValue); });
}

void BM_FieldData_EventDirect_StaticLiteral(benchmark::State &state)
{
    askEventDirect(state, [] { return QStringLiteral("Dupont SA"); });
}

} // namespace

BENCHMARK(BM_Overloads)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FieldData_ThroughTheExchange);
BENCHMARK(BM_FieldData_EventDirect);
BENCHMARK(BM_FieldData_EventDirect_StaticLiteral);
