// A generation from start to end: no occurrence on the first page, custom
// pages, a false report condition, a failure on page 3, going back to
// generated pages, page titles, page images and bad input.
#include "support/EngineFixture.h"

#include "fixtures/reportg/TableHost.h"
#include "platform/print/PagePlayer.h"
#include "platform/print/PageRecord.h"
#include "platform/rtl/MulDiv.h"
#include "reportg/model/base/IRGReportUserInterface.h"
#include "reportg/model/base/RGExceptions.h"
#include "platform/graphics/TextMeasurer.h"
#include "reportg/model/expr/TRGAlphaNumericParser.h"
#include "reportg/model/export/TRGExport.h"
#include "reportg/model/export/TRGExportRecordingGenerator.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "reportg/model/expr/TRGParser.h"
#include "support/ScriptedReportUi.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace enginetest;

namespace {

// Keeps the messages the engine shows.
using MessageLog = testsupport::ScriptedReportUi;

// A report with a page header and a body, generated over a scripted
// layout.
struct Generation
{
    // The arguments go to the EnginePrinter and stand for program options, such as the one that
    // asks for page images.
    explicit Generation(const PrinterInfo &info = VirtualPrinter::a4At600(), const QStringList &arguments = {})
        : printer(info, arguments)
    {
        builder.addStructure(TRGReport::HighPageIndex, QStringLiteral("HP"), 50);
        builder.addStructure(TRGReport::BodyIndex, QStringLiteral("B"), 300);
    }
    // Tests set up the report before this call and script the layout after it, before generating
    // pages.
    TRGPrint &make(TRGGenerateParams params = TRGGenerateParams())
    {
        print = std::make_unique<TRGPrint>(&builder.report(), params);
        auto scripted = std::make_unique<ScriptedLayout>();
        // The print takes ownership of the layout below. The plain pointer kept here serves to set
        // steps and read the log, and is valid as long as that print lives.
        layout = scripted.get();
        print->SetLayoutControls(std::move(scripted));
        return *print;
    }
    // Pages until the engine says there are no more (10 at most).
    int generateAll()
    {
        // A result of -1, for a page that existed already, keeps the loop going; 0 ends it. What
        // is returned is the length of the page list and not the number of calls, so a direct
        // print gives 1 however many pages it sent.
        int pages = 0;
        while (print->GeneratePage() != 0 && ++pages < 10) {
        }
        return print->GetPageInfos()->Count();
    }

