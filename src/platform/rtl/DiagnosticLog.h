#pragma once
// Notes for the error log from the layers under the application framework
// (a damaged table read in part, say), which cannot reach the log
// themselves. The framework's application object installs the writer;
// without one a note goes nowhere. Main thread only.
#include <QString>
#include <functional>

namespace DiagnosticLog {

using Writer = std::function<void(const QString &text)>;

// Replaces the writer; an empty one drops the notes.
void setWriter(Writer writer);
// Hands text to the writer; a writer's failure is swallowed (a note must
// never stop what it describes).
void write(const QString &text);

} // namespace DiagnosticLog
