// Printing from the preview: where pages land, paper or PDF, the printing
// dialog, the printer object put back after every job, and field help.
#include "reportg/engine/TRGPageInfo.h"
#include "reportg/engine/TRGRun.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/preview/RGFieldHelpOpener.h"
#include "reportg/preview/TRGPreviewPrintDlg.h"
#include "reportg/preview/TRGPreviewPrinting.h"
#include "reportg/preview/TRGPreviewToolBar.h"
#include "reportg/preview/TRGPrintDlg.h"
#include "support/PreviewFixture.h"

#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace previewtest;

namespace {

// --- placement ----------------------------------------------------------------

struct OffsetCase
{
    // Used as the suffix of the test name, so the rows need distinct names of letters and digits.
    const char *name;
    TRGPrintPlacement placement;
    // Offset in printer pixels from the origin of the printable area.
    QPoint expected;
};

// Builds a placement on a page 700 design pixels wide with a waste of 16 on the left and at the
// top. A margin of -1 means that none is set.
TRGPrintPlacement placed(int marginLeft, int marginTop, double scaleX, double scaleY, TAlignment alignment)
{
    TRGPrintPlacement p;
    p.MarginLeft = marginLeft;
    p.MarginTop = marginTop;
    p.LeftWaste = 16;
    p.TopWaste = 16;
    p.PageWidth = 700;
    p.ScaleX = scaleX;
    p.ScaleY = scaleY;
    p.Alignment = alignment;
    // Content up to 4000 printer pixels at 6.25 (600 dpi): 375 short of
    // the page's 4375.
    p.ContentRight = 4000;
    return p;
}

class PrintOffsets : public testing::TestWithParam<OffsetCase>
{
};

TEST_P(PrintOffsets, FollowTheMarginsTheResolutionAndTheAlignment)
{
    // RightWithMargins adds both parts: (96 - 16) * 6.25 = 500 for the margin plus 4375 - 4000 =
    // 375 for the alignment gives 875 across; down, 80 * 3.125 gives 250.
    EXPECT_EQ(rgPrintOffsets(GetParam().placement), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintOffsets,
    testing::Values(
        // Without margins the page starts at the printable area's origin.
        OffsetCase{"NoMargins", placed(-1, -1, 6.25, 6.25, taLeftJustify), QPoint(0, 0)},
        // A one-inch top margin: 80 design pixels past the waste, at each
        // printer's own vertical resolution, so the same physical place.
        OffsetCase{"TopMarginAt600", placed(-1, 96, 6.25, 6.25, taLeftJustify), QPoint(0, 500)},
        OffsetCase{"TopMarginAt600x300", placed(-1, 96, 6.25, 3.125, taLeftJustify), QPoint(0, 250)},
        OffsetCase{"LeftMarginAt600x300", placed(96, -1, 6.25, 3.125, taLeftJustify), QPoint(500, 0)},
        OffsetCase{"RightAligned", placed(-1, -1, 6.25, 6.25, taRightJustify), QPoint(375, 0)},
        // Half of the shift, integer division.
        OffsetCase{"Centred", placed(-1, -1, 6.25, 6.25, taCenter), QPoint(187, 0)},
        OffsetCase{"RightWithMargins", placed(96, 96, 6.25, 3.125, taRightJustify), QPoint(875, 250)}),
    [](const testing::TestParamInfo<OffsetCase> &info) { return std::string(info.param.name); });

// --- printing from a preview ------------------------------------------------------

class PreviewPrinting : public testing::Test
{
protected:
    // Leaves a started print with page 1 of 3 generated and shown, so a test can see whether a job
    // had to make the remaining pages.
    explicit PreviewPrinting(const PrinterInfo &info = VirtualPrinter::a4At600()) : report(3, info)
    {
        pdfName = folder.filePath(QStringLiteral("etat.pdf"));
        printer().OutputFileName = pdfName;
        report.print->Start(0);
        view.preview->LinkPrint(report.print.get());
        view.preview->NextPage();
        // The name is set only while the print starts and its first page is made. Cleared here, it
        // lets a test check that a job leaves the printer's name empty again.
        printer().OutputFileName.clear();
    }
    TRGPrinter &printer() { return report.printer.printer(); }
    // Returns a copy, so a list taken before a job does not grow with it.
    QStringList jobLog() { return *report.printer.backend().log; }

    QTemporaryDir folder;
    QString pdfName;
    ScriptedReportUi ui;
    PagedReport report;
    PreviewWindow view;
};

TEST_F(PreviewPrinting, ThePlainPrintButtonGoesToPaperWhileThePDFButtonsShow)
{
    printer().SetPDFMode(true);
    // PDF mode and a file name are both in force, so only the button's own choice can send the
    // page to paper.
    printer().OutputFileName = pdfName;
    TRGPreviewToolBar bar;
    bar.SetPreview(view.preview);
    bar.PrintPageSpeedButton->click();
    EXPECT_EQ(jobLog().count(QStringLiteral("page")), 1);
    EXPECT_FALSE(QFile::exists(pdfName));
    EXPECT_TRUE(printer().PDFMode()) << "put back after the job";
    EXPECT_EQ(printer().OutputFileName, pdfName);

    // The same button now gives the file, which shows that its choice depends on whether the PDF
    // button is hidden.
    bar.PrintPDFPageSpeedButton->hide();
    bar.PrintPageSpeedButton->click();
    EXPECT_TRUE(QFile::exists(pdfName)) << "with the PDF buttons hidden the run's PDF setting applies";
    printer().SetPDFMode(false);
}

TEST_F(PreviewPrinting, PDFOfThePageGoesToTheFileThePageNames)
{
    // The name comes from the page, as the printer's own name is empty; after the job, mode and
    // name on the printer are back to off and empty.
    report.print->GetCurrentPageInfo()->OutputFileName = pdfName;
    view.preview->PrintPDFPage();
    EXPECT_TRUE(QFile::exists(pdfName));
    EXPECT_FALSE(printer().PDFMode());
    EXPECT_TRUE(printer().OutputFileName.isEmpty());
    EXPECT_EQ(jobLog().count(QStringLiteral("page")), 0) << "print-too is off for the job";
}

TEST_F(PreviewPrinting, CancelInThePDFDialogChangesNothing)
{
    report.print->GetCurrentPageInfo()->OutputFileName = pdfName;
    printer().AskPDFFileName = true;
    printer().PrintToo = true;
    // An empty name from the scripted dialog stands for Cancel.
    ui.fileName.clear();
    view.preview->PrintPDFReport();
    // Asserted because first() below must not be called on an empty list.
    ASSERT_EQ(ui.dialogs.size(), 1);
    EXPECT_EQ(ui.dialogs.first().DefaultExtension, QStringLiteral("pdf"));
    EXPECT_EQ(ui.dialogs.first().Filter, QStringLiteral("Format PDF (*.pdf)|*.pdf"));
    EXPECT_EQ(ui.offered.first(), pdfName);
    EXPECT_FALSE(QFile::exists(pdfName));
    EXPECT_TRUE(jobLog().isEmpty());
    EXPECT_EQ(report.print->GetCurrentPageInfo()->OutputFileName, pdfName);
    EXPECT_TRUE(printer().PrintToo);
    EXPECT_FALSE(printer().PDFMode());
    // The name is asked for before any page is generated, so a cancelled job leaves the page count
    // at 1.
    EXPECT_EQ(view.preview->PageInfos()->Count(), 1) << "nothing generated either";
}

TEST_F(PreviewPrinting, TheChosenPDFNameHoldsEveryPage)
{
    TRGRun run(nullptr);
    report.builder.report().SetRun(&run, 0);
    report.print->GetCurrentPageInfo()->OutputFileName = pdfName;
    printer().AskPDFFileName = true;
    // Differs from the name the page holds, so the file found below can only come from the
    // dialog's answer.
    ui.fileName = folder.filePath(QStringLiteral("choisi.pdf"));
    view.preview->PrintPDFReport();
    EXPECT_TRUE(QFile::exists(ui.fileName));
    EXPECT_EQ(run.PDFFileName, ui.fileName);
    EXPECT_EQ(view.preview->PageInfos()->Count(), 3) << "the remaining pages were generated first";
    EXPECT_EQ(view.preview->AbsolutePage(), 1) << "and the page shown came back";
    report.builder.report().SetRun(nullptr, 0);
}

TEST_F(PreviewPrinting, AWriteErrorIsShownAndSwallowed)
{
    // The folder named absent is never created, so the file cannot be opened for writing.
    report.print->GetCurrentPageInfo()->OutputFileName = folder.filePath(QStringLiteral("absent/etat.pdf"));
    view.preview->PrintPDFPage();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages.first().startsWith(QStringLiteral("Impossible d'écrire dans le fichier")))
        << ui.messages.first().toStdString();
    // The failed job still has to end: the printer is no longer printing, and its PDF mode and
    // file name are as before.
    EXPECT_FALSE(printer().Printing());
    EXPECT_FALSE(printer().PDFMode());
    EXPECT_TRUE(printer().OutputFileName.isEmpty());
}

TEST_F(PreviewPrinting, PrintAllPrintsEveryPageInOneJob)
{
    view.preview->PrintReport(false);
    EXPECT_EQ(jobLog().count(QStringLiteral("page")), 3);
    // One begin entry and a final end around three page entries show a single job. filter() keeps
    // the entries that contain the word, so begin may carry more text.
    EXPECT_EQ(jobLog().filter(QStringLiteral("begin")).size(), 1);
    EXPECT_EQ(jobLog().last(), QStringLiteral("end"));
    EXPECT_FALSE(view.preview->Printing());
}

TEST_F(PreviewPrinting, EnterStopsThePrintingDialogAndAbortsTheJob)
{
    // All pages are made first, so the dialog has three to print and the stop after one is the
    // key's doing.
    view.preview->LastPage();
    TRGPreviewPrintDlg dialog;
    dialog.Preview = view.preview;
    dialog.FormatText = QStringLiteral("page %d");
    dialog.OnPagePrinted = [&dialog](int) {
        // Posted from inside the callback, so it is handled after page 1 is finished and before
        // page 2 is printed.
        QCoreApplication::postEvent(&dialog, new QKeyEvent(QEvent::KeyPress, Qt::Key_Enter, Qt::NoModifier));
    };
    dialog.Run();
    EXPECT_TRUE(dialog.Cancelled);
    EXPECT_EQ(dialog.LabelText(), QStringLiteral("page 1"));
    EXPECT_EQ(jobLog().count(QStringLiteral("page")), 1);
    // A cancelled job ends with abort in place of end, and the printer is free again.
    EXPECT_EQ(jobLog().last(), QStringLiteral("abort"));
    EXPECT_FALSE(printer().Printing());
}

TEST_F(PreviewPrinting, EachPageSetupIsAppliedBeforeItsPageAndATurnBetweenPages)
{
    view.preview->LastPage();
    TRGPageInfos &pages = *view.preview->PageInfos();
    // A copy of the first page's setup with only the orientation changed, so orientation is the
    // one thing that can differ between the pages.
    PageSetup landscape = pages.Items(0)->DeviceMode().value();
    landscape.Orientation = 2;
    pages.Items(1)->SetUseCurrentSettings(0, landscape);
    pages.Items(2)->SetUseCurrentSettings(0, landscape);
    // Page 1 has none: the setup in force stays.
    pages.Items(0)->SetUseCurrentSettings(1, PageSetup());
    TRGPreviewPrintDlg dialog;
    dialog.Preview = view.preview;
    QList<int> orientations;
    // Read from the printer after each page, so it shows the setup the page was really printed
    // with.
    dialog.OnPagePrinted = [&](int) { orientations << printer().DeviceMode()->Orientation; };
    dialog.Run();
    // Page 1 keeps the portrait setup in force, page 2 turns to landscape, and page 3 has the same
    // setup as page 2.
    EXPECT_EQ(orientations, QList<int>({1, 2, 2}));
    EXPECT_EQ(jobLog().count(QStringLiteral("page")), 3);
}

TEST_F(PreviewPrinting, RightAlignedPrintAllPlacesEachPageByItsOwnContent)
{
    view.preview->LastPage();
    TRGPageInfos &pages = *view.preview->PageInfos();
    for (int i = 0; i < pages.Count(); ++i)
        pages.Items(i)->Alignment = taRightJustify;
    // Shows the last page, so a shift wrongly taken from the page on show would come out the same
    // for all three.
    view.preview->GotoPage(3);
    // The marks widen page by page: each page's shift is its own.
    QList<int> shifts;
    for (int i = 0; i < pages.Count(); ++i)
        shifts << rgPrintOffsets(TRGPreviewPrinting::placementOf(*view.preview, *pages.Items(i))).x();
    const double scale = report.print->Geometry().ScaleX;
    QList<int> expected;
    // The expected shift is the free width to the right of the content in printer pixels: a 700
    // wide page at 6.25 with content up to 4000 would give 375.
    for (int i = 0; i < pages.Count(); ++i)
        expected << int(std::nearbyint(pages.Items(i)->PageWidth * scale - pages.Items(i)->ContentRight));
    EXPECT_EQ(shifts, expected);
    // Guards the test itself: with equal shifts the comparison above could not tell one page's
    // content from another's.
    EXPECT_NE(shifts.first(), shifts.last());
}

TEST_F(PreviewPrinting, BadInputPrintsNothingAndLeavesThePrinterAsItWas)
{
    // No print.
    PreviewWindow empty;
    // Without a linked print, all three commands return without an exception and no job is begun.
    empty.preview->PrintReport(false);
    empty.preview->PrintPage(false);
    empty.preview->PrintPDFReport();
    EXPECT_TRUE(jobLog().isEmpty());

    // A job that cannot start.
    report.printer.backend().failStart = true;
    printer().OutputFileName = QStringLiteral("garde");
    // Unlike a write error, a failed start reaches the caller as an exception, and the printer and
    // the preview must be restored on that way out too.
    EXPECT_ANY_THROW(view.preview->PrintReport(false));
    EXPECT_FALSE(printer().Printing());
    EXPECT_EQ(printer().OutputFileName, QStringLiteral("garde"));
    EXPECT_FALSE(view.preview->Printing());
    EXPECT_EQ(jobLog().count(QStringLiteral("page")), 0);
}

TEST_F(PreviewPrinting, ATargetReportStopsTheGeneration)
{
    TRGRun run(nullptr);
    report.builder.report().SetRun(&run, 0);
    // Makes the report complete beforehand, so the target is met before the dialog's first step.
    view.preview->LastPage();
    TRGPrintDlg dialog;
    dialog.Preview = view.preview;
    dialog.TargetReport = 0;
    int steps = 0;
    // Counts the steps and answers true, so this check could not be what ends the loop.
    dialog.ContinueCheck = [&] {
        ++steps;
        return true;
    };
    dialog.Run();
    EXPECT_EQ(steps, 0) << "the run has reached the report and the report is complete";
    report.builder.report().SetRun(nullptr, 0);
}

// --- field help -------------------------------------------------------------------

struct HelpCase
{
    const char *name;
    // Relative to a folder holding aide.pdf and outil.exe.
    QString target;
    // Whether the target must be accepted; it fixes both the answer and the number of calls to the
    // opener.
    bool opened;
};

class FieldHelpTargets : public testing::TestWithParam<HelpCase>
{
};

TEST_P(FieldHelpTargets, OnlyWebPagesAndExistingDocumentsOpen)
{
    QTemporaryDir folder;
    // Both files really exist, so outil.exe is refused for what it is and not for being absent.
    for (const char *name : {"aide.pdf", "outil.exe"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QList<QUrl> opened;
    // The recorder takes the place of the global opener and refers to a local list, so the
    // previous one is put back at the end.
    const TRGHelpOpener previous = rgSetFieldHelpOpener([&](const QUrl &url) {
        opened << url;
        return true;
    });
    QString target = GetParam().target;
    // The temporary folder is known only when the test runs, so the rows carry a placeholder that
    // is filled in here.
    target.replace(QStringLiteral("{dir}"), folder.path());
    // Answer and effect are checked together: an accepted target opens exactly once, a refused one
    // not at all.
    EXPECT_EQ(rgOpenFieldHelpTarget(target), GetParam().opened);
    EXPECT_EQ(opened.size(), GetParam().opened ? 1 : 0);
    rgSetFieldHelpOpener(previous);
}

// The rows come in pairs that differ in one point: an existing and a missing PDF, a PDF and a
// program in the same folder, and the same PDF as a plain path and as a file URL, where only the
// path is accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldHelpTargets,
    testing::Values(HelpCase{"Https", QStringLiteral("https://aide.example.org/champ"), true},
                    HelpCase{"Http", QStringLiteral("http://aide.example.org/champ.html"), true},
                    HelpCase{"ExistingPdf", QStringLiteral("{dir}/aide.pdf"), true},
                    HelpCase{"Program", QStringLiteral("/bin/sh"), false},
                    HelpCase{"MissingPdf", QStringLiteral("{dir}/absent.pdf"), false},
                    HelpCase{"Exe", QStringLiteral("{dir}/outil.exe"), false},
                    HelpCase{"Ftp", QStringLiteral("ftp://aide.example.org/aide.pdf"), false},
                    HelpCase{"FileUrl", QStringLiteral("file://{dir}/aide.pdf"), false},
                    HelpCase{"Empty", QString(), false}),
    [](const testing::TestParamInfo<HelpCase> &info) { return std::string(info.param.name); });

} // namespace