    // Members are destroyed from the last to the first, so the print goes before the report and
    // the printer it works with.
    EnginePrinter printer;
    rgfixtures::ReportBuilder builder;
    std::unique_ptr<TRGPrint> print;
    ScriptedLayout *layout = nullptr;
};

TEST(Generation, AFirstPageWithoutOccurrenceIsNotGenerated)
{
    Generation g;
    auto *host = new rgfixtures::TableHost(g.builder.report());
    QList<int> reasons;
    host->OnFormNotGenerated = [&](TRGInterfaceGenerating *, IRGPrint *, TRGIGAWhyFormNotGenerated why) {
        reasons << int(why);
    };
    g.builder.report().SetGenerateIfNoOccurrence(false);
    TRGPrint &print = g.make();
    print.Start(0);
    try {
        // No scripted step clears NoOccurrenceYet, so at the end of page 1 the engine still counts
        // no occurrence and refuses the form.
        print.GeneratePage();
        FAIL() << "no exception";
    } catch (const ERGFormNoOccurrence &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Aucune occurrence d'itération n'a été généré, la forme n'est pas générée."));
    }
    // The page that was begun must be taken back: the list is empty again and no current page
    // points at it.
    EXPECT_EQ(print.GetPageInfos()->Count(), 0);
    EXPECT_EQ(print.GetCurrentPageInfo(), nullptr);
    EXPECT_EQ(reasons, QList<int>{rgCFNGNoOccurrence});
    EXPECT_FALSE(print.Aborted) << "no occurrence is no failure";
}

TEST(Generation, AFirstPageWithoutOccurrenceIsKeptWhenAsked)
{
    Generation g;
    g.builder.report().SetGenerateIfNoOccurrence(true);
    TRGPrint &print = g.make();
    print.Start(0);
    EXPECT_EQ(print.GeneratePage(), 1);
    // The next call finds nothing more to make, so the page without occurrences stays the only
    // one.
    EXPECT_EQ(g.generateAll(), 1);
}

TEST(Generation, AnOccurrenceOnTheFirstPageKeepsIt)
{
    Generation g;
    g.builder.report().SetGenerateIfNoOccurrence(false);
    TRGPrint &print = g.make();
    // The fourth value of a step runs while the body is laid out. Clearing the flag there stands
    // in for an iteration that printed an occurrence.
    g.layout->steps[QStringLiteral("B")] = {{1, 0, true, [](TRGPrint &p) { p.NoOccurrenceYet = false; }}};
    print.Start(0);
    EXPECT_EQ(print.GeneratePage(), 1);
}

TEST(Generation, CustomPagesFollowTheLastStructurePage)
{
    Generation g;
    // Two yes answers add two pages after the single structure page, which makes three. The no is
    // the third question and ends the generation.
    QList<bool> answers{true, true, false};
    int asked = 0;
    g.builder.report().OnAddCustomPage = [&](TRGReport *report) {
        // The host adds its pages once the report is complete.
        if (!report->GetReportGenerated())
            return false;
        // Counted after the test above, so questions put before the report was complete neither
        // count nor use up an answer.
        ++asked;
        return answers.isEmpty() ? false : answers.takeFirst();
    };
    TRGPrint &print = g.make();
    print.Start(0);
    EXPECT_EQ(g.generateAll(), 3);
    EXPECT_EQ(pagesOf(g.layout->log), QStringList{QStringLiteral("HP B")}) << "nothing is laid out on custom pages";
    EXPECT_EQ(asked, 3);
    // Once the host has said no the generation is over, and this call must return 0 without asking
    // it again.
    EXPECT_EQ(print.GeneratePage(), 0);
    EXPECT_EQ(asked, 3) << "not asked again";
}

TEST(Generation, AFalseReportConditionStopsWithItsMessage)
{
    // It is not handed to anything: building it is enough for it to receive the engine's messages.
    // It comes before the Generation, so it is there for the whole run.
    MessageLog ui;
    Generation g;
    auto *host = new rgfixtures::TableHost(g.builder.report());
    QList<int> reasons;
    host->OnFormNotGenerated = [&](TRGInterfaceGenerating *, IRGPrint *, TRGIGAWhyFormNotGenerated why) {
        reasons << int(why);
    };
    g.builder.report().Condition()->SetExpression(QStringLiteral("1 > 2"));
    TRGPrint &print = g.make();
    const QString text = QStringLiteral("La condition de génération de la forme ne permet pas sa génération.");
    try {
        // The condition is tested in Start, before any page is begun.
        print.Start(0);
        FAIL() << "no exception";
    } catch (const ERGFormGenerationCondition &e) {
        EXPECT_EQ(e.Message(), text);
    }
    // The refusal is reported three ways: by the exception, by a message with the same text, and
    // by a reason code to the host.
    EXPECT_EQ(ui.messages, QStringList{text});
    EXPECT_EQ(reasons, QList<int>{rgCFNGCondition});
}

TEST(Generation, IgnoredConditionsLetTheReportThrough)
{
    Generation g;
    g.builder.report().Condition()->SetExpression(QStringLiteral("1 > 2"));
    TRGGenerateParams params;
    params.IgnoreConditions = true;
    TRGPrint &print = g.make(params);
    EXPECT_NO_THROW(print.Start(0));
    EXPECT_EQ(g.generateAll(), 1);
}

TEST(Generation, AFailureOnPageThreeKeepsTheFirstTwoPages)
{
    Generation g;
    TRGPrint &print = g.make();
    // The body throws on its third layout, when page 3 is already under way, so the engine has a
    // half-made page to discard.
    g.layout->steps[QStringLiteral("B")] = {
        {1, 0, false}, {1, 0, false}, {1, 0, false, [](TRGPrint &) { throw Exception(QStringLiteral("panne")); }}};
    print.Start(0);
    EXPECT_EQ(print.GeneratePage(), 1);
    EXPECT_EQ(print.GeneratePage(), 1);
    EXPECT_THROW(print.GeneratePage(), Exception);
    EXPECT_TRUE(print.Aborted);
    // Page 3 is removed from the list and page 2, at index 1, becomes the current page again.
    EXPECT_EQ(print.GetPageInfos()->Count(), 2);
    EXPECT_EQ(print.GetCurrentPageInfo(), print.GetPageInfos()->Items(1));
    // The exception comes out once. Later calls return 0, so a caller looping until 0 stops
    // normally.
    EXPECT_EQ(print.GeneratePage(), 0) << "the generation stops";
    EXPECT_TRUE(print.IsGenerationDone());
}

TEST(Generation, PageTitlesAreCountedOn)
{
    Generation g;
    g.builder.report().SetFirstPageTitle(QStringLiteral("Liste"));
    TRGPrint &print = g.make();
    g.layout->steps[QStringLiteral("B")] = {{1, 0, false}, {1, 0, false}, {1, 0, true}};
    print.Start(0);
    ASSERT_EQ(g.generateAll(), 3);
    QStringList titles;
    for (int i = 0; i < 3; ++i)
        titles << print.GetPageInfos()->Items(i)->PageTitle;
    // The first page has the bare title and the following ones add their own number to it.
    EXPECT_EQ(titles, (QStringList{"Liste", "Liste - 2", "Liste - 3"}));
}

// The page being laid out is not counted yet, yet "page()" on it must
// already give its own number, not the one before.
TEST(Generation, ThePageFunctionGivesThePageBeingLaidOut)
{
    Generation g;
    TRGPrint &print = g.make();
    TRGParser parser(nullptr);
    parser.SetExpression(QStringLiteral("page()"));
    QList<double> seen;
    // The expression is parsed once and evaluated anew with the running print. The result is read
    // from the root of the parser's tree and not from the value passed in.
    const auto readPage = [&](TRGPrint &p) {
        TRGData value;
        parser.Evaluate(&p, value);
        seen << double(parser.Tree()->Number);
    };
    // The header finishes on each page and so uses one step per page, while the body takes three
    // steps to finish. The reading therefore happens near the top of each page, before that page
    // is complete.
    g.layout->steps[QStringLiteral("HP")] = {{1, 0, true, readPage}, {1, 0, true, readPage}, {1, 0, true, readPage}};
    g.layout->steps[QStringLiteral("B")] = {{1, 0, false}, {1, 0, false}, {1, 0, true}};
    print.Start(0);
    ASSERT_EQ(g.generateAll(), 3);
    EXPECT_EQ(seen, (QList<double>{1, 2, 3}));
}

TEST(Generation, PagesRecordTheirNumbersAndGeometry)
{
    Generation g;
    TRGPrint &print = g.make();
    g.layout->steps[QStringLiteral("B")] = {{1, 0, false}, {1, 0, true}};
    print.Start(0);
    ASSERT_EQ(g.generateAll(), 2);
    const TRGPageInfo *second = print.GetPageInfos()->Items(1);
    EXPECT_EQ(second->PageNumber(), 2);
    EXPECT_EQ(second->PageNumberInReport, 2);
    // The geometry is in pixels at 96 per inch although the printer works at 600: a sheet of 297
    // mm gives 297 / 25.4 x 96 = 1122.5, rounded to 1123. The width of 762 is less than the 794 of
    // a whole A4 sheet.
    EXPECT_EQ(second->PageWidth, 762);
    EXPECT_EQ(second->TotalPageHeight, 1123);
    ASSERT_TRUE(second->HasMetafile());
    // GetMetafile may create the record and is therefore not const. HasMetafile is asserted first,
    // so the record read here is the one the generation made.
    EXPECT_EQ(const_cast<TRGPageInfo *>(second)->GetMetafile().header().DpiX, 600);
    // After two pages CurrentPage is the page shown last, counted from 1, while PageNumber already
    // holds the number the next page would take.
    EXPECT_EQ(print.CurrentPage, 2);
    EXPECT_EQ(print.PageNumber, 3);
}

TEST(GoingBack, APageBeyondTheRangeChangesNothing)
{
    Generation g;
    TRGPrint &print = g.make();
    g.layout->steps[QStringLiteral("B")] = {{1, 0, false}, {1, 0, true}};
    print.Start(0);
    ASSERT_EQ(g.generateAll(), 2);
    // Pages are counted from 1 here, so page 1 is item 0 of the list. The calls below go past the
    // end, to zero and below it, and each must leave the current page alone.
    print.GotoPage(1);
    EXPECT_EQ(print.CurrentPage, 1);
    print.GotoPage(3);
    print.GotoPage(0);
    print.GotoPage(-4);
    EXPECT_EQ(print.CurrentPage, 1);
    EXPECT_EQ(print.GetCurrentPageInfo(), print.GetPageInfos()->Items(0));
    // The next page was generated already: it is only made current.
    EXPECT_EQ(print.GeneratePage(), -1);
    // The result -1 stands for an existing page made current again, as against 1 for a new page
    // and 0 for none left.
    EXPECT_EQ(print.CurrentPage, 2);
}

TEST(GoingBack, ALandscapePageTakesItsSetupBack)
{
    Generation g;
    TRGPrint &print = g.make();
    g.layout->steps[QStringLiteral("B")] = {{1, 0, false}, {1, 0, true}};
    print.Start(0);
    ASSERT_EQ(print.GeneratePage(), 1);
    TRGPrinter &printer = g.printer.printer();
    // The orientation changes between the two pages, so the first keeps a portrait setup and the
    // second a landscape one. ApplyDeviceMode is what puts the edited setup to use.
    printer.EditDeviceMode()->Orientation = 2;
    printer.ApplyDeviceMode();
    ASSERT_EQ(print.GeneratePage(), 1);

    // Going to a page gives the printer back the setup kept with that page: orientation 1 is
    // portrait and 2 is landscape.
    print.GotoPage(1);
    EXPECT_EQ(printer.DeviceMode()->Orientation, 1);
    EXPECT_FALSE(printer.IsLandscape());
    print.GotoPage(2);
    EXPECT_TRUE(printer.IsLandscape());
    // The sizes are swapped, 7016 wide and 4961 high, so the printer's information was read again
    // for the restored setup and not just its orientation flag.
    EXPECT_EQ(printer.GetInfo().PhysicalSize, QSize(7016, 4961)) << "the printer is asked in landscape";
    EXPECT_TRUE(g.printer.backend().asked.last().isLandscape());
}

// A host naming the page images in a folder of the test.
class ImageHost : public rgfixtures::TableHost
{
public:
    ImageHost(TRGReport &report, QString name) : TableHost(report), m_name(std::move(name)) {}
    // The engine asks for a base name through the reference. It then puts its own suffix before
    // the extension: etat.png is written as etat_F01P001.png.
    void NeedImageFileName(IRGPrint *, QString &fileName) override { fileName = m_name; }

private:
    QString m_name;
};

TEST(PageImages, APrintedPageIsWrittenAsAnImage)
{
    QTemporaryDir dir;
    // At 96 dpi the printer's pixels match the units of the page geometry, so the image can be
    // compared directly with the page's width and height.
    Generation g(VirtualPrinter::a4(96, 96), {QStringLiteral("/R:WriteImage=") + dir.path()});
    new ImageHost(g.builder.report(), dir.filePath(QStringLiteral("etat.png")));
    TRGPrint &print = g.make();
    print.Start(1);
    EXPECT_EQ(print.GeneratePage(), 1);
    const QString image = dir.filePath(QStringLiteral("etat_F01P001.png"));
    ASSERT_TRUE(QFile::exists(image));
    EXPECT_EQ(QImage(image).size(), QSize(print.Geometry().TotalPageWidth, print.Geometry().TotalPageHeight));
}

TEST(PageImages, ABitmapThatCannotBeBuiltIsTriedSmallerThenRaised)
{
    QTemporaryDir dir;
    Generation g(VirtualPrinter::a4(96, 96), {QStringLiteral("/R:WriteImage=") + dir.path()});
    new ImageHost(g.builder.report(), dir.filePath(QStringLiteral("etat.png")));
    TRGPrint &print = g.make();
    QList<QSize> tried;
    int failures = 1;
    // Replaces the creation of the bitmap. The counter starts at 1, so the first request gets a
    // null image, the sign of failure, and the second a real one.
    print.PageOutput().ImageAllocator = [&](const QSize &size) {
        tried << size;
        return failures-- > 0 ? QImage() : QImage(size, QImage::Format_RGB32);
    };
    print.Start(1);
    EXPECT_EQ(print.GeneratePage(), 1);
    ASSERT_EQ(tried.size(), 2);
    // Each side shrinks to two thirds: a first try of 900 x 1200 would be followed by one of 600 x
    // 800. MulDiv rounds the same way as the engine's own computation has to.
    EXPECT_EQ(tried[1], QSize(MulDiv(tried[0].width(), 2, 3), MulDiv(tried[0].height(), 2, 3)));
    // The file keeps the reduced size; the page is not enlarged again to its full one.
    EXPECT_EQ(QImage(dir.filePath(QStringLiteral("etat_F01P001.png"))).size(), tried[1]);
}

TEST(PageImages, AFifthFailureIsRaisedAndStopsTheGeneration)
{
    QTemporaryDir dir;
    Generation g(VirtualPrinter::a4(96, 96), {QStringLiteral("/R:WriteImage=") + dir.path()});
    new ImageHost(g.builder.report(), dir.filePath(QStringLiteral("etat.png")));
    TRGPrint &print = g.make();
    int tried = 0;
    // Never returns a usable bitmap, so the engine must give up by itself.
    print.PageOutput().ImageAllocator = [&](const QSize &) {
        ++tried;
        return QImage();
    };
    print.Start(1);
    EXPECT_THROW(print.GeneratePage(), Exception);
    // The first try and four smaller ones, after which the failure comes out as an exception and
    // stops the generation.
    EXPECT_EQ(tried, 5);
    EXPECT_TRUE(print.Aborted);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("etat_F01P001.png"))));
}

