#include "kdBDEModifiedValue.h"

namespace {

// The engine works with at least this many file handles.
constexpr int kLeastFileHandles = 250;

} // namespace

QString GetModifiedValue(const TKDBDEWantedParams &wanted, const QString &path, const QString &name,
                         const QString &oldValue)
{
    const auto driver = [&oldValue](const QString &wantedDriver) {
        return wantedDriver.isEmpty() ? oldValue : wantedDriver;
    };
    const auto size = [&oldValue](int wantedSize) {
        return wantedSize == -1 ? oldValue : QString::number(wantedSize);
    };
    const QString langDriver = QStringLiteral("LANGDRIVER");
    if (path == QLatin1String("\\DRIVERS\\DBASE\\INIT\\"))
        return name == langDriver ? driver(wanted.DbaseLangDriver) : oldValue;
    if (path == QLatin1String("\\DRIVERS\\PARADOX\\INIT\\"))
        return name == langDriver ? driver(wanted.ParadoxLangDriver) : oldValue;
    if (path != QLatin1String("\\SYSTEM\\INIT\\"))
        return oldValue;
    if (name == QLatin1String("MAXFILEHANDLES")) {
        // A value that is not a number is no count of handles: it is replaced too.
        bool isNumber = false;
        const int handles = oldValue.toInt(&isNumber);
        return oldValue.isEmpty() || !isNumber || handles < kLeastFileHandles ? QString::number(kLeastFileHandles)
                                                                              : oldValue;
    }
    if (name == langDriver)
        return driver(wanted.SystemLangDriver);
    if (name == QLatin1String("LOCAL SHARE")) {
        if (VarIsNullOrEmpty(wanted.LocalShare))
            return oldValue;
        return wanted.LocalShare.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    }
    if (name == QLatin1String("MEMSIZE"))
        return size(wanted.MemSize);
    if (name == QLatin1String("MAXBUFSIZE"))
        return size(wanted.MaxBufSize);
    if (name == QLatin1String("MINBUFSIZE"))
        return size(wanted.MinBufSize);
    return oldValue;
}
