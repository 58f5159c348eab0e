#include "DiagnosticLog.h"

#include <utility>

namespace {

DiagnosticLog::Writer &installed()
{
    static DiagnosticLog::Writer writer;
    return writer;
}

} // namespace

void DiagnosticLog::setWriter(Writer writer)
{
    installed() = std::move(writer);
}

void DiagnosticLog::write(const QString &text)
{
    if (!installed())
        return;
    try {
        installed()(text);
    } catch (...) {
    }
}
