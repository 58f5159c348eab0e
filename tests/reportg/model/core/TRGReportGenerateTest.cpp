// A report generates only through the run that loaded it, in a fixed order
// of steps on the preview and the page generator; a missing printer is shown
// to the user and ends the generation quietly.
#include "reportg/model/support/RGExprFakes.h"
#include "reportg/model/support/ReportTestForm.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/printer/RGPrinter.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "reportg/model/core/TRGPreview.h"
#include "reportg/model/core/IRGPrint.h"
#include "reportg/model/core/IRGRun.h"
#include "reportg/model/support/FakeRGPrinter.h"
#include "support/RaisedMessage.h"

#include <gtest/gtest.h>

using namespace reporttest;
using testsupport::raisedMessage;

namespace {

// Fakes for the print, the preview and its form append every recorded call to one shared Steps
// list, so a whole generation can be compared as a single ordered sequence. A Generation installs
// a print factory that hands out FakePrint objects, attaches a run to the report and hooks
// OnBeforeGenerate into the same list. A test then starts the generation for preview or for edit
// and compares the list, the recorded messages or the raised exception with what it expects.
struct Steps
{
    QStringList list;
    // Called by the print factory before it records CreatePrint, so a test can make the creation
    // fail by throwing here. Left empty, it is skipped.
    std::function<void()> failOnCreate;
    // Returned by FakePrint::GenerationPass through the shared reference, so a case can set it
    // before the print exists.
    int pass = 0;
};

class FakePrint : public IRGPrint
{
public:
    FakePrint(TRGReport *report, Steps &steps) : m_report(report), m_steps(steps) {}
    TRGReport *Report() const override { return m_report; }
    void SetFirstPageNumber(int n) override { m_steps.list << QStringLiteral("FirstPageNumber %1").arg(n); }
    void StartPreview() override { m_steps.list << QStringLiteral("StartPreview"); }
    bool IsAttachedToPreview() const override { return false; }
    void NotifyPagesReleased() override {}
    int GenerationPass() const override { return m_steps.pass; }
    int FormWidth() const override { return 600; }
    TRGReportCurrency OccurrenceCurrency() const override { return rgrcNone; }
    bool DrawsWithoutFill() const override { return false; }

private:
    TRGReport *m_report;
    Steps &m_steps;
};

class FakePreviewForm : public TRGPreviewForm
{
public:
    explicit FakePreviewForm(Steps &steps) : m_steps(steps) {}
    // Answered from a public flag so that a case can pose as some other preview form, one whose
    // buttons the report is expected to leave alone.
    bool IsStandardPreview() const override { return standard; }
    void HideZoomButtons() override { m_steps.list << QStringLiteral("HideZoomButtons"); }
    void HidePDFButtons() override { m_steps.list << QStringLiteral("HidePDFButtons"); }
    void SetCaption(const QString &caption) override { m_steps.list << QStringLiteral("Caption %1").arg(caption); }
    void Show() override { m_steps.list << QStringLiteral("Show"); }
    void ShowModal() override { m_steps.list << QStringLiteral("ShowModal"); }

    bool standard = true;

private:
    Steps &m_steps;
};

class FakePreview : public TRGPreview
{
public:
    explicit FakePreview(Steps &steps) : form(steps), m_steps(steps) {}
    TRGPreviewForm *Form() override { return &form; }
    // A null print adds an empty string rather than nothing, so an unexpected unlinking during a
    // generation still breaks the comparison of the lists.
    void LinkPrint(IRGPrint *print) override { m_steps.list << (print ? QStringLiteral("LinkPrint") : QString()); }
    bool LastPage() override
    {
        m_steps.list << QStringLiteral("LastPage");
        return true;
    }
    void ConnectFieldHelp() override { m_steps.list << QStringLiteral("ConnectFieldHelp"); }

