#pragma once
// The yardstick of the benchmarks that compare with reading a file: the
// file read as `cat` reads it, read(2) into one reused 128 KB buffer, the
// file already in the page cache, timed in the measuring process just
// before what it is compared with.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace bench {

// CPU seconds of the calling thread (user and system): on a machine shared
// with other work, what a run costs apart from waiting for a processor.
inline double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Seconds of the fastest of runs reads of the whole file, after one read
// that puts it in the page cache; 0 when it cannot be opened. cpuSeconds,
// when given, gets the least CPU time of those reads.
inline double catSeconds(const QString &path, int runs = 3, double *cpuSeconds = nullptr)
{
    static std::vector<char> buffer(128 * 1024);
    const QByteArray name = QFile::encodeName(path);
    double best = 0;
    double bestCpu = 0;
    for (int run = 0; run <= runs; ++run) {
        const double startCpu = threadCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return 0;
        while (::read(fd, buffer.data(), buffer.size()) > 0) {
        }
        ::close(fd);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double cpu = threadCpuSeconds() - startCpu;
        if (run == 1 || (run > 1 && seconds < best))
            best = seconds;
        if (run == 1 || (run > 1 && cpu < bestCpu))
            bestCpu = cpu;
    }
    if (cpuSeconds)
        *cpuSeconds = bestCpu;
    return best;
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Pairs each iteration of a benchmark with a read of path made just
// before it (outside the timing); report() sets "cat_ms" and
// "ratio_to_cat", the medians of the reads and of the pairs' ratios,
// "ratio_min", the least of those ratios (the pair least disturbed by other
// work), and "run_ms", the median time of the iterations; "cpu_ratio_to_cat"
// is the median ratio of their CPU times, which waiting for a busy
// machine's processors does not inflate.
class RatioToCat
{
public:
    explicit RatioToCat(QString path) : m_path(std::move(path)) {}

    void start(benchmark::State &state)
    {
        state.PauseTiming();
        m_cat = catSeconds(m_path, 3, &m_catCpu);
        state.ResumeTiming();
        m_startCpu = threadCpuSeconds();
        m_start = std::chrono::steady_clock::now();
    }
    void stop() { stop(threadCpuSeconds() - m_startCpu); }
    // The iteration's CPU seconds spent elsewhere (a program it ran).
    void stop(double cpu)
    {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
        m_runs.push_back(seconds);
        m_cats.push_back(m_cat);
        if (m_cat > 0)
            m_ratios.push_back(seconds / m_cat);
        if (m_catCpu > 0)
            m_cpuRatios.push_back(cpu / m_catCpu);
    }
    double runSeconds() const { return median(m_runs); }
    void report(benchmark::State &state) const
    {
        state.counters["cat_ms"] = median(m_cats) * 1e3;
        state.counters["run_ms"] = median(m_runs) * 1e3;
        state.counters["ratio_to_cat"] = median(m_ratios);
        state.counters["ratio_min"] = m_ratios.empty() ? 0 : *std::min_element(m_ratios.begin(), m_ratios.end());
        state.counters["cpu_ratio_to_cat"] = median(m_cpuRatios);
    }

private:
    QString m_path;
    double m_cat = 0;
    double m_catCpu = 0;
    double m_startCpu = 0;
    std::chrono::steady_clock::time_point m_start;
    std::vector<double> m_runs;
    std::vector<double> m_cats;
    std::vector<double> m_ratios;
    std::vector<double> m_cpuRatios;
};

} // namespace bench
