// The report printer object over a scripted backend: jobs, PDF output read
// back with poppler-utils and libqpdf, the built-in PDF printer, bad input.
#include "reportg/engine/TRGPrinter.h"

#include "kordan/app/EKDAppli.h"
#include "platform/print/PageRecord.h"
#include "platform/print/ProgramPrinterBackend.h"
#include "platform/print/RecordingPaintDevice.h"
#include "platform/print/support/ScriptedPrinterBackend.h"
#include "reportg/model/base/IRGReportUserInterface.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/printer/TRGPrinterSettings.h"
#include "platform/graphics/TFont.h"
#include "support/TestFiles.h"
#include "support/ScriptedReportUi.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

namespace {

// Answers the save dialog with a name, or cancels when it is empty.
using PrinterTestUi = testsupport::ScriptedReportUi;

// Records one text on an A4 page of 600 dpi, 4961 x 7016 pixels or turned. The printable area is
// the whole page, so positions carry over without a margin; at is the start of the text's
// baseline, not the top of its letters.
std::shared_ptr<PageRecord> printerTestPage(const QString &text, QPoint at, bool landscape = false)
{
    PageRecordHeader header;
    header.DpiX = header.DpiY = 600;
    header.PageSize = landscape ? QSize(7016, 4961) : QSize(4961, 7016);
    header.PrintableRect = QRect(QPoint(0, 0), header.PageSize);
    RecordingPaintDevice device(header);
    QPainter painter(&device);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(12);
    painter.setFont(font);
    painter.drawText(at, text);
    // The painter has to finish before the record is taken from the device it draws on.
    painter.end();
    return std::shared_ptr<PageRecord>(device.takeRecord());
}

// Waits up to 30 seconds and returns whatever was printed. A tool that is absent or fails gives an
// empty string, which the helpers below turn into no sizes or an empty box, so the caller's
// assertion fails.
QString printerTestRun(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// "Page    N size: W x H pts" for every page.
QList<QSizeF> printerTestPageSizes(const QString &pdf)
{
    // With a page range pdfinfo prints one size line per page, which the expression below relies
    // on; 999 is simply more pages than these tests write.
    const QString info = printerTestRun(QStringLiteral("pdfinfo"), {"-f", "1", "-l", "999", pdf});
    QList<QSizeF> sizes;
    static const QRegularExpression re(QStringLiteral("Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    for (auto it = re.globalMatch(info); it.hasNext();) {
        const auto m = it.next();
        sizes << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return sizes;
}

// The first word's box: xMin, yMin, xMax, yMax in points from the top left.
QRectF printerTestWordBox(const QString &pdf, const QString &word)
{
    const QString html = printerTestRun(QStringLiteral("pdftotext"), {"-bbox", pdf, "-"});
    // The word is escaped because it goes into a regular expression. Only its first occurrence in
    // the document is found, and a missing word gives an empty box.
    const QRegularExpression re(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                                               "yMax=\"([\\d.]+)\">%1</word>")
                                    .arg(QRegularExpression::escape(word)));
    const auto m = re.match(html);
    if (!m.hasMatch())
        return QRectF();
    return QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                  QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
}

class PrinterTest : public ::testing::Test
{
protected:
    // A printer over two scripted queues, "Laser" being the default.
    TRGPrinter &make(std::function<void(ScriptedPrinterBackend &)> setUp = {})
    {
        auto backend = std::make_unique<ScriptedPrinterBackend>(QStringList{"Laser", "Jet"}, "Laser");
        if (setUp)
            setUp(*backend);
        // The log is shared and the raw pointer is taken here because the backend is moved into
        // the printer two lines below. The log stays readable for as long as the fixture holds it;
        // scripted is valid only while the current printer lives.
        log = backend->log;
        scripted = backend.get();
        // A further call of make replaces the printer, so a reference returned by an earlier call
        // must not be used any more.
        printer = std::make_unique<TRGPrinter>(std::move(backend), QStringList());
        return *printer;
    }
    QString file(const QString &name) const { return dir.filePath(name); }
    void onePdfPage(TRGPrinter &p, const QString &text = QStringLiteral("Bonjour"))
    {
        p.WritePDFPage(*printerTestPage(text, QPoint(600, 1200)), QRect(0, 0, 4961, 7016), 4961, 7016, false);
    }

    // Declared first and so destroyed last: the printer is gone before the folder with its files
    // is removed.
    QTemporaryDir dir;
    PrinterTestUi ui;
    std::shared_ptr<QStringList> log;
    ScriptedPrinterBackend *scripted = nullptr;
    std::unique_ptr<TRGPrinter> printer;
};

TEST_F(PrinterTest, MonochromeIsReadThroughTheModelsView)
{
    TRGPrinter &p = make();
    const IRGPrinter &view = p;
    EXPECT_FALSE(view.Monochrome());
    p.SetMonochrome(true);
    EXPECT_TRUE(view.Monochrome());
}

TEST_F(PrinterTest, JobsFollowTheirStates)
{
    // The three calls every printed page needs, in this order. NewPage alone adds nothing to the
    // backend's log.
    const auto page = [](TRGPrinter &p) {
        p.NewPage();
        p.StartPage();
        p.EndPage();
    };
    const struct
    {
        const char *what;
        std::function<void(TRGPrinter &)> run;
        QStringList log;
        const char *error;
    } cases[] = {
        {"one page", [&](TRGPrinter &p) { p.BeginDoc(); page(p); p.EndDoc(); },
         {"begin Etat", "page", "endpage", "end"}, ""},
        {"a second BeginDoc", [](TRGPrinter &p) { p.BeginDoc(); p.BeginDoc(); }, {"begin Etat"},
         "Impression en cours"},
        {"EndDoc with no job", [](TRGPrinter &p) { p.EndDoc(); }, {}, "L'imprimante n'imprime pas pour l'instant"},
        {"NewPage with no job", [](TRGPrinter &p) { p.NewPage(); }, {}, "L'imprimante n'imprime pas pour l'instant"},
        // No page started: the document is dropped, not printed.
        {"EndDoc after no page", [](TRGPrinter &p) { p.BeginDoc(); p.EndDoc(); }, {"begin Etat", "abort"}, ""},
        {"Abort", [&](TRGPrinter &p) { p.BeginDoc(); page(p); p.Abort(); }, {"begin Etat", "page", "endpage", "abort"},
         ""},
        {"PDF mode alone starts no printer job",
         [&](TRGPrinter &p) {
             p.SetPDFMode(true);
             p.OutputFileName = p.Title; // set below to a file of the test's folder
             p.BeginDoc();
             p.EndDoc();
         },
         {}, ""},
    };
    for (const auto &c : cases) {
        TRGPrinter &p = make();
        p.Title = QStringLiteral("Etat");
        // Only the last case starts with "PDF". Its run copies the title into OutputFileName,
        // which is how the table's lambda gets a path inside the test's folder.
        if (QString(c.what).startsWith("PDF"))
            p.Title = file(QStringLiteral("seul.pdf"));
        QString error;
        try {
            c.run(p);
        } catch (const ERGPrinter &e) {
            error = e.Message();
        }
        EXPECT_EQ(error, QString::fromUtf8(c.error)) << c.what;
        // The log is compared before the clean-up below, so the abort of a job left open is not
        // mistaken for part of the case.
        EXPECT_EQ(*log, c.log) << c.what;
        // A second BeginDoc throws but leaves the first job open; it has to be aborted here so
        // that the printer ends up idle like the others.
        if (!error.isEmpty() && p.Printing())
            p.Abort();
        EXPECT_FALSE(p.Printing()) << c.what;
    }
}

TEST_F(PrinterTest, PrintTooSendsEachPageToThePdfAndThePrinter)
{
    TRGPrinter &p = make();
    p.Title = QStringLiteral("Etat");
    p.SetPDFMode(true);
    p.PrintToo = true;
    // The name is given with another extension on purpose: the file is looked for below as
    // double.pdf, so the printer replaces ".txt". The name serves one job and is empty again after
    // EndDoc.
    p.OutputFileName = file(QStringLiteral("double.txt"));
    p.BeginDoc();
    for (int i = 0; i < 2; ++i) {
        // The two outputs are fed separately: WritePDFPage puts a page into the PDF, while NewPage
        // to EndPage drive the printer. The log therefore shows two printer pages and pdfinfo must
        // find two as well.
        onePdfPage(p);
        p.NewPage();
        p.StartPage();
        p.DrawMetafile(0, 0, *printerTestPage(QStringLiteral("x"), QPoint(10, 10)));
        p.EndPage();
    }
    p.EndDoc();
    EXPECT_EQ(*log, QStringList({"begin Etat", "page", "endpage", "page", "endpage", "end"}));
    EXPECT_EQ(printerTestPageSizes(file(QStringLiteral("double.pdf"))).size(), 2);
    EXPECT_TRUE(p.OutputFileName.isEmpty());
}

TEST_F(PrinterTest, DuplexSidesAlternateAndRestartOnABinChange)
{
    TRGPrinter &p = make([](ScriptedPrinterBackend &b) {
        b.baseSetup.Duplex = 2;
        b.baseSetup.PaperSource = 7;
    });
    p.BeginDoc();
    // CurrentSide is read before the first page and after each EndPage, so it gives the side the
    // next page goes on: four readings for three pages.
    QList<int> sides{p.CurrentSide()};
    for (int i = 0; i < 3; ++i) {
        p.NewPage();
        p.StartPage();
        if (i == 2) {
            // The source changes while the third page is open. BinUnchanged is false until EndPage
            // takes the new source over; at that point the side, which would have become 2, goes
            // back to 1.
            p.EditDeviceMode()->PaperSource = 4; // the next report asks for another tray
            p.ApplyDeviceMode();
            EXPECT_FALSE(p.BinUnchanged());
        }
        p.EndPage();
        sides << p.CurrentSide();
    }
    EXPECT_EQ(sides, QList<int>({1, 2, 1, 1}));
    EXPECT_TRUE(p.BinUnchanged());
    p.EndDoc();
    // With the job over there is no current bin, which -1 expresses.
    EXPECT_EQ(p.CurrentBin(), -1);
}

TEST_F(PrinterTest, PdfPagesHaveTheirSizesAndTheTextIsWhereTheRecordsPutIt)
{
    TRGPrinter &p = make();
    p.SetPDFMode(true);
    p.OutputFileName = file(QStringLiteral("etat.pdf"));
    p.BeginDoc();
    onePdfPage(p, QStringLiteral("Premier"));
    // The second page is landscape in both its record and its size, so the two pages of one file
    // must keep different dimensions.
    p.WritePDFPage(*printerTestPage(QStringLiteral("Paysage"), QPoint(1200, 600), true), QRect(0, 0, 7016, 4961),
                   7016, 4961, false);
    p.EndDoc();

    const QString pdf = file(QStringLiteral("etat.pdf"));
    const QList<QSizeF> sizes = printerTestPageSizes(pdf);
    ASSERT_EQ(sizes.size(), 2);
    // At 600 dpi a pixel is 72 / 600 = 0.12 pt: 4961 pixels make 595.3 pt and 7016 make 841.9 pt.
    // The second page has the two swapped.
    EXPECT_NEAR(sizes[0].width(), 595.3, 0.5);
    EXPECT_NEAR(sizes[0].height(), 841.9, 0.5);
    EXPECT_NEAR(sizes[1].width(), 841.9, 0.5);
    EXPECT_NEAR(sizes[1].height(), 595.3, 0.5);
    // 600 px at 600 dpi is 72 pt; the text's baseline is at 1200 px, 144 pt.
    const QRectF first = printerTestWordBox(pdf, QStringLiteral("Premier"));
    EXPECT_NEAR(first.left(), 72, 3);
    // The word's box has to enclose the baseline, with its top above 144 pt and its bottom around
    // or below it; a few points of slack are left because the box depends on the font.
    EXPECT_LT(first.top(), 144);
    EXPECT_GT(first.bottom(), 140);
    const QRectF second = printerTestWordBox(pdf, QStringLiteral("Paysage"));
    EXPECT_NEAR(second.left(), 144, 3);
    EXPECT_LT(second.top(), 72);
    EXPECT_GT(second.bottom(), 68);
    // Nothing is left beside the file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"etat.pdf"}));
}

TEST_F(PrinterTest, AbortInPdfModeLeavesAnExistingFileAsItWas)
{
    const QString pdf = file(QStringLiteral("etat.pdf"));
    // The old content is no PDF at all, so one byte written by the aborted job would show in the
    // comparison below.
    testsupport::writeAll(pdf, "ancien");
    TRGPrinter &p = make();
    p.SetPDFMode(true);
    p.OutputFileName = pdf;
    p.BeginDoc();
    onePdfPage(p);
    p.Abort();
    EXPECT_EQ(testsupport::readAll(pdf), QByteArray("ancien"));
    // Hidden files are listed too, so a temporary file with a leading dot would not go unnoticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"etat.pdf"}));
    EXPECT_FALSE(p.Printing());
}

TEST_F(PrinterTest, BookmarksAWithChildBThenCBecomeTheOutline)
{
    TRGPrinter &p = make();
    p.SetPDFMode(true);
    p.OutputFileName = file(QStringLiteral("signets.pdf"));
    p.BeginDoc();
    // The flag and the key "K" open a level under A, so B, added next, becomes its child.
    // CloseBookmarkLevel with the same key ends the level, which puts C back at the top.
    p.AddBookmark(QStringLiteral("A"), 0, 0, true, QStringLiteral("K"));
    // Bookmarks are added before the page they point to is written; the 600 is a position on that
    // coming page in printer pixels.
    p.AddBookmark(QStringLiteral("B"), 0, 600, false, QString());
    onePdfPage(p);
    p.CloseBookmarkLevel(QStringLiteral("K"));
    p.AddBookmark(QStringLiteral("C"), 0, 1200, false, QString());
    onePdfPage(p);
    p.EndDoc();

    QPDF pdf;
    // The encoded name is kept in a variable because constData points into it while processFile
    // opens the file.
    const QByteArray pdfName = QFile::encodeName(file(QStringLiteral("signets.pdf")));
    pdf.processFile(pdfName.constData());
    std::vector<QPDFOutlineObjectHelper> top = QPDFOutlineDocumentHelper(pdf).getTopLevelOutlines();
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].getTitle(), "A");
    ASSERT_EQ(top[0].getKids().size(), 1u);
    EXPECT_EQ(top[0].getKids()[0].getTitle(), "B");
    // B is 600 px (72 pt) below the top of the A4 page.
    EXPECT_NEAR(top[0].getKids()[0].getDest().getArrayItem(3).getNumericValue(), 841.89 - 72, 1);
    EXPECT_EQ(top[1].getTitle(), "C");
    EXPECT_TRUE(top[1].getKids().empty());
}

// The built-in "PDF" printer is the PDF's writer when it is the
// destination: the bookmarks of its pages become the file's outline.
TEST_F(PrinterTest, TheBuiltInPdfPrinterWritesTheBookmarksAsTheOutline)
{
    // No queue exists behind the program's backend, so the built-in printer is the only choice and
    // is selected without a call to SetPrinter. PDF mode stays off: the bookmarks must be written
    // because of the destination alone.
    TRGPrinter p(std::make_unique<ProgramPrinterBackend>(std::make_unique<ScriptedPrinterBackend>(QStringList(), ""),
                                                         true),
                 {});
    ASSERT_TRUE(p.IsPDFPrinterSelected());
    // The name has to be ready before BeginDoc, which asks for the file.
    ui.fileName = file(QStringLiteral("imprimante.pdf"));
    p.BeginDoc();
    p.AddBookmark(QStringLiteral("Catégorie A"), 0, 0, true, QStringLiteral("K"));
    p.AddBookmark(QStringLiteral("Article 1"), 0, 600, false, QString());
    p.NewPage();
    p.StartPage();
    // The pages go through the printer's own page calls, not through WritePDFPage, as they do for
    // a paper printer.
    p.DrawMetafile(0, 0, *printerTestPage(QStringLiteral("Un"), QPoint(600, 600)));
    p.EndPage();
    p.CloseBookmarkLevel(QStringLiteral("K"));
    p.AddBookmark(QStringLiteral("Catégorie B"), 0, 1200, false, QString());
    p.NewPage();
    p.StartPage();
    p.DrawMetafile(0, 0, *printerTestPage(QStringLiteral("Deux"), QPoint(600, 600)));
    p.EndPage();
    p.EndDoc();

    QPDF pdf;
    const QByteArray pdfName = QFile::encodeName(ui.fileName);
    pdf.processFile(pdfName.constData());
    std::vector<QPDFOutlineObjectHelper> top = QPDFOutlineDocumentHelper(pdf).getTopLevelOutlines();
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(QString::fromStdString(top[0].getTitle()), QStringLiteral("Catégorie A"));
    ASSERT_EQ(top[0].getKids().size(), 1u);
    EXPECT_EQ(QString::fromStdString(top[0].getKids()[0].getTitle()), QStringLiteral("Article 1"));
    // 600 px (72 pt) below the printable area's top, itself 5 mm down.
    EXPECT_NEAR(top[0].getKids()[0].getDest().getArrayItem(3).getNumericValue(), 841.89 - 72 - 14.17, 1);
    EXPECT_EQ(QString::fromStdString(top[1].getTitle()), QStringLiteral("Catégorie B"));
    // Entry 0 of a destination refers to its page, so comparing object ids tells which page a
    // bookmark leads to. The second category was added after the first page had ended and must
    // lead to the second.
    const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(top[1].getDest().getArrayItem(0).getObjGen(), pages[1].getObjectHandle().getObjGen())
        << "on the second page";
}

TEST_F(PrinterTest, TheBuiltInPdfPrinterAsksForItsFileAndPrintsAsItsSetupSays)
{
    // Who becomes the default: with no system default the built-in printer is taken even when a
    // queue exists. Without both, there is none.
    const struct
    {
        const char *what;
        QStringList queues;
        QString systemDefault;
        bool withPdf;
        QString expectedDefault; // "!" when no default can be found
    } cases[] = {
        {"no CUPS printer", {}, "", true, "PDF"},
        {"CUPS printers with no default", {"Laser"}, "", true, "PDF"},
        {"a CUPS queue named PDF", {"PDF"}, "PDF", true, "PDF"},
        {"without the built-in printer", {}, "", false, "!"},
    };
    for (const auto &c : cases) {
        TRGPrinter p(std::make_unique<ProgramPrinterBackend>(
                         std::make_unique<ScriptedPrinterBackend>(c.queues, c.systemDefault), c.withPdf),
                     {});
        // With neither queue nor built-in printer the list is empty and asking for the index
        // throws, so the checks on a selected printer are skipped.
        if (c.expectedDefault == "!") {
            EXPECT_TRUE(p.GetPrinters().isEmpty()) << c.what;
            EXPECT_THROW(p.GetPrinterIndex(), ERGNoDefaultPrinterError) << c.what;
            continue;
        }
        EXPECT_EQ(p.SelectedPrinter().Device, c.expectedDefault) << c.what;
        // The built-in printer adds exactly one name, and the set below proves the names distinct.
        // With a queue already called "PDF" the list must therefore hold two different names.
        EXPECT_EQ(p.GetPrinters().size(), c.queues.size() + 1) << c.what;
        EXPECT_EQ(p.GetPrinters().size(), QSet<QString>(p.GetPrinters().begin(), p.GetPrinters().end()).size())
            << c.what;
    }

    // The built-in printer on its own: landscape, then a cancel.
    TRGPrinter p(std::make_unique<ProgramPrinterBackend>(std::make_unique<ScriptedPrinterBackend>(QStringList(), ""),
                                                         true),
                 {});
    EXPECT_EQ(p.GetInfo().DpiX, 600);
    EXPECT_EQ(p.GetInfo().PrintableOffset, QPoint(118, 118)); // 5 mm at 600 dpi
    // Orientation is set before BeginDoc so that the job's page is already turned; the value 2
    // gives the landscape page checked below.
    p.EditDeviceMode()->Orientation = 2;
    p.Title = QStringLiteral("Paysage");
    ui.fileName = file(QStringLiteral("paysage.pdf"));
    p.BeginDoc();
    p.NewPage();
    p.StartPage();
    p.DrawMetafile(0, 0, *printerTestPage(QStringLiteral("Large"), QPoint(600, 600), true));
    p.EndPage();
    p.EndDoc();
    // One job asks once. The printers of the loop above never began a document, so they add no
    // dialog.
    EXPECT_EQ(ui.dialogs.size(), 1);
    const QList<QSizeF> sizes = printerTestPageSizes(ui.fileName);
    ASSERT_EQ(sizes.size(), 1);
    EXPECT_GT(sizes[0].width(), sizes[0].height());

    ui.fileName.clear();
    // An empty name makes the scripted dialog cancel. That counts as the user's decision and has
    // its own exception, apart from the error raised for a target that cannot be written.
    EXPECT_THROW(p.BeginDoc(), ERGPrintingAborted);
    EXPECT_FALSE(p.Printing());

    // The first target is a folder that exists, the second lies in a folder that does not. Both
    // must be refused by BeginDoc, before a page is sent, and leave the printer ready for the next
    // turn.
    for (const QString &bad : {dir.path(), file(QStringLiteral("absent/etat.pdf"))}) {
        ui.fileName = bad;
        try {
            p.BeginDoc();
            ADD_FAILURE() << "accepted " << bad.toStdString();
        } catch (const ERGPDFGenerateError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Impossible d'écrire dans le fichier '%1'").arg(bad));
        }
        EXPECT_FALSE(p.Printing());
    }
}

TEST_F(PrinterTest, BadTargetsAreRefusedByNameAndNeverLost)
{
    const QString readOnly = file(QStringLiteral("lecture.pdf"));
    testsupport::writeAll(readOnly, "garde");
    // On Unix a read-only file can still be replaced by a rename in a folder that is writable, so
    // this refusal has to rest on the file's own permissions.
    QFile::setPermissions(readOnly, QFile::ReadOwner);
    const struct
    {
        const char *what;
        QString target;
        // Chooses the exception expected: EKDWarning for a file that exists but is read-only,
        // ERGPDFGenerateError for a target that can never be a file. The message is the same for
        // both.
        bool warning;
    } cases[] = {
        {"a read-only PDF", readOnly, true},
        {"a folder", dir.path() + "/dossier.pdf", false},
        {"a missing folder", file(QStringLiteral("absent/etat.pdf")), false},
    };
    // A folder bearing the target's very name, so the path exists but cannot be opened as a file.
    QDir(dir.path()).mkdir(QStringLiteral("dossier.pdf"));
    for (const auto &c : cases) {
        if (c.warning && geteuid() == 0)
            continue; // root writes into read-only files
        TRGPrinter &p = make();
        p.SetPDFMode(true);
        p.OutputFileName = c.target;
        try {
            p.BeginDoc();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const EKDWarning &e) {
            EXPECT_TRUE(c.warning) << c.what;
            EXPECT_EQ(e.Message(), QStringLiteral("Impossible d'écrire dans le fichier '%1'").arg(c.target));
        } catch (const ERGPDFGenerateError &e) {
            EXPECT_FALSE(c.warning) << c.what;
            EXPECT_EQ(e.Message(), QStringLiteral("Impossible d'écrire dans le fichier '%1'").arg(c.target));
        }
        EXPECT_FALSE(p.Printing()) << c.what;
    }
    // Read after all the cases: a refused target must not have been emptied first by an attempt to
    // open it.
    EXPECT_EQ(testsupport::readAll(readOnly), QByteArray("garde"));
}

TEST_F(PrinterTest, SelectionRefusesBadIndexesAndKeepsOneDeviceModePerPrinter)
{
    TRGPrinter &p = make([](ScriptedPrinterBackend &b) { b.baseSetup.DriverBytes = QByteArray(4, '\x07'); });
    EXPECT_EQ(p.GetPrinterIndex(), 0);
    EXPECT_EQ(p.DeviceMode()->DeviceName, QStringLiteral("Laser"));
    // The four driver bytes of the queue's setup must arrive in the device mode; only their number
    // is compared.
    EXPECT_EQ(p.DeviceMode()->DriverExtra.size(), 4);
    try {
        // Two queues have the indexes 0 and 1, so 2 is the first one out of range.
        p.SetPrinterIndex(2);
        ADD_FAILURE() << "accepted";
    } catch (const ERGPrinter &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Indice imprimante hors limites"));
    }
    p.SetPrinterIndex(1);
    EXPECT_EQ(p.SelectedPrinter().Device, QStringLiteral("Jet"));
    EXPECT_FALSE(p.IsLandscape());
    EXPECT_EQ(p.PageWidth(), 4761);
    p.BeginDoc();
    // The printer cannot be changed while a job is open, as its pages would have no destination;
    // the job is aborted before the test goes on.
    EXPECT_THROW(p.SetPrinterIndex(0), ERGPrinter);
    p.Abort();
    // Paper names for an index out of range give no value instead of an exception, unlike the
    // selection above.
    EXPECT_FALSE(p.GetPaperNames(5).has_value());
    EXPECT_EQ(p.GetPaperNames(0), TRGNamedNumbers({{QStringLiteral("Letter / ANSI A"), 1},
                                                    {QStringLiteral("A4"), 9},
                                                    {QStringLiteral("A5"), 11}}));
}

TEST_F(PrinterTest, BinNamesForListedPrintersOnlyAndSettingsKeepOnlyAListedSource)
{
    const PaperSources sources = {{"manual", "Manuel", 4}, {"tray-1", "Bac 1", 257}};
    // The sources are captured by value because a copy of this lambda goes into the printer
    // factory further down.
    auto makeScripted = [sources](ScriptedPrinterBackend &b) { b.sources = sources; };
    TRGPrinter &p = make(makeScripted);
    EXPECT_EQ(p.GetBinNames(0), TRGNamedNumbers({{QStringLiteral("Manuel"), 4}, {QStringLiteral("Bac 1"), 257}}));
    // One below the range, the first index past the two queues, and a much larger one. None may be
    // answered from the sources of a listed printer.
    for (int index : {-1, 2, 256})
        EXPECT_FALSE(p.GetBinNames(index).has_value()) << index;
    EXPECT_EQ(p.PaperSources(), QList<int>({4, 257}));

    TRGPrinter &none = make();
    // A printer without sources gives no value instead of an empty list, so callers can tell the
    // two apart.
    EXPECT_FALSE(none.GetBinNames(0).has_value()) << "a printer that lists no source";

    // The settings object is not handed a printer; it works on the one this factory makes, which
    // lists the sources 4 and 257.
    rgSetPrinterFactory([makeScripted] {
        auto backend = std::make_unique<ScriptedPrinterBackend>(QStringList{"Laser"}, "Laser");
        makeScripted(*backend);
        return std::make_unique<TRGPrinter>(std::move(backend), QStringList());
    });
    {
        TRGPrinterSettings settings(nullptr);
        const int before = settings.Bin2();
        // 7 is not among the listed sources, so the setter ignores it silently and the old value
        // stays; 257 is listed and is kept.
        settings.SetBin2(7);
        EXPECT_EQ(settings.Bin2(), before) << "not listed";
        settings.SetBin2(257);
        EXPECT_EQ(settings.Bin2(), 257);
    }
    // The inner block has destroyed the settings before the factory that served them is removed.
    rgSetPrinterFactory(nullptr);
}

// Four pages, the paper source changed once page 2 is done: two jobs of
// one title, pages 1-2 on the first source and 3-4 on the new one.
TEST_F(PrinterTest, ASourceChangedBetweenPagesEndsTheJobAndGoesOnInANewOne)
{
    TRGPrinter &p = make([](ScriptedPrinterBackend &b) {
        b.baseSetup.Duplex = 2;
        b.baseSetup.PaperSource = 7;
    });
    p.Title = QStringLiteral("Etat");
    p.BeginDoc();
    QList<int> sides;
    for (int page = 1; page <= 4; ++page) {
        p.NewPage();
        p.StartPage();
        p.EndPage();
        sides << p.CurrentSide();
        if (page == 2) {
            // Changed between two pages, unlike the duplex test above, where a page was still
            // open. A job keeps one source, so the first job has to end and a second begin before
            // page 3.
            p.EditDeviceMode()->PaperSource = 4;
            p.ApplyDeviceMode();
        }
    }
    p.EndDoc();
    // The "end" and "begin" in the middle fall between two complete pages: no page is split,
    // repeated or lost, and both jobs carry the title.
    EXPECT_EQ(*log, QStringList({"begin Etat", "page", "endpage", "page", "endpage", "end", "begin Etat", "page",
                                 "endpage", "page", "endpage", "end"}));
    ASSERT_EQ(scripted->jobSetups.size(), 2);
    EXPECT_EQ(scripted->jobSetups.at(0).PaperSource, 7);
    EXPECT_EQ(scripted->jobSetups.at(1).PaperSource, 4);
    // After page 2 the next side is already 1, so the restart makes no visible difference: pages 3
    // and 4 give 2 and 1 just as pages 1 and 2 did.
    EXPECT_EQ(sides, QList<int>({2, 1, 2, 1})) << "the new source starts on a front side";
}

TEST_F(PrinterTest, TwoCanvasesGiveTwoJobsOfTheSameRecords)
{
    TRGPrinter &p = make();
    p.Title = QStringLiteral("Etat");
    // Two pages, then the end of the job.
    auto printTwoPages = [&p] {
        for (int page = 1; page <= 2; ++page) {
            p.NewPage();
            p.StartPage();
            // Each page has its own text and height, so a copy that missed a page or drew one
            // twice would differ from the other.
            p.DrawMetafile(0, 0, *printerTestPage(QStringLiteral("Page %1").arg(page), QPoint(600, 600 * page)));
            p.EndPage();
        }
        p.EndDoc();
    };
    p.SetCanvasCount(2);
    EXPECT_EQ(p.CanvasCount(), 2);
    p.BeginDoc();
    // A change of the count during a job is ignored without an error; the open jobs go on in step.
    p.SetCanvasCount(1);
    EXPECT_EQ(p.CanvasCount(), 2) << "not while printing";
    printTwoPages();
    // Each step goes to both jobs before the next one starts, hence the doubled entries, and not
    // one whole copy after the other.
    EXPECT_EQ(*log, QStringList({"begin Etat", "begin Etat", "page", "page", "endpage", "endpage", "page", "page",
                                 "endpage", "endpage", "end", "end"}));
    EXPECT_EQ(scripted->jobSetups.size(), 2);
    ASSERT_EQ(scripted->drawings->size(), 2);
    EXPECT_EQ(scripted->drawings->at(0), scripted->drawings->at(1)) << "each copy drew both pages";

    // The same pages on one canvas draw what each of the two drew.
    p.SetCanvasCount(1);
    p.BeginDoc();
    printTwoPages();
    ASSERT_EQ(scripted->drawings->size(), 3);
    EXPECT_EQ(scripted->drawings->at(2), scripted->drawings->at(0));
    // The equalities above would also hold for empty drawings. This drawing must be clearly larger
    // than a blank QPicture, which proves that something was compared.
    EXPECT_GT(scripted->drawings->at(2).size(), QPicture().size() + 100) << "the pages were drawn";

    // An abort drops both.
    p.SetCanvasCount(2);
    // The list is emptied and not replaced, since the backend writes to this same object; only the
    // aborted run is left in it.
    log->clear();
    p.BeginDoc();
    p.NewPage();
    p.StartPage();
    // The abort comes with a page still open, so no "endpage" is logged before the two aborts.
    p.Abort();
    EXPECT_EQ(*log, QStringList({"begin Etat", "begin Etat", "page", "page", "abort", "abort"}));
    EXPECT_FALSE(p.Printing());
}

// What the printer object holds: nothing, the printer's information, or the
// jobs; a new setup reaches the information at once and open jobs at the
// next page, each copy in a job of its own.
TEST_F(PrinterTest, TheCanvasesHoldTheInformationOrTheJobsAndFollowANewSetup)
{
    TRGPrinter &p = make([](ScriptedPrinterBackend &b) { b.baseSetup.PaperSource = 7; });
    TRGCanvasOfPrinter &canvases = p.CanvasOfPrinter();
    EXPECT_EQ(canvases.State(), TRGCanvasOfPrinter::NoContext);
    // Asking for the information opens it as a side effect: the state goes from NoContext to
    // InformationContext without a job.
    EXPECT_GT(p.GetInfo().PrintableSize.height(), p.GetInfo().PrintableSize.width());
    EXPECT_EQ(canvases.State(), TRGCanvasOfPrinter::InformationContext);

    p.EditDeviceMode()->Orientation = 2;
    p.ApplyDeviceMode();
    // The same question gives a landscape area now, so the information read before must be dropped
    // when a new setup is applied.
    EXPECT_GT(p.GetInfo().PrintableSize.width(), p.GetInfo().PrintableSize.height()) << "read again";
    p.ReleaseDeviceContexts();
    EXPECT_EQ(canvases.State(), TRGCanvasOfPrinter::NoContext);

    p.Title = QStringLiteral("Etat");
    p.SetCanvasCount(2);
    p.BeginDoc();
    EXPECT_EQ(canvases.State(), TRGCanvasOfPrinter::DeviceContext);
    // While jobs are open the state cannot be taken away from outside; it returns to NoContext
    // only through the end of the document.
    EXPECT_THROW(canvases.SetState(TRGCanvasOfPrinter::NoContext, PageSetup()), ERGPrinter);
    for (int page = 1; page <= 2; ++page) {
        p.NewPage();
        p.StartPage();
        p.EndPage();
        if (page == 1) {
            // Applied after page 1, the new source takes effect before page 2: both open jobs end
            // first, then both new ones begin.
            p.EditDeviceMode()->PaperSource = 4;
            p.ApplyDeviceMode();
        }
    }
    p.EndDoc();
    EXPECT_EQ(canvases.State(), TRGCanvasOfPrinter::NoContext);
    EXPECT_EQ(*log, QStringList({"begin Etat", "begin Etat", "page", "page", "endpage", "endpage", "end", "end",
                                 "begin Etat", "begin Etat", "page", "page", "endpage", "endpage", "end", "end"}));
    // Two copies on two setups make four jobs, in the order of their creation: the first two on
    // source 7, the last two on source 4.
    ASSERT_EQ(scripted->jobSetups.size(), 4);
    EXPECT_EQ(scripted->jobSetups.at(1).PaperSource, 7);
    EXPECT_EQ(scripted->jobSetups.at(2).PaperSource, 4);
    EXPECT_EQ(scripted->jobSetups.at(3).PaperSource, 4);
}

TEST_F(PrinterTest, ACanvasThatDoesNotStartAbortsTheOthers)
{
    // Each case makes one of two jobs fail. Whatever began must be aborted, so the log shows as
    // many aborts as begins, the failing job included.
    const struct
    {
        const char *what;
        std::function<void(ScriptedPrinterBackend &)> setUp;
        QStringList log;
        const char *error;
    } cases[] = {
        {"the second fails to start", [](ScriptedPrinterBackend &b) { b.failStartAt = 2; },
         {"begin Etat", "begin Etat", "abort", "abort"}, "Imprimante sélectionnée incorrecte"},
        // Every job is made before any starts: nothing is begun.
        {"the second cannot be made", [](ScriptedPrinterBackend &b) { b.noDeviceAt = 2; }, {},
         "Imprimante sélectionnée incorrecte"},
        // A cancel of the first is the user's, whatever the count.
        {"the first is cancelled", [](ScriptedPrinterBackend &b) { b.failStartAt = 1; },
         {"begin Etat", "abort"}, "Impression abandonnée par l'utilisateur"},
    };
    for (const auto &c : cases) {
        TRGPrinter &p = make(c.setUp);
        p.Title = QStringLiteral("Etat");
        p.SetCanvasCount(2);
        QString error;
        try {
            p.BeginDoc();
        } catch (const ERGPrinter &e) {
            // A cancel has an exception type of its own, which the handler for ERGPrinter does not
            // cover here; both texts are collected so that one table can hold all the cases.
            error = e.Message();
        } catch (const ERGPrintingAborted &e) {
            error = e.Message();
        }
        EXPECT_EQ(error, QString::fromUtf8(c.error)) << c.what;
        EXPECT_EQ(*log, c.log) << c.what;
        EXPECT_FALSE(p.Printing()) << c.what;
        // After a failed start no canvas may be left to draw on, since the job behind it has been
        // dropped.
        EXPECT_EQ(p.Canvas(), nullptr) << c.what;
    }
}

} // namespace