TEST(PageImages, AStructureMayStartAnImageOfItsOwn)
{
    QTemporaryDir dir;
    Generation g(VirtualPrinter::a4(96, 96), {QStringLiteral("/R:WriteImage=") + dir.path()});
    auto *host = new ImageHost(g.builder.report(), dir.filePath(QStringLiteral("etat.png")));
    QStringList notified;
    host->OnNotifyStructureGenerated = [&](TRGInterfaceGenerating *, IRGPrint *, TRGCustomStructure *structure,
                                           int top, int bottom, QString &nextFile) {
        // Top and bottom are both included: the header is 50 high and runs from 17 to 66, the body
        // is 300 high and runs from 67 to 366.
        notified << QStringLiteral("%1 %2-%3").arg(structure->Name()).arg(top).arg(bottom);
        // Giving a name for the body asks for an image that starts at this structure. The header
        // leaves nextFile as it came.
        if (structure->Name() == QLatin1String("B"))
            nextFile = QStringLiteral("corps.png");
    };
    TRGPrint &print = g.make();
    print.Start(1);
    EXPECT_EQ(print.GeneratePage(), 1);
    // Printer pixels at 96 dpi from the sheet's top: the waste is 16.
    EXPECT_EQ(notified, (QStringList{"HP 17-66", "B 67-366"}));
    // The host gave a bare file name; the image is placed in the test's folder and gets the same
    // suffix as a page image.
    const QImage slice(dir.filePath(QStringLiteral("corps_F01P001.png")));
    // The image begins just below row 66, the header's last one, and runs to the foot of the
    // sheet. The host is told once the body is made, yet the body is in it from its first row.
    EXPECT_EQ(slice.height(), print.Geometry().TotalPageHeight - 66);
    // The body's image takes the place of the page's, so no file is written under the host's
    // general name.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("etat_F01P001.png"))));
}

