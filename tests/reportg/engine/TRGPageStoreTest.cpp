// Finished pages kept in the page store: read back as they were drawn, only
// a few held in memory, and a store that cannot write stops with a message
// and leaves no file behind.
#include "support/EngineFixture.h"

#include "platform/rtl/EnvironmentGuard.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/PrivateTempFolder.h"
#include "reportg/engine/TRGPageInfo.h"
#include "reportg/engine/TRGPageStore.h"
#include "reportg/engine/TRGPrint.h"
#include "support/RaisedMessage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The user's private temporary folder inside a folder of the test's own.
struct OwnTemporaryFolder
{
    // Must stay the first member: tmpdir is initialised from its path, and being destroyed last it
    // outlives both guards.
    QTemporaryDir base;
    // Both variables are overridden so that the store's private folder falls under base and not in
    // the real one of the user running the tests.
    EnvironmentGuard runtime{"XDG_RUNTIME_DIR", QByteArray()};
    EnvironmentGuard tmpdir{"TMPDIR", base.path().toUtf8()};

    QString privateFolder() const { return PrivateTempFolder(base.path()).path(); }
    QStringList filesLeft() const
    {
        // Hidden and system entries are included, so a leftover under any kind of name is
        // reported.
        return QDir(privateFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
};

// Writes past limit bytes fail (EFBIG), as on a full disk, while it lives.
class FileSizeLimit
{
public:
    // The signal is ignored before the limit is lowered. By default SIGXFSZ ends the process, so a
    // write past the limit would kill the test program instead of failing with EFBIG.
    explicit FileSizeLimit(rlim_t limit)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit goes down. The hard one keeps its value, which lets an ordinary
        // process raise the soft limit again in the destructor.
        const rlimit size{limit, m_old.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &size);
    }
    // Undone in the reverse order: the limit is lifted before the signal gets its old handling
    // back, so a low limit never meets the default action.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldSignal);
    }
    // A copy would restore the limit and the signal a second time, possibly in the middle of
    // another object's life.
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_old{};
    void (*m_oldSignal)(int) = SIG_DFL;
};

// A page of its own: a line and rows texts naming the page.
std::unique_ptr<PageRecord> pageDrawing(int number, int rows = 3)
{
    PageRecordHeader header;
    header.DpiX = header.DpiY = 600;
    header.PageSize = QSize(4960, 7016);
    auto record = std::make_unique<PageRecord>(header);
    PagePrimitive line;
    line.Pen = record->addPen({});
    // The line lies at the height of the page number, at y 3 for page 3, so the geometry read back
    // also tells which page it came from.
    line.Line = QLineF(0, number, 100.5, number);
    record->append(line);
    for (int row = 0; row < rows; ++row) {
        PagePrimitive text;
        text.Kind = PrimitiveKind::Text;
        text.Font = record->addFont({QStringLiteral("Arial"), 69});
        text.Point = QPointF(10, 100 * row + 0.25);
        text.Text = QStringLiteral("Page %1, ligne %2").arg(number).arg(row);
        record->append(text);
    }
    return record;
}

QString firstText(TRGPageInfo &page)
{
    // Asking for the drawing brings a stored page back into memory, so this helper also changes
    // which pages the store holds there. The line is primitive 0, and the first text is therefore
    // primitive 1.
    const auto &primitives = page.GetMetafile().primitives();
    return primitives.size() > 1 ? primitives[1].Text : QString();
}