namespace {

TEST_F(PrinterTest, TheJobsCanvasSizesTextForThePrinter)
{
    TRGPrinter &p = make();
    EXPECT_EQ(p.PrinterCanvas(), nullptr);
    p.BeginDoc();
    TRGPrinterCanvas *canvas = p.PrinterCanvas();
    ASSERT_NE(canvas, nullptr);
    // A screen's resolution is put on the font first. Asking for the canvas again must bring it
    // back to 600 while the size stays 10 points: 10 x 600 / 72 is about 83 pixels, where 96 would
    // give about 13.
    canvas->Font()->SetPixelsPerInch(96);
    canvas->Font()->SetSize(10);
    EXPECT_EQ(p.PrinterCanvas()->Font()->PixelsPerInch(), 600);
    EXPECT_EQ(p.PrinterCanvas()->Font()->Size(), 10);
    p.Abort();
    // The canvas belongs to the job, so a pointer kept from before, like the one above, must not
    // be used after the abort.
    EXPECT_EQ(p.PrinterCanvas(), nullptr);
}

TEST(PrinterSwitchesTest, TheCommandLineSetsTheModesOnce)
{
    // Switches are accepted with "/" or "-". ForceExport gives mode 2 even with WriteImage after
    // it, and when a log is both read and written the writing mode and its folder are the ones
    // expected. Folders given without a final slash get one.
    const struct
    {
        QStringList arguments;
        int outputMode;
        int eventLogMode;
        QString imageFolder;   // empty: the temporary folder
        QString eventFolder;   // empty: the temporary folder
    } cases[] = {
        {{}, 0, 0, "", ""},
        {{"/R:WriteImage=/tmp/img"}, 1, 0, "/tmp/img/", ""},
        {{"-R:ForceExport", "/R:WriteImage"}, 2, 0, "", ""},
        {{"/R:WriteEventLog2"}, 0, 3, "", "/opt/prog/Test/lg2/"},
        {{"/R:ReadEventLog=/tmp/log", "/R:WriteEventLog=/tmp/rec"}, 0, 2, "", "/tmp/rec/"},
    };
    for (const auto &c : cases) {
        TRGPrinter p(std::make_unique<ScriptedPrinterBackend>(QStringList{"Laser"}, "Laser"), c.arguments,
                     QStringLiteral("/opt/prog"));
        // A default set of switches gives the temporary folder, so the expected path follows the
        // machine the test runs on.
        const QString temp = TRGPrinterSwitches().imageFolderOrTemp();
        EXPECT_EQ(p.OutputMode(), c.outputMode) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(p.EventLogMode(), c.eventLogMode) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(p.GetImageFolder(), c.imageFolder.isEmpty() ? temp : c.imageFolder);
        if (c.eventLogMode != 3) { // the trace folder may fall back to the state folder
            EXPECT_EQ(p.GetEventLogFolder(), c.eventFolder.isEmpty() ? temp : c.eventFolder);
        }
    }
}

TEST(PrinterInstalledTest, WithoutAnyPrinterSettingsStayEmptyAndTheCheckSaysSo)
{
    // The last argument of the program's backend is false and there is no queue, so no printer of
    // either kind can be found.
    rgSetPrinterFactory([] {
        return std::make_unique<TRGPrinter>(
            std::make_unique<ProgramPrinterBackend>(std::make_unique<ScriptedPrinterBackend>(QStringList(), ""), false),
            QStringList());
    });
    try {
        rgCheckPrinterInstalled();
        ADD_FAILURE() << "no error";
    } catch (const ERGPrinter &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Aucune imprimante installée"));
    }
    // Creating the settings without a printer must not throw: names and driver data stay empty and
    // there is no snapshot. Only the explicit check above reports the lack of a printer.
    const TRGPrinterSettings settings(nullptr);
    EXPECT_TRUE(settings.PrinterNames().Device.isEmpty());
    EXPECT_FALSE(settings.Snapshot().has_value());
    EXPECT_EQ(settings.SpecificDriverInfo()->Size(), 0);

    // With the built-in printer, the settings are the PDF printer's.
    rgSetPrinterFactory([] {
        return std::make_unique<TRGPrinter>(
            std::make_unique<ProgramPrinterBackend>(std::make_unique<ScriptedPrinterBackend>(QStringList(), ""), true),
            QStringList());
    });
    // The same call as before, which must now return quietly; an exception here would fail the
    // test.
    rgCheckPrinterInstalled();
    // A new settings object is made after the factory was exchanged, since the first one was
    // filled while there was no printer.
    const TRGPrinterSettings pdf(nullptr);
    EXPECT_EQ(pdf.PrinterNames().Device, QStringLiteral("PDF"));
    // Paper number 9 is A4, as in the list of paper names of the selection test.
    EXPECT_EQ(pdf.PaperSize2(), 9);
    EXPECT_EQ(pdf.Orientation(), rgpoPortrait);
    rgSetPrinterFactory(nullptr);
}

} // namespace