TEST(RunModes, ADirectPrintSendsEachPageToThePrinter)
{
    Generation g;
    g.builder.report().SetTitle(QStringLiteral("Ventes"));
    TRGPrint &print = g.make();
    g.layout->steps[QStringLiteral("B")] = {{1, 0, false}, {1, 0, true}};
    print.Start(1);
    EXPECT_EQ(g.generateAll(), 1) << "one page info serves every page";
    // The list keeps reusing one entry, so the number of pages sent to the printer has to come
    // from PageCount.
    EXPECT_EQ(print.PageCount, 2);
    const std::shared_ptr<QStringList> log = g.printer.backend().log;
    // The document is closed when the print is destroyed, so the final entry is missing from the
    // log until then. The log is held by a shared pointer and compared afterwards.
    g.print.reset();
    EXPECT_EQ(*log, (QStringList{"begin Ventes", "page", "endpage", "page", "endpage", "end"}));
}

TEST(RunModes, APDFMadeAfterThePrintKeepsItsFileNameWhenTheDocumentEnds)
{
    for (const bool printerMakesPDF : {false, true}) {
        SCOPED_TRACE(printerMakesPDF);
        QTemporaryDir folder;
        const QString pdfName = folder.filePath(QStringLiteral("ventes.pdf"));
        Generation g;
        TRGPrinter &device = g.printer.printer();
        // When true the printer itself produces the PDF; when false the PDF is made after
        // printing, from the printed output.
        device.SetPDFMode(printerMakesPDF);
        device.OutputFileName = pdfName;
        TRGGenerateParams params;
        params.PDFParams.Enabled = true;
        TRGPrint &print = g.make(params);
        print.Start(1);
        g.generateAll();
        g.print.reset();
        EXPECT_FALSE(device.Printing());
        // A printer that made the PDF has finished with the name and it is cleared. Otherwise the
        // name has to outlast the document, for the PDF that is made afterwards.
        EXPECT_EQ(device.OutputFileName, printerMakesPDF ? QString() : pdfName);
    }
}

