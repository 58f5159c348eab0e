#pragma once
// Record and replay as a regression harness: a generation run once against
// a scripted application is recorded into a private folder, then run again
// from its log with no application handler at all. Layout tests compare
// what the two runs produce.
//
//     EventLogHarness harness;
//     harness.record(form->interface, [&] { generate(); });   // handlers set
//     harness.replay(other->interface, [&] { generate(); });  // none needed
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "FakeRGPrinter.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>

namespace reporttest {

class EventLogHarness
{
public:
    // Runs generation with the printer object recording; the log becomes
    // the one replay reads.
    void record(TRGInterfaceGenerating *interface, const std::function<void()> &generation)
    {
        FakeRGPrinterScope printer({QStringLiteral("/R:WriteEventLog=%1").arg(m_dir.path())});
        interface->BeginEventLog();
        run(interface, generation);
        QFile::remove(logFileName());
        QFile::rename(m_dir.filePath(QStringLiteral("RGEvent001.log")), logFileName());
    }

    // Runs generation with the printer object replaying the recorded log.
    // False when the interface did not switch to replay (no log recorded).
    bool replay(TRGInterfaceGenerating *interface, const std::function<void()> &generation)
    {
        FakeRGPrinterScope printer({QStringLiteral("/R:ReadEventLog=%1").arg(m_dir.path())});
        interface->BeginEventLog();
        if (interface->EventLogMode() != rgelmReplay)
            return false;
        run(interface, generation);
        return true;
    }

    // The log replay reads.
    QString logFileName() const { return m_dir.filePath(QStringLiteral("RGEvent.log")); }

private:
    static void run(TRGInterfaceGenerating *interface, const std::function<void()> &generation)
    {
        try {
            generation();
        } catch (...) {
            interface->SetEventLogMode(rgelmOff);
            throw;
        }
        interface->SetEventLogMode(rgelmOff);
    }

    QTemporaryDir m_dir;
};

} // namespace reporttest
