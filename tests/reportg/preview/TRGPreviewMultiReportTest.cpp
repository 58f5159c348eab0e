// A multi-report run in the preview: the next report is loaded when the
// current one is exhausted, a report without pages is skipped, and a
// switch that yields no page puts the previous report back.
#include "platform/controls/THeadlessForm.h"
#include "platform/rtl/TMemoryStream.h"
#include "reportg/engine/RGRunClasses.h"
#include "reportg/engine/TRGPageInfo.h"
#include "reportg/engine/TRGRun.h"
#include "reportg/model/core/TRGStructure.h"
#include "support/ComponentStreamBytes.h"
#include "support/PreviewFixture.h"
#include "support/RunReportBody.h"

#include <gtest/gtest.h>

using namespace previewtest;

namespace {

// Runs several scripted reports one after the other through a preview and checks the page number,
// the report number and the current print after each move. MultiReportRun ties a run to its
// callbacks: one tells whether another report follows, and a layout factory turns the page count
// of the current report into layout steps. The tests then move the preview, and those moves make
// the run load its reports. The factories are global, so two MultiReportRun objects must not be
// alive together.
const char *multiReportForm = "object Etat: TForm\n"
                              "  object RGReport1: TRGReport\n"
                              "    Title = 'Etat'\n"
                              "  end\n"
                              "end\n";

// A run whose report n lays out pages[n] pages (0: a report without
// occurrence); each loaded report gets a body structure.
class MultiReportRun
{
public:
    explicit MultiReportRun(const QList<int> &pagesPerReport) : pages(pagesPerReport)
    {
        RegisterRunClasses();
        rgInstallPrintFactory();
        const QByteArray text = testsupport::fromText(QString::fromLatin1(multiReportForm));
        stream.WriteBuffer(text.constData(), text.size());
        run.ReportStream = &stream;
        run.SetMultiReport(true);
        run.OnNeedFieldData = [](TRGInterfaceGenerating *, IRGPrint *, const TRGInterfaceIteration &,
                                 const TRGInterfaceField &, TRGData &, QString &, TRGIGAFieldParams &) {};
        // With pages {2, 0, 1}, reports 0 and 1 answer true (1 < 3, 2 < 3) and report 2 answers
        // false (3 < 3), which ends the run.
        run.OnNextReport = [this](TRGRun *sender, TRGGenerateParams &, QString &) {
            return sender->ReportNumber() + 1 < pages.size();
        };
        run.OnReportLoaded = addRunBody;
        rgSetLayoutControlsFactory([this] {
            auto layout = std::make_unique<enginetest::ScriptedLayout>();
            // Read when a layout is made, so the count is that of the report current at that
            // moment; QList::value gives 0 for a number outside the list.
            const int count = pages.value(run.ReportNumber());
            QList<enginetest::LayoutStep> steps;
            if (count == 0)
                steps << enginetest::LayoutStep{0, 0, true, {}};
            // The third value is true on the last page: a count of 2 gives a false step, then a
            // true one.
            for (int page = 1; page <= count; ++page)
                steps << enginetest::LayoutStep{1, 0, page == count, {}};
            layout->steps[QStringLiteral("B")] = steps;
            return layout;
        });
    }
    ~MultiReportRun()
    {
        // The layout factory captures this object, so it has to be removed before the members go.
        rgSetLayoutControlsFactory(nullptr);
        rgSetPrintFactory(nullptr);
    }