TEST(RunModes, AnExportBeginsAndEndsWithTheEngine)
{
    Generation g;
    // The file name is an expression to evaluate, so a fixed name needs quotes of its own inside
    // the string.
    g.builder.report().Export()->FileName()->SetExpression(QStringLiteral("\"sortie.txt\""));
    TRGPrint &print = g.make();
    print.Start(2);
    EXPECT_EQ(g.generateAll(), 1);
    // The generator is reached through the report and not through the print, so its record of
    // calls can still be read once the print is gone.
    auto *recording = dynamic_cast<TRGExportRecordingGenerator *>(g.builder.report().Export()->Generator());
    ASSERT_NE(recording, nullptr);
    ASSERT_FALSE(recording->calls().isEmpty());
    EXPECT_TRUE(recording->calls().first().startsWith(QStringLiteral("BeginExport"))) << recording->calls().first().toStdString();
    // EndExport is written when the print is destroyed and not after the last page.
    g.print.reset();
    EXPECT_EQ(recording->calls().last(), QStringLiteral("EndExport"));
}

TEST(ReferenceMeasurer, MeasuresAtThePrintersResolution)
{
    Generation g;
    TRGPrint &print = g.make();
    // The measurer depends on the printer's resolution, which is taken up in Start; before that
    // there is none.
    EXPECT_EQ(print.ReferenceMeasurer(), nullptr);
    print.Start(0);
    ASSERT_NE(print.ReferenceMeasurer(), nullptr);
    EXPECT_EQ(print.ReferenceMeasurer()->pixelsPerInch(), 600);
    EXPECT_EQ(print.GetCurrencyFormat(), QString());
}