TEST(TRGPageStore, StoredPagesReadBackAndOnlyTheLastReadStayInMemory)
{
    OwnTemporaryFolder folder;
    auto store = std::make_shared<TRGPageStore>();
    TRGPageInfos pages;
    for (int i = 1; i <= 10; ++i) {
        TRGPageInfo *page = pages.Add();
        page->SetMetafile(pageDrawing(i));
        // The page gives its drawing to the store: it still has one, but no longer in memory.
        page->StoreMetafile(store);
        EXPECT_TRUE(page->HasMetafile());
        EXPECT_FALSE(page->IsMetafileInMemory());
    }
    // The file has contents although the folder listing below is empty: on Unix a file removed
    // from its folder stays usable as long as it is held open.
    EXPECT_GT(store->FileSize(), 0);
    EXPECT_TRUE(folder.filesLeft().isEmpty()) << "the file leaves the folder as soon as it is made: "
                                              << folder.filesLeft().join(QLatin1Char(' ')).toStdString();

    // Forward, then back over the same pages, as the preview and printing do.
    for (int pass = 0; pass < 2; ++pass) {
        for (int n = 0; n < 10; ++n) {
            // The first pass reads 0 to 9 and the second 9 to 0, so the second meets both pages
            // still in memory and pages that have to be read again.
            const int i = pass == 0 ? n : 9 - n;
            EXPECT_EQ(firstText(*pages.Items(i)), QStringLiteral("Page %1, ligne 0").arg(i + 1));
            EXPECT_EQ(pages.Items(i)->GetMetafile().primitives()[0].Line.y1(), i + 1);
        }
        // All ten pages were just read, so counting those in memory shows that earlier ones were
        // dropped as later ones came in.
        int inMemory = 0;
        for (int i = 0; i < pages.Count(); ++i)
            inMemory += pages.Items(i)->IsMetafileInMemory() ? 1 : 0;
        EXPECT_EQ(inMemory, int(TRGPageStore::RestoredPagesKept));
    }

    // A page read back stays the same object until others push it out.
    PageRecord &shown = pages.Items(4)->GetMetafile();
    // Between these two calls no other page is read, so the reference taken first must still be
    // the page's current drawing.
    EXPECT_EQ(&shown, &pages.Items(4)->GetMetafile());
    // Pages freed in any order leave the store consistent.
    pages.Delete(4);
    // Page 5 was freed while in memory. Freeing page 1 next moves page 2 to index 0, where its
    // text must still be readable from the store.
    pages.Delete(0);
    EXPECT_EQ(firstText(*pages.Items(0)), QStringLiteral("Page 2, ligne 0"));
    pages.Clear();
    EXPECT_TRUE(folder.filesLeft().isEmpty());
}

TEST(TRGPageStore, AReplacedDrawingLeavesTheStore)
{
    OwnTemporaryFolder folder;
    auto store = std::make_shared<TRGPageStore>();
    TRGPageInfo page;
    page.SetMetafile(pageDrawing(1));
    page.StoreMetafile(store);
    // Reading the page back puts it among those the store may drop from memory. The replacement
    // below has to take it out of them, because the new drawing exists nowhere but in memory.
    page.GetMetafile();
    page.SetMetafile(pageDrawing(2));
    EXPECT_TRUE(page.IsMetafileInMemory());
    // Each turn stores a page, reads it back and frees it at the end of the turn, so restored
    // pages come and go in the store around the replaced one.
    for (int i = 0; i < 8; ++i) {
        TRGPageInfo other;
        other.SetMetafile(pageDrawing(10 + i));
        other.StoreMetafile(store);
        other.GetMetafile();
    }
    EXPECT_EQ(firstText(page), QStringLiteral("Page 2, ligne 0")) << "the new drawing, never pushed out";
}

// A full disk: the write fails past a few bytes, or at once.
TEST(TRGPageStore, AStoreThatCannotWriteStopsWithAMessageAndLeavesNothing)
{
    // With 0 the very first byte is refused. With 300 a part is written before the failure, so a
    // partial write is covered as well.
    for (const rlim_t limit : {rlim_t(0), rlim_t(300)}) {
        SCOPED_TRACE(limit);
        OwnTemporaryFolder folder;
        auto store = std::make_shared<TRGPageStore>();
        TRGPageInfo page;
        // Twenty texts make the drawing too large for the 300 byte limit.
        page.SetMetafile(pageDrawing(7, 20));
        QString message;
        {
            // The block keeps the limit to the one call under test: the checks after it and the
            // test's own output must be able to write again.
            const FileSizeLimit full(limit);
            message = testsupport::raisedMessage<EInOutError>([&] { page.StoreMetafile(store); });
        }
        EXPECT_TRUE(message.startsWith(QStringLiteral("Impossible d'écrire les pages de l'impression dans « ")))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(folder.privateFolder()))) << message.toStdString();
        EXPECT_TRUE(folder.filesLeft().isEmpty()) << folder.filesLeft().join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(page.IsMetafileInMemory()) << "the page keeps its drawing";
        // The text comes from the drawing still in memory, which the failed store must have left
        // untouched.
        EXPECT_EQ(firstText(page), QStringLiteral("Page 7, ligne 0"));
    }
}

