#pragma once
// A preview generation of a report for control tests: the report's run
// starts a page generator whose view answers what the test sets (field-name
// mode, reference measurer, currency format), and a preview that shows
// nothing.
#include "../RGExprFakes.h"
#include "FakeRGPrinter.h"
#include "reportg/model/TRGPreview.h"
#include "reportg/model/TRGPrint.h"
#include "reportg/model/TRGReport.h"
#include "reportg/model/TRGRun.h"

#include <memory>

namespace reporttest {

// The page generator of a preview generation, with the view fields read.
class PreviewPrint : public TRGPrint, public rgtest::FakePrint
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
    bool DrawsWithoutFill() const override { return false; }
    bool FieldNameMode() const override { return fieldNameMode; }
    std::shared_ptr<const TextMeasurer> ReferenceMeasurer() const override { return measurer; }

    bool fieldNameMode = false;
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
    void LinkPrint(TRGPrint *) override {}
    bool LastPage() override { return true; }
    void ConnectFieldHelp() override {}
    SilentPreviewForm form;
};

class StylelessRun : public TRGRun
{
public:
    TRGGraphicStyleList *GraphicStyles() override { return nullptr; }
};

struct PreviewGeneration
{
    ~PreviewGeneration() { rgSetPrintFactory(nullptr); }

    // A preview generation of report through the run, with PreviewPrint as
    // its page generator.
    PreviewPrint *generate(TRGReport *report)
    {
        rgSetPrintFactory([this](TRGReport *r, bool, const TRGGenerateParams &) {
            auto p = std::make_unique<PreviewPrint>(r);
            print = p.get();
            return p;
        });
        report->SetRun(&run, 1);
        report->GenerateForPreview(&preview, false, {});
        return print;
    }

    FakeRGPrinterScope printer{{}, {QStringLiteral("PDF")}};
    StylelessRun run;
    SilentPreview preview;
    PreviewPrint *print = nullptr;
};

} // namespace reporttest