TEST(BadInput, APrinterWithoutResolutionIsRefusedAtStart)
{
    PrinterInfo broken = VirtualPrinter::a4At600();
    broken.DpiX = 0;
    broken.DpiY = 0;
    Generation g(broken);
    TRGPrint &print = g.make();
    try {
        // The print can be built on such a printer. Start is where a resolution of zero is
        // refused, before any page is begun.
        print.Start(0);
        FAIL() << "no exception";
    } catch (const ERGPrinter &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Imprimante sélectionnée incorrecte"));
    }
}

struct BackgroundCase
{
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char *name;
    // The cases give the length explicitly, because the bitmap header contains zero bytes that
    // would otherwise end the string early.
    QByteArray bytes;
};

class BadBackground : public testing::TestWithParam<BackgroundCase>
{
};

// A background that does not decode leaves the page without it.
TEST_P(BadBackground, ThePageComesWithoutIt)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("fond.img"));
    {
        // The block closes the file, so its bytes are on disk before the engine opens it.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(GetParam().bytes);
    }
    Generation g;
    g.builder.report().SetBackgroundImage(0, TRGIGABackGroundImage{file});
    TRGPrint &print = g.make();
    print.Start(0);
    ASSERT_EQ(print.GeneratePage(), 1);
    const PageRecord &page = print.GetPageInfos()->Items(0)->GetMetafile();
    // The page itself is still made, and its record holds no image at all.
    EXPECT_TRUE(page.images().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadBackground,
    testing::Values(BackgroundCase{"TruncatedBitmap", QByteArray("BM\x36\x00\x00\x00\x00\x00\x00", 9)},
                    BackgroundCase{"Empty", QByteArray()},
                    BackgroundCase{"PngSignatureThenGarbage", QByteArray("\x89PNG\r\n\x1a\ngarbage garbage", 23)},
                    BackgroundCase{"ShorterThanEightBytes", QByteArray("BM\x01", 3)}),
    [](const testing::TestParamInfo<BackgroundCase> &info) { return std::string(info.param.name); });