    QList<int> pages;
    enginetest::EnginePrinter printer;
    TMemoryStream stream;
    // Declared after the stream it points to, so it is destroyed first.
    TRGRun run{nullptr};
};

// The report number of each page of the run's list.
QList<int> reportNumbers(TRGRun &run)
{
    QList<int> numbers;
    for (int i = 0; i < run.PageInfos().Count(); ++i)
        numbers << run.PageInfos().Items(i)->ReportNumber;
    return numbers;
}

TEST(PreviewMultiReport, AnEmptyReportIsSkippedForwards)
{
    MultiReportRun multi({2, 0, 1});
    PreviewWindow view;
    TRGPreviewScrollBox &preview = *view.preview;
    multi.run.Generate(&preview, false, TRGGenerateParams());
    EXPECT_NE(preview.NextPage(), 0);
    EXPECT_NE(preview.NextPage(), 0);
    EXPECT_EQ(preview.AbsolutePage(), 2);
    // The second report has no page, so this one call passes from report 0 over report 1 to the
    // first page of report 2.
    EXPECT_NE(preview.NextPage(), 0) << "report 1 yields nothing: report 2 follows";
    EXPECT_EQ(preview.AbsolutePage(), 3);
    EXPECT_EQ(multi.run.ReportNumber(), 2);
    EXPECT_EQ(reportNumbers(multi.run), QList<int>({0, 0, 2}));
    // Report 2 has one page and OnNextReport refuses a further report, so the preview stays on
    // page 3.
    EXPECT_EQ(preview.NextPage(), 0);
    EXPECT_TRUE(preview.GenerationEnded());
    EXPECT_EQ(preview.AbsolutePage(), 3);
    EXPECT_TRUE(preview.PreviousPage());
    EXPECT_TRUE(preview.PreviousPage());
    EXPECT_EQ(preview.AbsolutePage(), 1) << "pages of earlier reports stay in the run's list";
}

TEST(PreviewMultiReport, ASwitchThatYieldsNoPagePutsThePreviousReportBack)
{
    MultiReportRun multi({1, 0});
    PreviewWindow view;
    TRGPreviewScrollBox &preview = *view.preview;
    multi.run.Generate(&preview, false, TRGGenerateParams());
    EXPECT_NE(preview.NextPage(), 0);
    // Form and print are kept as pointers to prove that the same objects come back, not equal ones
    // loaded anew.
    THeadlessForm *first = multi.run.Form();
    TRGPrint *print = preview.CurrentPrint();
    EXPECT_EQ(preview.NextPage(), 0);
    EXPECT_EQ(multi.run.Form(), first);
    EXPECT_EQ(preview.CurrentPrint(), print);
    EXPECT_EQ(preview.AbsolutePage(), 1);
    EXPECT_NE(print->GetCurrentPageInfo(), nullptr);
    EXPECT_TRUE(preview.GenerationEnded());
}

} // namespace

namespace {

TEST(PreviewMultiReport, AnEmptyReportIsSkippedBackwardsInAnInputGrid)
{
    MultiReportRun multi({1, 0, 1});
    int previousAsked = 0;
    // Going back from report 2 asks twice, at 2 and at 1, and both answers are true; report 0
    // would answer false.
    multi.run.OnPreviousEditReport = [&](TRGRun *sender, TRGGenerateParams &, QString &) {
        ++previousAsked;
        return sender->ReportNumber() > 0;
    };
    PreviewWindow view;
    TRGPreviewScrollBox &preview = *view.preview;
    const TRGGenerateParams params;
    TRGReport *report = multi.run.LoadReport(params);
    report->GenerateForEdit(&preview, false, params);
    ASSERT_NE(preview.NextPage(), 0);
    EXPECT_NE(preview.NextPage(), 0) << "forwards over the empty report";
    EXPECT_EQ(multi.run.ReportNumber(), 2);
    EXPECT_EQ(preview.AbsolutePage(), 1) << "every report starts at page 1 in an input grid";

    EXPECT_TRUE(preview.PreviousPage()) << "backwards over the empty report";
    EXPECT_EQ(previousAsked, 2);
    EXPECT_EQ(multi.run.ReportNumber(), 0);
    // Stops the test here if no print is current, since the next line dereferences it.
    ASSERT_NE(preview.CurrentPrint(), nullptr);
    EXPECT_EQ(preview.CurrentPrint()->Report()->ReportNumber(), 0);
}

} // namespace
