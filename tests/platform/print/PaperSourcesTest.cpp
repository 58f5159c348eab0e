// Paper sources of a queue: the numbers the system gives them, the choices
// a PPD offers, bad PPD files; the options a CUPS job goes with; a job on a
// queue that is gone.
#include "platform/print/CupsJobDevice.h"
#include "platform/print/CupsJobOptions.h"
#include "platform/print/CupsQueue.h"
#include "platform/print/PaperSourceNumbers.h"
#include "platform/print/PpdInputSlots.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each source carries only its keyword, with an empty name and number 0, so a name or number seen
// after numbering was put there by numbered().
PaperSources keywords(const QStringList &list)
{
    PaperSources sources;
    for (const QString &keyword : list)
        sources.append({keyword, QString(), 0});
    return sources;
}

// Reduces the sources to their numbers in list order, so that one comparison checks the values,
// the order and which sources were dropped.
QList<int> numbersOf(const PaperSources &sources)
{
    QList<int> numbers;
    for (const PaperSource &s : sources)
        numbers << s.Number;
    return numbers;
}

// Keywords from IPP and choices from a PPD go through the same numbering, and spellings of one
// source share a number: "auto" and "AutoSelect" both give 7. A source whose number is already
// taken is dropped, yet it still uses up its place. With top, upper, tray-3, upper would be 1
// again and goes, while tray-3 at index 2 becomes 256 + 2 = 258.
TEST(PaperSourceNumbersTest, KeywordsAndPpdChoicesTakeTheSystemsNumbers)
{
    const struct
    {
        const char *what;
        QStringList queue;
        QList<int> numbers;
    } cases[] = {
        {"IPP keywords", {"auto", "manual", "envelope", "large-capacity", "top", "bottom", "middle"},
         {7, 4, 5, 11, 1, 2, 3}},
        {"PPD choices", {"AutoSelect", "ManualFeed", "Upper", "Lower", "LargeCapacity", "Cassette"},
         {7, 4, 1, 2, 11, 14}},
        // Others: 256 + their place in the queue's list, the skipped ones counted.
        {"a tray of its own", {"auto", "tray-1", "tray-2"}, {7, 257, 258}},
        {"unknown first", {"photo", "manual"}, {256, 4}},
        {"an empty keyword is left out", {"", "tray-1"}, {257}},
        {"a duplicate keeps the first", {"manual", "Manual", "manual-feed"}, {4}},
        {"upper after top", {"top", "upper", "tray-3"}, {1, 258}},
        {"none", {}, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(numbersOf(PaperSourceNumbers::numbered(keywords(c.queue))), c.numbers) << c.what;
    // Numbering also settles the name: an empty one is replaced by the keyword, while one that is
    // present, such as "Manuel", is kept as it is.
    const PaperSources named = PaperSourceNumbers::numbered({{"tray-1", "", 0}, {"manual", "Manuel", 0}});
    EXPECT_EQ(named.at(0).Name, QStringLiteral("tray-1")) << "named by its keyword";
    EXPECT_EQ(named.at(1).Name, QStringLiteral("Manuel"));
}

// None of these keywords has a number of its own, so each takes 256 plus its index: bac-0 gets
// 256, and the long one at index 1000 gets 1256. The long name must come through uncut.
TEST(PaperSourceNumbersTest, ManySourcesAndLongNamesAreNumberedInOrder)
{
    QStringList queue;
    for (int i = 0; i < 1000; ++i)
        queue << QStringLiteral("bac-%1").arg(i);
    queue << QString(10000, QLatin1Char('x'));
    const PaperSources sources = PaperSourceNumbers::numbered(keywords(queue));
    // Stops the test here on a wrong size, because front() and back() below need a list that is
    // not empty.
    ASSERT_EQ(sources.size(), 1001);
    EXPECT_EQ(sources.front().Number, 256);
    EXPECT_EQ(sources.back().Number, 1256);
    EXPECT_EQ(sources.back().Name.size(), 10000);
}

// Reading the PPD gives keyword and translated name in file order and leaves the numbers at 0;
// numbering is a separate step that follows.
TEST(PpdInputSlotsTest, TheChoicesOfAPpdInTheirOrder)
{
    const PaperSources choices = ppdInputSlots(testsupport::corpusDir() + QStringLiteral("/print/sources.ppd"));
    const PaperSources expected = {{"Auto", "Automatique", 0}, {"Manual", "Manuel", 0}, {"Tray1", "Bac 1", 0},
                                   {"Upper", "Bac sup", 0},    {"Top", "Haut", 0}};
    EXPECT_EQ(choices, expected);
    // Five choices give four numbers. Auto is 7, Manual is 4, Tray1 at index 2 is 258 and Upper
    // takes 1; Top would be 1 as well, so it is dropped.
    EXPECT_EQ(numbersOf(PaperSourceNumbers::numbered(choices)), QList<int>({7, 4, 258, 1}));
}

// A file that cannot be read as a PPD yields an empty list rather than an error, so the caller
// needs no separate failure path. An absent file and an empty path behave the same.
TEST(PpdInputSlotsTest, BadFilesGiveNoSource)
{
    QTemporaryDir dir;
    const QByteArray whole = testsupport::readAll(testsupport::corpusDir() + QStringLiteral("/print/sources.ppd"));
    // The truncated case keeps ten bytes from this offset, which ends the file at "*OpenUI *I", in
    // the middle of the option's name.
    const qsizetype slotsAt = whole.indexOf("*OpenUI *InputSlot");
    const struct
    {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"truncated inside its source option", whole.left(slotsAt + 10)},
        {"not a PPD", QByteArray("%PDF-1.4\n1 0 obj\n<<>>\nendobj\n")},
        {"binary", QByteArray(4096, '\xff')},
    };
    for (const auto &c : cases) {
        const QString path = dir.filePath(QStringLiteral("mauvais.ppd"));
        testsupport::writeAll(path, c.bytes);
        EXPECT_TRUE(ppdInputSlots(path).isEmpty()) << c.what;
    }
    EXPECT_TRUE(ppdInputSlots(dir.filePath(QStringLiteral("absent.ppd"))).isEmpty());
    EXPECT_TRUE(ppdInputSlots(QString()).isEmpty());
}

// The options are compared as a list, so their order counts as well as their values; a source,
// when there is one, comes last.
TEST(CupsJobOptionsTest, TheSetupAndTheSourceAsOptions)
{
    // Starts from a default PageSetup and applies the change, so each case names only the fields
    // that matter to it.
    const auto setupWith = [](std::function<void(PageSetup &)> change) {
        PageSetup setup;
        change(setup);
        return setup;
    };
    // What a default setup gives; the two source cases below add a single option to this list.
    const QList<CupsOption> plain = {{"copies", "1"},
                                     {"multiple-document-handling", "separate-documents-uncollated-copies"},
                                     {"print-color-mode", "monochrome"},
                                     {"sides", "one-sided"},
                                     {"media", "A4"}};
    const struct
    {
        const char *what;
        PageSetup setup;
        QString source;
        bool ppd;
        QList<CupsOption> options;
    } cases[] = {
        {"the defaults", PageSetup(), "", false, plain},
        {"copies collated in colour, long edge",
         setupWith([](PageSetup &s) {
             // Color 2 becomes "color", Duplex 2 the long edge and PaperSize 11 the media name A5.
             s.Copies = 3;
             s.Collate = true;
             s.Color = 2;
             s.Duplex = 2;
             s.PaperSize = 11;
         }),
         "", false,
         {{"copies", "3"},
          {"multiple-document-handling", "separate-documents-collated-copies"},
          {"print-color-mode", "color"},
          {"sides", "two-sided-long-edge"},
          {"media", "A5"}}},
        {"short edge, no copy is one copy, a paper of its own size",
         setupWith([](PageSetup &s) {
             // A count of 0 is still sent as one copy. Paper 0 has no media name, so the media
             // option is left out altogether instead of being sent empty.
             s.Copies = 0;
             s.Duplex = 3;
             s.PaperSize = 0;
         }),
         "", false,
         {{"copies", "1"},
          {"multiple-document-handling", "separate-documents-uncollated-copies"},
          {"print-color-mode", "monochrome"},
          {"sides", "two-sided-short-edge"}}},
        {"an IPP queue's source", PageSetup(), "tray-1", false, plain + QList<CupsOption>{{"media-source", "tray-1"}}},
        {"a PPD queue's source", PageSetup(), "Tray1", true, plain + QList<CupsOption>{{"InputSlot", "Tray1"}}},
    };
    // The ppd flag decides the option's name: InputSlot for a PPD queue, media-source otherwise.
    // An empty source adds neither.
    for (const auto &c : cases)
        EXPECT_EQ(cupsJobOptions(c.setup, c.source, c.ppd), c.options) << c.what;
}

// An A4 sheet in dots at 600 dpi: 210 mm / 25.4 * 600 is about 4961 and 297 mm gives 7016. A
// margin of 100 dots on each side leaves 4961 - 200 = 4761 by 6816.
PrinterInfo a4At600()
{
    PrinterInfo info;
    info.DpiX = info.DpiY = 600;
    info.PhysicalSize = QSize(4961, 7016);
    info.PrintableOffset = QPoint(100, 100);
    info.PrintableSize = QSize(4761, 6816);
    return info;
}

// A missing queue is not noticed while the job is drawn: beginDocument succeeds and pages go to a
// local file. Only endDocument fails, and it must then both set the error and remove that file.
TEST(CupsJobDeviceTest, AQueueGoneGivesTheJobsErrorAndLeavesNoFile)
{
    EXPECT_TRUE(cupsQueueSources(QStringLiteral("quenor-file-absente")).Sources.isEmpty());
    EXPECT_TRUE(cupsQueueSources(QString()).Sources.isEmpty());
    CupsJobDevice job(QStringLiteral("quenor-file-absente"), a4At600(), {{"copies", "1"}});
    ASSERT_TRUE(job.beginDocument(QStringLiteral("Etat")));
    // Taken while the job is running, since the name is needed after the end to check that the
    // file has gone.
    const QString document = job.documentFileName();
    EXPECT_TRUE(QFileInfo::exists(document));
    job.beginPage();
    job.painter().drawText(QPoint(100, 100), QStringLiteral("Bonjour"));
    job.endPage();
    EXPECT_FALSE(job.endDocument());
    EXPECT_FALSE(job.errorString().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(document));
}

// Aborting with a page still open must work without endPage, and it clears the file name as well
// as deleting the file.
TEST(CupsJobDeviceTest, AnAbortedJobLeavesNoFileAndADeviceWithoutSheetDoesNotStart)
{
    CupsJobDevice job(QStringLiteral("quenor-file-absente"), a4At600(), {});
    ASSERT_TRUE(job.beginDocument(QStringLiteral("Etat")));
    const QString document = job.documentFileName();
    job.beginPage();
    job.abortDocument();
    EXPECT_FALSE(QFileInfo::exists(document));
    EXPECT_TRUE(job.documentFileName().isEmpty());

    // A default PrinterInfo describes no sheet to draw on, so the job is refused at the start,
    // with a reason, before any page is begun.
    CupsJobDevice gone(QStringLiteral("quenor-file-absente"), PrinterInfo(), {});
    EXPECT_FALSE(gone.beginDocument(QStringLiteral("Etat")));
    EXPECT_FALSE(gone.errorString().isEmpty());
}

} // namespace
