// The outline pass over a PDF that QPdfWriter wrote, read back with libqpdf.
#include "platform/print/PdfOutline.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

namespace {

// Writes the given number of A4 pages; newPage is skipped for the first because the writer already
// starts on one. At 72 dpi one unit is one PDF point. The painter is declared after the writer, so
// it is destroyed first and painting ends before the writer goes, leaving a finished file on
// return.
void writeOutlineTestPdf(const QString &fileName, int pages)
{
    QPdfWriter writer(fileName);
    writer.setResolution(72);
    QPainter painter(&writer);
    for (int i = 0; i < pages; ++i) {
        if (i)
            writer.newPage();
        painter.drawText(100, 100, QStringLiteral("Page %1").arg(i + 1));
    }
}

// One bookmark as found in the file: page is a zero-based index, y is in points from the bottom of
// the page, and count is the outline's own signed count.
struct ReadOutline
{
    std::string title;
    int page;
    double y;
    int count;
    std::vector<ReadOutline> children;
};

// Reads one level and calls itself for the children, so the result has the same nesting as the
// outline in the file.
std::vector<ReadOutline> readOutlineLevel(std::vector<QPDFOutlineObjectHelper> items, QPDF &pdf)
{
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
    std::vector<ReadOutline> read;
    for (QPDFOutlineObjectHelper &item : items) {
        QPDFObjectHandle dest = item.getDest();
        // Stays -1 when the destination names none of the document's pages, which the page checks
        // would then show.
        int page = -1;
        // A destination refers to its page as an object, not by number, so the index is found by
        // comparing object identities.
        for (size_t i = 0; i < pages.size(); ++i)
            if (dest.getArrayItem(0).getObjGen() == pages[i].getObjectHandle().getObjGen())
                page = int(i);
        // Item 3 of the destination array is the top coordinate, after the page, the fit type and
        // the left position.
        read.push_back({item.getTitle(), page, dest.getArrayItem(3).getNumericValue(), item.getCount(),
                        readOutlineLevel(item.getKids(), pdf)});
    }
    return read;
}

// Covers nesting, order and a title beyond ASCII, which must survive the PDF's string encoding.
TEST(PdfOutlineTest, BookmarksAWithChildBThenCAreReadBack)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain.pdf"));
    const QString out = dir.filePath(QStringLiteral("out.pdf"));
    writeOutlineTestPdf(plain, 2);

    PdfOutlineItem a{QStringLiteral("Années €"), 0, 10, 20, false, {}};
    a.children.push_back({QStringLiteral("B"), 0, 10, 300, false, {}});
    const std::vector<PdfOutlineItem> items{a, {QStringLiteral("C"), 1, 0, 0, false, {}}};
    QString error;
    ASSERT_TRUE(writePdfOutline(plain, out, items, &error)) << error.toStdString();

    QPDF pdf;
    const QByteArray outName = QFile::encodeName(out);
    pdf.processFile(outName.constData());
    QPDFOutlineDocumentHelper outline(pdf);
    const std::vector<ReadOutline> top = readOutlineLevel(outline.getTopLevelOutlines(), pdf);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].title, "Années €");
    EXPECT_EQ(top[0].page, 0);
    ASSERT_EQ(top[0].children.size(), 1u);
    EXPECT_EQ(top[0].children[0].title, "B");
    // y counts from the top in the call, from the bottom in the file (A4 at 72 dpi).
    EXPECT_NEAR(top[0].children[0].y, 841.89 - 300, 1.0);
    // An open item counts its visible descendants as a positive number: here only B.
    EXPECT_EQ(top[0].count, 1);
    EXPECT_EQ(top[1].title, "C");
    EXPECT_EQ(top[1].page, 1);
    EXPECT_TRUE(top[1].children.empty());
}

// A page index of 7 in a two-page file is brought back to the last page, index 1, and does not
// make the call fail.
TEST(PdfOutlineTest, AClosedLevelCountsNegativeAndAPageOutOfRangeAimsAtTheLast)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain.pdf"));
    const QString out = dir.filePath(QStringLiteral("out.pdf"));
    writeOutlineTestPdf(plain, 2);
    PdfOutlineItem a{QStringLiteral("A"), 7, 0, 0, true, {}};
    a.children = {{QStringLiteral("B1"), 0, 0, 0, false, {}}, {QStringLiteral("B2"), 0, 0, 0, false, {}}};
    ASSERT_TRUE(writePdfOutline(plain, out, {a}));

    QPDF pdf;
    const QByteArray outName = QFile::encodeName(out);
    pdf.processFile(outName.constData());
    const std::vector<ReadOutline> top = readOutlineLevel(QPDFOutlineDocumentHelper(pdf).getTopLevelOutlines(), pdf);
    ASSERT_EQ(top.size(), 1u);
    // A closed item carries the negative of what opening it would show: two children give -2.
    EXPECT_EQ(top[0].count, -2);
    EXPECT_EQ(top[0].page, 1);
    EXPECT_EQ(top[0].children.size(), 2u);
}

// Three failures: input that is no PDF, an output folder that does not exist and is not created,
// and an input file that is absent. The outline is empty in each, so the items cannot be the
// cause.
TEST(PdfOutlineTest, UnreadableInputOrUnwritableOutputIsAFailureWithAReason)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain.pdf"));
    writeOutlineTestPdf(plain, 1);
    QFile garbage(dir.filePath(QStringLiteral("garbage.pdf")));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("not a pdf");
    garbage.close();

    QString error;
    EXPECT_FALSE(writePdfOutline(garbage.fileName(), dir.filePath(QStringLiteral("o.pdf")), {}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(writePdfOutline(plain, dir.filePath(QStringLiteral("missing/o.pdf")), {}, &error));
    EXPECT_FALSE(writePdfOutline(dir.filePath(QStringLiteral("absent.pdf")), dir.filePath(QStringLiteral("o.pdf")),
                                 {}, &error));
}

} // namespace
