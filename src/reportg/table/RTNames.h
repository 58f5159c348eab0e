#pragma once
// Names of iterations and fields are compared ignoring case. A report asks
// with the very names it was built with, so the exact test comes first: it
// is what answers nearly every request.
#include <QString>

inline bool rtSameName(const QString &a, const QString &b)
{
    return a == b || a.compare(b, Qt::CaseInsensitive) == 0;
}