TEST(Background, AGoodPictureIsDrawnOnThePage)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("fond.png"));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(file, "PNG"));
    Generation g;
    g.builder.report().SetBackgroundImage(0, TRGIGABackGroundImage{file});
    TRGPrint &print = g.make();
    print.Start(0);
    ASSERT_EQ(print.GeneratePage(), 1);
    EXPECT_EQ(print.GetPageInfos()->Items(0)->GetMetafile().images().size(), 1u);
}

// The page as a picture at a tenth of the record's resolution.
QImage renderedPage(const PageRecord &page)
{
    // An A4 page of 4960 x 7016 becomes about 496 x 702, small enough to count its pixels one by
    // one.
    QImage image(page.header().PageSize / 10, QImage::Format_RGB32);
    // A new QImage has undefined contents, and stray values could be counted as red.
    image.fill(Qt::white);
    QPainter painter(&image);
    PagePlayer::play(page, painter, 0.1, 0.1);
    return image;
}

// How many pixels of the picture are red.
int redPixels(const QImage &image)
{
    int red = 0;
    // Only pure red counts. Pixels blended with the white ground along the picture's edges are
    // left out, so the total is a little under the drawn area.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            red += image.pixelColor(x, y) == QColor(Qt::red);
    return red;
}

// The host gives the pictures while pages are made: every page shows the
// first, and each picture is asked for once; a missing one leaves the page
// blank.
TEST(Background, TheHostsPictureIsOnEveryPage)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("fond.png"));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(file, "PNG"));
    for (const bool exists : {true, false}) {
        SCOPED_TRACE(exists ? "existing picture" : "missing picture");
        Generation g;
        TRGInterfaceGenerating host(&g.builder.form());
        QMap<int, int> asked;
        host.OnNeedBackGround = [&](TRGInterfaceGenerating *, int number, TRGIGABackGroundImage &result) {
            // Counts the questions for each picture number, to tell a picture that is kept from
            // one that is asked for again.
            ++asked[number];
            // Only picture 1 gets a name. For the others the result stays as it came, which tells
            // the engine there are no more.
            if (number == 1)
                result.FileName = exists ? file : dir.filePath(QStringLiteral("absent.png"));
        };
        g.builder.report().SetInterfaceGenerating(&host);
        TRGPrint &print = g.make();
        // Neither step finishes the body. Once the steps run out it ends on the next page, which
        // makes three pages.
        g.layout->steps[QStringLiteral("B")] = {LayoutStep{1, 0, false}, LayoutStep{1, 0, false}};
        print.Start(0);
        ASSERT_EQ(g.generateAll(), 3);
        for (int i = 0; i < 3; ++i) {
            const PageRecord &record = print.GetPageInfos()->Items(i)->GetMetafile();
            // The picture is 40 x 600 / 96 = 250 pixels wide on the record and 25 at a tenth, so
            // about 25 x 19 = 475 are red. The limit of 300 leaves room for the blended edges.
            const int red = redPixels(renderedPage(record));
            // 40 x 30 design pixels at 600 dpi, seen at a tenth: about 25 x 19.
            if (exists)
                EXPECT_GT(red, 300) << "page " << i + 1 << ", " << record.images().size() << " images";
            else
                EXPECT_EQ(red, 0) << "page " << i + 1;
        }
        if (exists) {
            // Three pages share one question for picture 1, so its answer was kept. Picture 2 was
            // asked for once as well, and the empty answer was not questioned again.
            EXPECT_EQ(asked.value(1), 1);
            EXPECT_EQ(asked.value(2), 1);
        } else {
            EXPECT_EQ(asked.value(1), 3) << "asked again on each page while it has none";
        }
        // The host was declared after the Generation and is destroyed first, so the report must
        // let go of it while it still exists.
        g.builder.report().SetInterfaceGenerating(nullptr);
    }
}

} // namespace
