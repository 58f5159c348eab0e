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
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace bench {

// Seconds of the fastest of runs reads of the whole file, after one read
// that puts it in the page cache; 0 when it cannot be opened.
inline double catSeconds(const QString &path, int runs = 3)
{
    static std::vector<char> buffer(128 * 1024);
    const QByteArray name = QFile::encodeName(path);
    double best = 0;
    for (int run = 0; run <= runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return 0;
        while (::read(fd, buffer.data(), buffer.size()) > 0) {
        }
        ::close(fd);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (run == 1 || (run > 1 && seconds < best))
            best = seconds;
    }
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
// "ratio_to_cat", the medians of the reads and of the pairs' ratios, and
// "run_ms", the median time of the iterations.
class RatioToCat
{
public:
    explicit RatioToCat(QString path) : m_path(std::move(path)) {}

    void start(benchmark::State &state)
    {
        state.PauseTiming();
        m_cat = catSeconds(m_path);
        state.ResumeTiming();
        m_start = std::chrono::steady_clock::now();
    }
    void stop()
    {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
        m_runs.push_back(seconds);
        m_cats.push_back(m_cat);
        if (m_cat > 0)
            m_ratios.push_back(seconds / m_cat);
    }
    double runSeconds() const { return median(m_runs); }
    void report(benchmark::State &state) const
    {
        state.counters["cat_ms"] = median(m_cats) * 1e3;
        state.counters["run_ms"] = median(m_runs) * 1e3;
        state.counters["ratio_to_cat"] = median(m_ratios);
    }

private:
    QString m_path;
    double m_cat = 0;
    std::chrono::steady_clock::time_point m_start;
    std::vector<double> m_runs;
    std::vector<double> m_cats;
    std::vector<double> m_ratios;
};

} // namespace bench