    FakePreviewForm form;

private:
    Steps &m_steps;
};

class FakeRun : public IRGRun
{
public:
    TRGGraphicStyleList *GraphicStyles() override { return nullptr; }
    QString LastXMLContext() const override { return QString(); }
    void SetLastXMLContext(const QString &) override {}
};

struct Generation
{
    // One printer is installed by default so that the printer check passes; a test passes an empty
    // list to make that check fail.
    Generation(const QStringList &printers = {QStringLiteral("PDF")}) : printer({}, printers), preview(steps)
    {
        // The factory captures this object by address, so a Generation must stay where it was
        // built for as long as the factory is installed.
        rgSetPrintFactory([this](TRGReport *report, bool editMode, const TRGGenerateParams &) {
            // The failure hook runs before the step is recorded, so a creation that fails leaves
            // no CreatePrint in the list.
            if (steps.failOnCreate)
                steps.failOnCreate();
            steps.list << QStringLiteral("CreatePrint edit=%1").arg(editMode ? 1 : 0);
            return std::make_unique<FakePrint>(report, steps);
        });
        // Generation needs a run; a test that wants the refusal takes this one away again.
        f.report->SetRun(&run, 1);
        f.report->OnBeforeGenerate = [this] { steps.list << QStringLiteral("OnBeforeGenerate"); };
    }
    // The factory is installed through a free function and outlives this object unless it is
    // cleared; a later call would then reach destroyed members.
    ~Generation() { rgSetPrintFactory(nullptr); }

