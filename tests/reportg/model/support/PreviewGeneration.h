#pragma once
// A preview generation for report tests: a page generator that answers the
// model's view of it (field-name mode, no-fill drawing, a reference
// measurer as the test sets them), a preview that shows nothing and a run
// holding a graphic-style list.
#include "RGExprFakes.h"
#include "FakeRGPrinter.h"
#include "reportg/model/base/TRGGraphicStyleList.h"
#include "reportg/model/core/TRGPreview.h"
#include "reportg/model/core/IRGPrint.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/IRGRun.h"

#include <memory>

namespace rgtest {

class PreviewPrint : public IRGPrint, public FakePrint
{
public:
    explicit PreviewPrint(TRGReport *report) : m_report(report) {}
    TRGReport *Report() const override { return m_report; }
    void SetFirstPageNumber(int) override {}
    void StartPreview() override {}
    bool IsAttachedToPreview() const override { return true; }
    void NotifyPagesReleased() override {}
    int GenerationPass() const override { return 0; }
    int FormWidth() const override { return 600; }
    TRGReportCurrency OccurrenceCurrency() const override { return rgrcNone; }
    bool DrawsWithoutFill() const override { return drawsWithoutFill; }
    bool FieldNameMode() const override { return fieldNameMode; }
    std::shared_ptr<const TextMeasurer> ReferenceMeasurer() const override { return measurer; }

    bool fieldNameMode = false;
    bool drawsWithoutFill = false;
    std::shared_ptr<const TextMeasurer> measurer;

private:
    TRGReport *m_report;
};

class SilentPreviewForm : public TRGPreviewForm
{
public:
    bool IsStandardPreview() const override { return false; }
    void HideZoomButtons() override {}
    void HidePDFButtons() override {}
    void SetCaption(const QString &) override {}
    void Show() override {}
    void ShowModal() override {}
};

class SilentPreview : public TRGPreview
{
public:
    TRGPreviewForm *Form() override { return &form; }
    void LinkPrint(IRGPrint *) override {}
    bool LastPage() override { return true; }
    void ConnectFieldHelp() override {}
    SilentPreviewForm form;
};

class StyleListRun : public IRGRun
{
public:
    TRGGraphicStyleList *GraphicStyles() override { return &styles; }
    QString LastXMLContext() const override { return QString(); }
    void SetLastXMLContext(const QString &) override {}
    TRGGraphicStyleList styles;
};

// Generates report into the silent preview with a PreviewPrint as its page
// generator, through run; answers the page generator (owned by the report).
// The caller removes the factory (rgSetPrintFactory(nullptr)) when done and
// keeps a printer object installed.
inline PreviewPrint *generateInSilentPreview(TRGReport *report, IRGRun *run, TRGPreview *preview)
{
    PreviewPrint *made = nullptr;
    rgSetPrintFactory([&made](TRGReport *r, bool, const TRGGenerateParams &) {
        auto p = std::make_unique<PreviewPrint>(r);
        made = p.get();
        return p;
    });
    report->SetRun(run, 1);
    report->GenerateForPreview(preview, false, {});
    return made;
}

// A whole preview generation with the "PDF" printer installed: the run,
// the silent preview and the page generator it made.
struct PreviewGeneration
{
    ~PreviewGeneration() { rgSetPrintFactory(nullptr); }

    PreviewPrint *generate(TRGReport *report)
    {
        print = generateInSilentPreview(report, &run, &preview);
        return print;
    }

    FakeRGPrinterScope printer{{}, {QStringLiteral("PDF")}};
    StyleListRun run;
    SilentPreview preview;
    PreviewPrint *print = nullptr;
};

} // namespace rgtest
