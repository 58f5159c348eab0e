#pragma once
// A run's surroundings for tests: a page generator and a preview that log
// what they are asked, a standard-preview factory that makes such previews,
// and a user interface that records its boxes. The first pass of a two-pass
// generation "lays out" a given number of pages by recording them on the
// run, as the layout engine does.
#include "reportg/engine/TRGRun.h"
#include "reportg/model/core/IRGPrint.h"
#include "reportg/model/base/IRGReportUserInterface.h"
#include "reportg/model/core/TRGPreview.h"
#include "reportg/model/core/TRGReport.h"
#include "support/ScriptedReportUi.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace runtest {

struct RunLog
{
    QStringList steps;
    // The parameters each page generator was made with.
    std::vector<TRGGenerateParams> params;
    // Raised when a page generator is made for the report of that title.
    std::function<void(TRGReport *report)> onCreatePrint;
    // Pages the first pass lays out; the last one closes its document.
    int firstPassPages = 2;
    // The first pass is stopped by the user.
    bool stopFirstPass = false;
};

class LoggingPrint : public IRGPrint
{
public:
    LoggingPrint(TRGReport *report, RunLog &log) : m_report(report), m_log(log) {}
    TRGReport *Report() const override { return m_report; }
    void SetFirstPageNumber(int n) override { m_log.steps << QStringLiteral("FirstPageNumber %1").arg(n); }
    void StartPreview() override { m_log.steps << QStringLiteral("StartPreview %1").arg(m_report->Title()); }
    bool IsAttachedToPreview() const override { return false; }
    void NotifyPagesReleased() override {}
    int GenerationPass() const override
    {
        const TRGRun *run = rgRunOf(m_report);
        return run ? run->GenerationPass() : 0;
    }
    int FormWidth() const override { return 600; }
    TRGReportCurrency OccurrenceCurrency() const override { return rgrcNone; }
    bool DrawsWithoutFill() const override { return false; }

private:
    TRGReport *m_report;
    RunLog &m_log;
};

class LoggingPreviewForm : public TRGPreviewForm
{
public:
    explicit LoggingPreviewForm(RunLog &log) : m_log(log) {}
    bool IsStandardPreview() const override { return true; }
    void HideZoomButtons() override { m_log.steps << QStringLiteral("HideZoomButtons"); }
    void HidePDFButtons() override { m_log.steps << QStringLiteral("HidePDFButtons"); }
    void SetCaption(const QString &) override {}
    void Show() override { m_log.steps << QStringLiteral("Show"); }
    void ShowModal() override { m_log.steps << QStringLiteral("ShowModal"); }

private:
    RunLog &m_log;
};

class LoggingPreview : public TRGPreview
{
public:
    explicit LoggingPreview(RunLog &log) : m_form(log), m_log(log) {}
    TRGPreviewForm *Form() override { return &m_form; }
    void LinkPrint(IRGPrint *print) override { m_print = print; }
    // The first pass: the layout engine records its pages on the run.
    bool LastPage() override
    {
        m_log.steps << QStringLiteral("LastPage");
        TRGRun *run = m_print ? rgRunOf(m_print->Report()) : nullptr;
        if (run) {
            for (int page = 1; page <= m_log.firstPassPages; ++page)
                run->RecordPageCount(page == m_log.firstPassPages);
            if (m_log.stopFirstPass)
                run->SetAborted(true);
        }
        return true;
    }
    void ConnectFieldHelp() override {}

private:
    LoggingPreviewForm m_form;
    RunLog &m_log;
    IRGPrint *m_print = nullptr;
};

// Installs the page-generator and standard-preview factories for a scope.
class RunSurroundings
{
public:
    RunSurroundings()
    {
        rgSetPrintFactory([this](TRGReport *report, bool editMode, const TRGGenerateParams &params) {
            log.params.push_back(params);
            if (log.onCreatePrint)
                log.onCreatePrint(report);
            log.steps << QStringLiteral("CreatePrint edit=%1").arg(editMode ? 1 : 0);
            return std::make_unique<LoggingPrint>(report, log);
        });
        rgSetStandardPreviewFactory([this] {
            log.steps << QStringLiteral("StandardPreview");
            standardPreviews.push_back(std::make_unique<LoggingPreview>(log));
            return standardPreviews.back().get();
        });
    }
    ~RunSurroundings()
    {
        rgSetPrintFactory(nullptr);
        rgSetStandardPreviewFactory(nullptr);
    }
    RunSurroundings(const RunSurroundings &) = delete;
    RunSurroundings &operator=(const RunSurroundings &) = delete;

    RunLog log;
    std::vector<std::unique_ptr<LoggingPreview>> standardPreviews;
};

// Records every box instead of showing it, while installed.
using RecordedBoxes = testsupport::ScriptedReportUi;

} // namespace runtest