    // Declared first because the preview, its form and the prints keep references to it: members
    // are built in this order and destroyed in reverse, so the list outlasts all its users.
    Steps steps;
    FakeRGPrinterScope printer;
    rgtest::RecordedMessages messages;
    FakePreview preview;
    FakeRun run;
    ReportForm f;
};

TEST(TRGReportGenerate, WithoutARunItRaisesAndCreatesNothing)
{
    Generation g;
    // Takes back the run that the fixture attached. The empty step list afterwards shows that the
    // refusal comes before the factory is called and before the preview is touched.
    g.f.report->SetRun(nullptr, 0);
    EXPECT_EQ(raisedMessage<ERGReportError>([&] { g.f.report->GenerateForPreview(&g.preview, false, {}); }),
              QStringLiteral("Génération directe depuis un TRGReport inhibée, il faut générer avec un TRGRun"));
    EXPECT_TRUE(g.steps.list.isEmpty());
    EXPECT_EQ(g.f.report->Print(), nullptr);
}

// Only the PDF switch differs from default parameters, so a changed step list in the cases using
// it comes from that switch.
TRGGenerateParams generateParamsWithoutPdf()
{
    TRGGenerateParams params;
    params.PDFParams.Enabled = false;
    return params;
}

// The lists fix more than the set of calls: buttons are hidden before the print is created, the
// print is linked before OnBeforeGenerate runs, and the caption follows StartPreview. The caption
// is the title when one is set, as with Tarifs, and otherwise the component name RGReport1.
TEST(TRGReportGenerate, StepsInOrder)
{
    const struct
    {
        const char *what;
        std::function<void(Generation &)> setUp;
        bool edit;
        // Chooses between ShowModal and Show at the end; in the first-pass case neither is
        // expected, although modal is true.
        bool modal;
        TRGGenerateParams params;
        // The complete expected sequence, not a selection: an extra, missing or swapped call fails
        // the case.
        QStringList steps;
    } cases[] = {
        {"a preview, modal", [](Generation &g) { g.f.report->SetTitle(QStringLiteral("Tarifs")); }, false, true, {},
         {"CreatePrint edit=0", "LinkPrint", "OnBeforeGenerate", "FirstPageNumber 1", "StartPreview",
          "Caption Tarifs", "ShowModal"}},
        {"edit mode trims the standard preview",
         [](Generation &g) { g.f.report->SetPageNumber(4); }, true, false, {},
         {"HideZoomButtons", "HidePDFButtons", "CreatePrint edit=1", "LinkPrint", "OnBeforeGenerate",
          "FirstPageNumber 4", "StartPreview", "Caption RGReport1", "Show"}},
        {"PDF not offered", [](Generation &) {}, false, false, generateParamsWithoutPdf(),
         {"HidePDFButtons", "CreatePrint edit=0", "LinkPrint", "OnBeforeGenerate", "FirstPageNumber 1",
          "StartPreview", "Caption RGReport1", "Show"}},
        {"another preview form keeps its buttons", [](Generation &g) { g.preview.form.standard = false; }, true,
         false, generateParamsWithoutPdf(),
         {"CreatePrint edit=1", "LinkPrint", "OnBeforeGenerate", "FirstPageNumber 1", "StartPreview",
          "Caption RGReport1", "Show"}},
        {"the first pass of two goes to the last page unseen",
         [](Generation &g) {
             // With pass 1 and the interface-generating object below, the sequence ends in
             // LastPage, and the preview form is not shown.
             g.steps.pass = 1;
             auto *generating = new TRGInterfaceGenerating(g.f.form.get());
             // The handler does nothing. This is the only case that assigns one, and the only one
             // that expects ConnectFieldHelp.
             generating->OnNotifyFieldHelp = [](const TRGInterfaceIteration &, const TRGInterfaceField &, const TRGData &, bool &) {};
             g.f.report->SetInterfaceGenerating(generating);
         },
         false, true, {},
         {"CreatePrint edit=0", "LinkPrint", "ConnectFieldHelp", "OnBeforeGenerate", "FirstPageNumber 1",
          "StartPreview", "Caption RGReport1", "LastPage"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so neither steps nor report settings carry over to the next
        // one.
        Generation g;
        c.setUp(g);
        if (c.edit)
            g.f.report->GenerateForEdit(&g.preview, c.modal, c.params);
        else
            g.f.report->GenerateForPreview(&g.preview, c.modal, c.params);
        EXPECT_EQ(g.steps.list, c.steps);
        EXPECT_TRUE(g.f.report->IsShownInPreview());
        // The print is still held by the report once the generation call has returned.
        ASSERT_NE(g.f.report->Print(), nullptr);
        EXPECT_TRUE(g.messages.messages.isEmpty());
    }
}

// Each part has its own block so that one Generation is destroyed, and its factory cleared, before
// the next one installs its own. Without the blocks, all three would share the one installed
// factory.
TEST(TRGReportGenerate, AMissingPrinterIsShownAndEndsTheGeneration)
{
    {
        SCOPED_TRACE("no printer installed");
        // The empty list replaces the default printer. The steps stay empty too, so this check
        // happens before the print factory is called.
        Generation g(QStringList{});
        g.f.report->SetTitle(QStringLiteral("Tarifs"));
        g.f.report->GenerateForPreview(&g.preview, true, {});
        EXPECT_EQ(g.messages.messages, QStringList{QStringLiteral("Aucune imprimante installée")});
        EXPECT_TRUE(g.steps.list.isEmpty());
    }
    {
        SCOPED_TRACE("no default printer");
        Generation g;
        // A printer is installed here, so the generation gets as far as the factory, and the
        // exception comes from the creation of the print.
        g.steps.failOnCreate = [] {
            throw ERGNoDefaultPrinterError(QStringLiteral("Aucune imprimante par défaut sélectionnée"));
        };
        g.f.report->GenerateForPreview(&g.preview, true, {});
        EXPECT_EQ(g.messages.messages, QStringList{QStringLiteral("Aucune imprimante par défaut sélectionnée")});
    }
    {
        SCOPED_TRACE("another failure goes through");
        Generation g;
        // Only printer errors become messages. This exception type has to reach the caller with
        // its text unchanged, and nothing may be shown to the user.
        g.steps.failOnCreate = [] { throw ERGFormNoOccurrence(QStringLiteral("aucune occurrence")); };
        EXPECT_EQ(raisedMessage<ERGFormNoOccurrence>([&] { g.f.report->GenerateForPreview(&g.preview, true, {}); }),
                  QStringLiteral("aucune occurrence"));
        EXPECT_TRUE(g.messages.messages.isEmpty());
    }
}

} // namespace
