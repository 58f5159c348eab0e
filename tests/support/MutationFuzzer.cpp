/*
 * Builds each input from a seed and a case number, hands it to the target's reader and reports the
 * first case that fails. While a case runs, its target, input and number stand in globals under
 * g_mutex, so that the watchdog thread or a sanitizer's death callback can still write the input
 * to a file. runFuzzTarget sets them before the case and clears them after it, and tells the
 * watchdog when the reader starts and ends.
 */
#include "MutationFuzzer.h"

#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace testsupport {

namespace {

// The case being run, for the death callback and the watchdog.
std::mutex g_mutex;
const FuzzTarget *g_target = nullptr;
const QByteArray *g_input = nullptr;
int g_case = -1;

// The path is relative: target ini and case 7 give fuzz-ini-7.bin in the working folder, replacing
// an older file of that name.
QString keepInput(const FuzzTarget &target, int n, const QByteArray &input)
{
    const QString path = QStringLiteral("fuzz-%1-%2.bin").arg(target.name).arg(n);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(input);
    return path;
}

// Runs on a sanitizer's report, before the program ends.
void keepCurrentInput()
{
    // Takes no lock itself, since watch already holds g_mutex when it calls this and must not lock
    // it twice. Between cases both pointers are null and there is nothing to keep.
    if (g_target && g_input) {
        const QString path = keepInput(*g_target, g_case, *g_input);
        std::fprintf(stderr, "fuzz: case %d of %s kept in %s\n", g_case, qPrintable(g_target->name), qPrintable(path));
    }
}

// Stops the program when a case outlives the time limit: a reader that
// hangs must not hang the test run.
class Watchdog
{
public:
    explicit Watchdog(std::chrono::milliseconds limit) : m_limit(limit), m_thread([this] { watch(); }) {}
    ~Watchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            // Set under the mutex, so the change cannot fall between watch testing m_stop and
            // going to sleep, where the wake-up would be lost.
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    void caseStarted()
    {
        // The start time goes in before the flag; the other way round, watch could measure a new
        // case from the start of the one before.
        m_started.store(std::chrono::steady_clock::now().time_since_epoch().count());
        m_running.store(true);
    }
    void caseEnded() { m_running.store(false); }

private:
    void watch()
    {
        std::unique_lock lock(m_mutex);
        // Wakes every 100 ms to look at the clock, so a limit of 10000 ms is noticed at about
        // 10100 ms at the latest on an idle machine. Becomes true, and ends the loop, once m_stop
        // is set.
        while (!m_wake.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_stop; })) {
            if (!m_running.load())
                continue;
            const auto started = std::chrono::steady_clock::time_point(
                std::chrono::steady_clock::duration(m_started.load()));
            if (std::chrono::steady_clock::now() - started > m_limit) {
                std::lock_guard current(g_mutex);
                std::fprintf(stderr, "fuzz: a case ran longer than %lld ms\n", static_cast<long long>(m_limit.count()));
                keepCurrentInput();
                std::abort();
            }
        }
    }

    const std::chrono::milliseconds m_limit;
    std::atomic<bool> m_running{false};
    std::atomic<std::chrono::steady_clock::rep> m_started{0};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    // Declared last because members are initialised in this order: the thread uses the others as
    // soon as it starts.
    std::thread m_thread;
};

} // namespace

int fuzzCases(int defaultCases)
{
    bool ok = false;
    const int cases = qEnvironmentVariableIntValue("QUENOR_FUZZ_CASES", &ok);
    // An unset variable, one that is not a number or a negative one gives the default; 0 is
    // accepted and runs no case.
    return ok && cases >= 0 ? cases : defaultCases;
}

QByteArray fuzzInput(const FuzzTarget &target, int n, qsizetype *seed)
{
    // Unsigned arithmetic wraps at 32 bits: case 0 starts the generator from 12345, case 1 from
    // 2654448106 and case 2 from 1013916571.
    QRandomGenerator random(quint32(n) * 2654435761u + 12345u);
    // Gives 0 to bound - 1, and 0 for an empty range, so an input cut down to nothing can still be
    // mutated.
    const auto below = [&](qsizetype bound) { return bound <= 0 ? 0 : qsizetype(random.bounded(quint32(bound))); };
    const qsizetype from = below(target.seeds.size());
    if (seed)
        *seed = from;
    QByteArray input = target.seeds[from];
    const int mutations = 1 + int(below(8));
    for (int m = 0; m < mutations; ++m) {
        // Can equal the size, so that an insertion may land at the very end. Removing or
        // truncating there changes nothing, but replacing a byte needs the check in case 0.
        const qsizetype at = below(input.size() + 1);
        switch (below(7)) {
        case 0: // one byte replaced
            if (at < input.size())
                input[at] = char(random.bounded(256));
            break;
        case 1: // a piece of the format
            if (!target.tokens.isEmpty())
                input.insert(at, target.tokens[below(target.tokens.size())]);
            break;
        case 2: // a range cut
            input.remove(at, 1 + below(64));
            break;
        case 3: // a range repeated
            input.insert(at, input.mid(below(input.size()), 1 + below(128)));
            break;
        case 4: { // a piece of another seed
            // The draw covers the whole list, so it can give the seed the input came from.
            const QByteArray &other = target.seeds[below(target.seeds.size())];
            input.insert(at, other.mid(below(other.size()), 1 + below(256)));
            break;
        }
        case 5: // cut short
            input.truncate(at);
            break;
        default: // a run of one byte, for long lines and deep nesting
            // Repeats a byte picked from the input 1 to 4096 times; an empty input has none to
            // pick, so a brace is used.
            input.insert(at, QByteArray(1 + below(4096), input.isEmpty() ? '{' : input[below(input.size())]));
            break;
        }
    }
    return input;
}

void runFuzzTarget(const FuzzTarget &target)
{
    // fuzzInput indexes the list without a check, so an empty one must end the run here.
    ASSERT_FALSE(target.seeds.isEmpty()) << qPrintable(target.name);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(keepCurrentInput);
#endif
    Watchdog watchdog(target.timeLimit);
    const int cases = fuzzCases(target.defaultCases);
    for (int n = 0; n < cases; ++n) {
        qsizetype seed = 0;
        const QByteArray input = fuzzInput(target, n, &seed);
        {
            std::lock_guard lock(g_mutex);
            g_target = &target;
            g_input = &input;
            g_case = n;
        }
        watchdog.caseStarted();
        QString failure;
        try {
            if (target.readInPlaceOfSeed)
                target.readInPlaceOfSeed(input, seed);
            else
                target.read(input);
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        } catch (...) {
            failure = QStringLiteral("an exception of another kind");
        }
        watchdog.caseEnded();
        std::lock_guard lock(g_mutex);
        g_target = nullptr;
        // input dies at the end of this turn of the loop, so the pointer must be cleared while the
        // lock is held.
        g_input = nullptr;
        if (!failure.isEmpty()) {
            ADD_FAILURE() << "case " << n << " of " << qPrintable(target.name) << " raised " << qPrintable(failure)
                          << "; kept in " << qPrintable(keepInput(target, n, input));
            return;
        }
    }
}

} // namespace testsupport
