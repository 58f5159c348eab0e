#pragma once
// The peak resident memory of a part of a benchmark (Linux): reset() makes
// the process's peak (VmHWM) its current size, aboveResetKb() tells how far
// the peak went above that size since.
#include <QByteArray>
#include <QFile>

namespace bench {

class PeakMemory
{
public:
    void reset()
    {
        QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
        if (clearRefs.open(QIODevice::WriteOnly))
            clearRefs.write("5"); // 5: the peak becomes the current size
        m_base = statusKb("VmRSS:");
    }
    double aboveResetKb() const { return double(statusKb("VmHWM:") - m_base); }

private:
    static qint64 statusKb(const char *key)
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith(key))
                return line.mid(qsizetype(qstrlen(key))).trimmed().split(' ').value(0).toLongLong();
        return 0;
    }

    qint64 m_base = 0;
};

} // namespace bench
