// The bridge's crossings, each against the work it wraps; the aim for both
// is at most 3 times the bare work (compare the minimum and median times of
// repeated runs: --benchmark_repetitions=15).
// - Command: ManagedWorldToNativeObject into a handler answering "1" (the
//   texts converted both ways, the id looked up, the answers handed out as
//   malloc blocks and freed by the host), against RunHostCommand called
//   directly on the connector.
// - Callback: CallManagedWorld to a scripted host callback (calls counted,
//   answers from a table, as the test host does) answering "1" (the texts
//   converted, the control word kept, the answer copied and freed), against
//   the callback called directly with the same buffers.
#include "interop/kdObjectFactory.h"
#include "interop/quenor_interop.h"
#include "kordan/interop/kdManagedWorldConnector.h"
#include "platform/component/ClassRegistry.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

// What the host creates: a component whose connector answers "1".
class TBenchHandler : public TComponent
{
    DECLARE_CLASS(TBenchHandler, TComponent)
public:
    explicit TBenchHandler(TComponent *owner)
        : TComponent(owner), connector(new TKDManagedWorldConnector(this))
    {
        connector->OnCommand = [](TObject *, const QString &, const QString &, QString &result,
                                  InteropBusinessResult *) { result = QStringLiteral("1"); };
    }
    TKDManagedWorldConnector *connector;
};

char *copyOf(const char *text)
{
    const std::size_t size = std::strlen(text) + 1;
    char *block = static_cast<char *>(std::malloc(size));
    std::memcpy(block, text, size);
    return block;
}

// The host as the tests script it: each call counted by command, the
// answer taken from a table.
struct ScriptedHost
{
    std::map<std::string, std::string> answers{{"GetServicesParameter", "1"}};
    std::map<std::string, long> calls;
};

ScriptedHost &host()
{
    static ScriptedHost h;
    return h;
}

std::int32_t scriptedHost(std::int32_t, const char *command, const char *, const char *, char **result, char **)
{
    ScriptedHost &h = host();
    const std::string name(command);
    ++h.calls[name];
    const auto found = h.answers.find(name);
    if (found != h.answers.end())
        *result = copyOf(found->second.c_str());
    return 0;
}

struct Created
{
    std::int32_t connectorId = -1;
    std::int32_t object = -1;
    Created()
    {
        RegisterClass<TBenchHandler>();
        CreateNativeObject("TBenchHandler", 1, nullptr, &connectorId, &object);
    }
};

const Created &created()
{
    static const Created c;
    return c;
}

void BM_Command_ThroughTheExport(benchmark::State &state)
{
    const std::int32_t id = created().connectorId;
    for (auto _ : state) {
        char *result = nullptr;
        char *business = nullptr;
        ManagedWorldToNativeObject(id, "Valider", "Article 42", "", &result, &business);
        benchmark::DoNotOptimize(result);
        std::free(result);
        std::free(business);
    }
}

void BM_Command_Direct(benchmark::State &state)
{
    created();
    auto *handler = static_cast<TBenchHandler *>(ObjectFactory().Components(0));
    for (auto _ : state) {
        QString business, result;
        RunHostCommand(handler->connector, QStringLiteral("Valider"), QStringLiteral("Article 42"), QString(),
                       business, result);
        benchmark::DoNotOptimize(result);
    }
}

void BM_Callback_ThroughTheConnector(benchmark::State &state)
{
    TKDManagedWorldConnector connector(nullptr);
    connector.SetManagedId(7);
    connector.SetCallback(&scriptedHost);
    for (auto _ : state) {
        QString result;
        CallManagedWorld(&connector, QStringLiteral("GetServicesParameter"),
                         QStringLiteral("Default_DBConnectionString"), false, result);
        benchmark::DoNotOptimize(result);
    }
    connector.SetCallback(nullptr);
    connector.SetManagedId(0);
}

void BM_Callback_Direct(benchmark::State &state)
{
    for (auto _ : state) {
        char *result = nullptr;
        char *result2 = nullptr;
        scriptedHost(7, "GetServicesParameter", "Default_DBConnectionString", "", &result, &result2);
        benchmark::DoNotOptimize(result);
        std::free(result);
        std::free(result2);
    }
}

BENCHMARK(BM_Command_ThroughTheExport);
BENCHMARK(BM_Command_Direct);
BENCHMARK(BM_Callback_ThroughTheConnector);
BENCHMARK(BM_Callback_Direct);

} // namespace

BENCHMARK_MAIN();