namespace {

TEST_F(PrinterTest, JpegQualityZeroKeepsPicturesLossless)
{
    QImage photo(160, 120, QImage::Format_RGB32);
    // The three channels follow different patterns, which gives a picture full of detail with many
    // colours instead of a flat area.
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb((x * 7 + y * 3) % 256, (x * y) % 256, (x + y * 11) % 256));
    PageRecordHeader header;
    header.DpiX = header.DpiY = 600;
    header.PageSize = QSize(4961, 7016);
    header.PrintableRect = QRect(QPoint(), header.PageSize);
    RecordingPaintDevice device(header);
    QPainter painter(&device);
    painter.drawImage(QRect(600, 600, 1600, 1200), photo);
    painter.end();
    // The page is recorded once and written three times, so the files differ only by the quality
    // asked for.
    const std::shared_ptr<PageRecord> page(device.takeRecord());

    // Only 3 must lead to JPEG. The picture stays lossless for 0 and for 9 alike, so a value is
    // not taken as JPEG merely because it is above zero.
    for (const int quality : {0, 3, 9}) {
        TRGPrinter &p = make();
        p.SetPDFMode(true);
        p.JPEGQuality = quality;
        p.OutputFileName = file(QStringLiteral("image%1.pdf").arg(quality));
        p.BeginDoc();
        p.WritePDFPage(*page, QRect(0, 0, 4961, 7016), 4961, 7016, true);
        p.EndDoc();
        const QByteArray bytes = testsupport::readAll(file(QStringLiteral("image%1.pdf").arg(quality)));
        // DCTDecode is the PDF name of the JPEG filter. It stands in the picture's stream
        // dictionary, which a PDF never compresses, so searching the raw bytes is enough.
        EXPECT_EQ(bytes.contains("/DCTDecode"), quality == 3) << quality;
    }
}

} // namespace