TEST(TRGPageStore, ARefusedTemporaryFolderIsNamedInTheMessage)
{
    OwnTemporaryFolder folder;
    // A file where the private folder goes.
    const QString privatePath = PrivateTempFolder(folder.base.path()).baseDir()
                                + QStringLiteral("/quenor-%1").arg(::geteuid());
    // A plain file holds the name the private folder needs, so the folder cannot be made. The name
    // ends with the effective user id, for example 1000.
    QFile blocker(privatePath);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto store = std::make_shared<TRGPageStore>();
    TRGPageInfo page;
    page.SetMetafile(pageDrawing(1));
    // The store was created above without complaint: the refused folder shows when the first page
    // is stored.
    const QString message = testsupport::raisedMessage<EInOutError>([&] { page.StoreMetafile(store); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("Impossible de garder les pages de l'impression : ")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(privatePath)) << message.toStdString();
    EXPECT_TRUE(page.IsMetafileInMemory());
}

// The preview's generation: a finished page leaves memory for the store;
// a store that cannot write stops the generation with its message, the
// pages made before kept.
TEST(TRGPageStore, TheGenerationStoresFinishedPagesAndStopsWhenTheStoreCannotWrite)
{
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full);
        OwnTemporaryFolder folder;
        enginetest::EnginePrinter printer;
        rgfixtures::ReportBuilder builder;
        builder.addStructure(TRGReport::HighPageIndex, QStringLiteral("HP"), 50);
        builder.addStructure(TRGReport::BodyIndex, QStringLiteral("B"), 300);
        TRGPrint print(&builder.report(), TRGGenerateParams());
        auto layout = std::make_unique<enginetest::ScriptedLayout>();
        // The last value of a step tells whether the body is finished, so false, false, true
        // spreads it over three pages.
        layout->steps[QStringLiteral("B")] = {{1, 0, false}, {1, 0, false}, {1, 0, true}};
        print.SetLayoutControls(std::move(layout));
        print.Start(0);
        // One page is made before the disk fills up, so the failing case has an earlier page whose
        // survival can be checked.
        ASSERT_EQ(print.GeneratePage(), 1);
        std::unique_ptr<FileSizeLimit> limit;
        // The limit is the present size of the store's file, or 0 when there is no store yet. What
        // is already written stays, and the next page has no room to be added.
        if (full)
            limit = std::make_unique<FileSizeLimit>(print.PageStore() ? print.PageStore()->FileSize() : 0);
        QString message;
        // Ends on the first message, or when GeneratePage returns 0 and the lambda moves the
        // counter to 5. Otherwise five calls are the most it makes.
        for (int page = 0; page < 5 && message.isEmpty(); ++page)
            message = testsupport::raisedMessage<EInOutError>([&] {
                if (print.GeneratePage() == 0)
                    page = 5;
            });
        // Lifted before the checks, which read pages back and may have failures to print.
        limit.reset();
        EXPECT_TRUE(folder.filesLeft().isEmpty()) << folder.filesLeft().join(QLatin1Char(' ')).toStdString();
        TRGPageInfos &pages = *print.GetPageInfos();
        if (full) {
            EXPECT_TRUE(message.startsWith(QStringLiteral("Impossible d'écrire les pages de l'impression")))
                << message.toStdString();
            EXPECT_TRUE(print.Aborted);
            // After the failure a further call returns 0 instead of trying to write again.
            EXPECT_EQ(print.GeneratePage(), 0) << "the generation stops";
            ASSERT_GE(pages.Count(), 1);
            EXPECT_EQ(pages.Items(0)->GetMetafile().header().DpiX, 600) << "the pages made before stay";
            continue;
        }
        EXPECT_TRUE(message.isEmpty()) << message.toStdString();
        ASSERT_EQ(pages.Count(), 3);
        ASSERT_TRUE(print.PageStore());
        EXPECT_GT(print.PageStore()->FileSize(), 0);
        // The drawing is out of memory here, so the next line has to read it back from the store.
        EXPECT_FALSE(pages.Items(0)->IsMetafileInMemory()) << "a finished page waits in the store";
        EXPECT_EQ(pages.Items(0)->GetMetafile().header().DpiX, 600);
    }
}

} // namespace
