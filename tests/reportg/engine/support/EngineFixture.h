#pragma once
// What the layout engine's tests stand on: the process-wide printer object
// over a scripted queue whose resolution a test chooses, a report built in
// code, and a layout scripted per structure and page.
#include "fixtures/reportg/ReportBuilder.h"
#include "platform/print/VirtualPrinter.h"
#include "platform/print/support/ScriptedPrinterBackend.h"
#include "reportg/engine/IRGLayoutControls.h"
#include "reportg/engine/TRGPrint.h"
#include "reportg/engine/TRGPrinter.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/TRGStructure.h"

#include <QHash>
#include <QStringList>

#include <functional>

namespace enginetest {

// A scripted queue at a chosen resolution and sheet (turned for a
// landscape setup); it keeps the setups it was asked about.
class ResolutionBackend : public ScriptedPrinterBackend
{
public:
    explicit ResolutionBackend(const PrinterInfo &info)
        : ScriptedPrinterBackend({QStringLiteral("Laser")}, QStringLiteral("Laser")), info(info)
    {
    }
    PrinterInfo printerInfo(const PageSetup &setup) const override
    {
        asked << setup;
        PrinterInfo answer = info;
        answer.Name = setup.PrinterName;
        if (setup.isLandscape()) {
            answer.PhysicalSize.transpose();
            answer.PrintableSize.transpose();
            answer.PrintableOffset = answer.PrintableOffset.transposed();
        }
        return answer;
    }
    PrinterInfo info;
    mutable QList<PageSetup> asked;
};

// Installs the printer object for the life of the fixture.
class EnginePrinter
{
public:
    explicit EnginePrinter(const PrinterInfo &info = VirtualPrinter::a4At600(), const QStringList &arguments = {})
    {
        rgSetPrinterFactory([this, info, arguments] {
            auto backend = std::make_unique<ResolutionBackend>(info);
            backend_ = backend.get();
            return std::make_unique<TRGPrinter>(std::move(backend), arguments);
        });
    }
    ~EnginePrinter() { rgSetPrinterFactory(nullptr); }
    EnginePrinter(const EnginePrinter &) = delete;
    EnginePrinter &operator=(const EnginePrinter &) = delete;

    TRGPrinter &printer() { return dynamic_cast<TRGPrinter &>(rgPrinter()); }
    ResolutionBackend &backend()
    {
        printer();
        return *backend_;
    }

private:
    ResolutionBackend *backend_ = nullptr;
};

// One structure's layout on one page.
struct LayoutStep
{
    int items = 1;
    int height = 0; // height used; 0: the structure's height
    bool done = true;
    // Called on the engine before answering (page breaks, occurrences).
    std::function<void(TRGPrint &)> effect{};
};

// Answers each structure from its list of steps, in order; a structure
// whose steps ran out lays its height out and is done. Every call is
// logged as "page:structure@y", the page counted from 1.
class ScriptedLayout : public IRGLayoutControls
{
public:
    QHash<QString, QList<LayoutStep>> steps;
    QStringList log;

    TRGStructureLayout LayoutStructure(TRGPrint &print, TRGStructure &structure, int y, int available) override
    {
        Q_UNUSED(available);
        log << QStringLiteral("%1:%2@%3").arg(print.PageCount + 1).arg(structure.Name()).arg(y);
        LayoutStep step;
        QList<LayoutStep> &queue = steps[structure.Name()];
        if (!queue.isEmpty())
            step = queue.takeFirst();
        if (step.effect)
            step.effect(print);
        TRGStructureLayout result;
        result.Items = step.items;
        result.HeightUsed = step.height ? step.height : structure.Height();
        result.Done = step.done;
        return result;
    }
};

// The structures laid out on each page, "HD HP B" per page.
inline QStringList pagesOf(const QStringList &log)
{
    QStringList pages;
    for (const QString &entry : log) {
        const int page = entry.section(QLatin1Char(':'), 0, 0).toInt();
        const QString name = entry.section(QLatin1Char(':'), 1).section(QLatin1Char('@'), 0, 0);
        while (pages.size() < page)
            pages << QString();
        QString &line = pages[page - 1];
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + name;
    }
    return pages;
}

} // namespace enginetest
