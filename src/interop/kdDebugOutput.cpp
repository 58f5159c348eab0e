/*
 * Writes a line to standard error and flushes it at once, so it is out even if the host stops
 * right after.
 */
#include "kdDebugOutput.h"

#include <cstdio>

void OutputDebugLine(const QString &line)
{
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}
