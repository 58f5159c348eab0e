// Page records: what is recorded, the golden dump, and replay at other
// resolutions.
#include "PrintTestSupport.h"
#include "platform/print/PagePlayer.h"
#include "platform/print/PageRecordJson.h"
#include "platform/print/RecordingPaintDevice.h"
#include "platform/print/TCanvas.h"
#include "platform/print/VirtualPrinter.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPainterPath>
#include <QPainter>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Both resolutions are taken over separately, so a printer with unequal ones gives a record whose
// horizontal and vertical units differ.
PageRecordHeader recordTestHeader(const PrinterInfo &printer)
{
    PageRecordHeader header;
    header.DpiX = printer.DpiX;
    header.DpiY = printer.DpiY;
    header.PageSize = printer.PhysicalSize;
    header.PrintableRect = printer.printableRect();
    header.Setup = VirtualPrinter::defaultSetup(printer);
    return header;
}

// A small invoice-like page drawn through the platform canvas, placed in
// design pixels (96 per inch) scaled to the printer as the layout engine
// does.
std::unique_ptr<PageRecord> recordTestPage(const PrinterInfo &printer)
{
    // The device is declared first because painter and canvas draw on it: they are destroyed
    // before it.
    RecordingPaintDevice device(recordTestHeader(printer));
    QPainter painter(&device);
    TCanvas canvas(&painter, printer.DpiX, printer.DpiY);
    // Multiplied first, then divided as floating point and rounded: at 600 dpi a design position
    // of 48 becomes 300 and 200 becomes 1250, while at 300 dpi 48 becomes 150. The pen's width
    // goes by the horizontal scale alone, 1 giving 6.25 and so 6 at 600 dpi.
    auto sx = [&](int v) { return int(std::lround(v * printer.DpiX / 96.0)); };
    auto sy = [&](int v) { return int(std::lround(v * printer.DpiY / 96.0)); };
    device.setProvenance({QStringLiteral("Cadre1"), QStringLiteral("TRGShape"), QStringLiteral("Entete")});
    canvas.Pen()->SetWidth(sx(1));
    canvas.Brush()->SetStyle(bsClear);
    canvas.Rectangle(sx(48), sy(48), sx(336), sy(144));
    device.setProvenance({QStringLiteral("Titre"), QStringLiteral("TRGTextField"), QStringLiteral("Entete")});
    canvas.Font()->SetName(QStringLiteral("Arial"));
    canvas.Font()->SetSize(14);
    canvas.TextOut(sx(60), sy(60), QStringLiteral("Facture n° 42"));
    // Cleared before the line is drawn, so that the line is not put down to Titre.
    device.setProvenance({});
    canvas.MoveTo(sx(48), sy(200));
    canvas.LineTo(sx(720), sy(200));
    // The painter has to finish with the device before the record is taken out of it.
    painter.end();
    return device.takeRecord();
}

QString recordTestGoldenPath()
{
    // The macro must expand to a string literal, as the compiler joins it to the path that
    // follows.
    return QStringLiteral(QUENOR_CORPUS_DIR "/print/page-record.json");
}

} // namespace

TEST(PageRecord, TheDumpMatchesTheGolden)
{
    const QByteArray dump = PageRecordJson::dump(*recordTestPage(VirtualPrinter::a4At600()));
    // Setting the variable, even to nothing, replaces the golden with the present dump, and the
    // comparison below then reads back what was just written. The file is closed at the end of
    // this block, so its content is on disk before it is opened again.
    if (qEnvironmentVariableIsSet("QUENOR_WRITE_GOLDEN")) {
        QFile out(recordTestGoldenPath());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(dump);
    }
    QFile golden(recordTestGoldenPath());
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << qPrintable(recordTestGoldenPath());
    EXPECT_EQ(QString::fromUtf8(dump), QString::fromUtf8(golden.readAll()));
}

// Fifty lines drawn with an unchanged pen: the steps stay fifty, since MoveTo adds none and lines
// are not merged, but they share one entry in the pens list.
TEST(PageRecord, StylesAreStoredOnce)
{
    RecordingPaintDevice device(recordTestHeader(VirtualPrinter::a4At600()));
    QPainter painter(&device);
    TCanvas canvas(&painter, 600, 600);
    for (int row = 0; row < 50; ++row) {
        canvas.MoveTo(0, row * 10);
        canvas.LineTo(100, row * 10);
    }
    painter.end();
    EXPECT_EQ(device.record().primitives().size(), 50u);
    EXPECT_EQ(device.record().pens().size(), 1u);
}

TEST(PageRecord, ARecordedTextDocumentReplaysWhereItWasDrawn)
{
    // Laid out once at the printer's resolution, then drawn both directly
    // and through a record onto images of that resolution.
    const int dpi = 150;
    QTextDocument document;
    document.setHtml(QStringLiteral("<p style='font-family:Liberation Sans; font-size:12pt'>Montant hors taxes "
                                    "<b>1 250,00 €</b></p><p style='font-family:Liberation Serif; "
                                    "font-size:10pt'><u>TVA</u> à 20 % : 250,00 €<br/>Total : 1 500,00 €</p>"));
    const QSize size(900, 300);
    QImage direct = printTestImage(size, dpi, dpi);
    {
        QPainter painter(&direct);
        // The layout takes its resolution from this device: at 150 dpi the 12pt text is 12 * 150 /
        // 72 = 25 pixels high. The text width comes next, so the lines are broken with those
        // metrics.
        document.documentLayout()->setPaintDevice(&direct);
        document.setTextWidth(size.width());
        document.drawContents(&painter);
    }
    PageRecordHeader header;
    header.DpiX = header.DpiY = dpi;
    header.PageSize = size;
    RecordingPaintDevice device(header);
    {
        QPainter painter(&device);
        // The layout is pointed at the recording device, whose header has the same 150 dpi. With
        // another resolution the lines could break elsewhere and the two images would not be
        // comparable.
        document.documentLayout()->setPaintDevice(&device);
        document.setTextWidth(size.width());
        document.drawContents(&painter);
    }
    QImage replayed = printTestImage(size, dpi, dpi);
    {
        QPainter painter(&replayed);
        PagePlayer::play(device.record(), painter, 1.0, 1.0);
    }
    const QRect a = printTestInkBox(direct);
    const QRect b = printTestInkBox(replayed);
    // Two blank images would agree with each other, so the direct drawing must show ink before the
    // boxes are compared.
    ASSERT_FALSE(a.isNull());
    EXPECT_NEAR(b.left(), a.left(), 3);
    EXPECT_NEAR(b.top(), a.top(), 3);
    EXPECT_NEAR(b.right(), a.right(), 3);
    EXPECT_NEAR(b.bottom(), a.bottom(), 3);
    // The boxes can't tell a text drawn twice or a lost underline inside them, but the amount of
    // ink can. With 5000 inked pixels drawn directly, the replay may have 4500 to 5500.
    const double inkA = printTestInkCount(direct), inkB = printTestInkCount(replayed);
    EXPECT_NEAR(inkB, inkA, inkA * 0.1) << "the same text, underline included, once";
}

TEST(PageRecord, TurnedTextReplaysAlongItsAngle)
{
    // Drawn turned about its origin both directly and through a record, at
    // the record's scale and at twice it.
    const int dpi = 150;
    const QSize size(400, 400);
    const QPointF origin(200, 200);
    const auto draw = [&](QPainter &painter, double angle) {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(24);
        painter.setFont(font);
        painter.translate(origin);
        // QPainter turns clockwise for a positive angle, so the minus sign makes the angle count
        // counterclockwise, as the recorded font's Angle does. At 90 the text runs upwards from
        // the origin.
        painter.rotate(-angle);
        painter.drawText(QPointF(0, 0), QStringLiteral("Montant (€)"));
    };
    for (const double angle : {90.0, 30.0, 180.0, 270.0}) {
        SCOPED_TRACE(angle);
        PageRecordHeader header;
        header.DpiX = header.DpiY = dpi;
        header.PageSize = size;
        RecordingPaintDevice device(header);
        {
            QPainter painter(&device);
            draw(painter, angle);
        }
        ASSERT_EQ(device.record().fonts().size(), 1u);
        // The painter passes on a matrix rather than an angle, hence the small tolerance for the
        // way back. The angle is expected in the form it was given: 270 must not come back as -90.
        EXPECT_NEAR(device.record().fonts()[0].Angle, angle, 1e-9);
        for (const int scale : {1, 2}) {
            QImage direct = printTestImage(size * scale, dpi * scale, dpi * scale);
            {
                QPainter painter(&direct);
                // Scaled before draw moves to the origin, so the origin is scaled too: at scale 2
                // it falls on (400, 400) of an 800 by 800 image, where the replay has to put it.
                // The tolerance grows with the scale, from 3 to 6 pixels.
                painter.scale(scale, scale);
                draw(painter, angle);
            }
            QImage replayed = printTestImage(size * scale, dpi * scale, dpi * scale);
            {
                QPainter painter(&replayed);
                PagePlayer::play(device.record(), painter, scale, scale);
            }
            const QRect a = printTestInkBox(direct);
            const QRect b = printTestInkBox(replayed);
            ASSERT_FALSE(a.isNull());
            EXPECT_NEAR(b.left(), a.left(), 3 * scale);
            EXPECT_NEAR(b.top(), a.top(), 3 * scale);
            EXPECT_NEAR(b.right(), a.right(), 3 * scale);
            EXPECT_NEAR(b.bottom(), a.bottom(), 3 * scale);
        }
    }
}

// The frame's top at design position 48 is recorded as 300 at 600 dpi and as 150 at 300 dpi.
// Replayed at 96 / 600 = 0.16 and 96 / 300 = 0.32, both land on 48 again. The sheet is A4 at 96
// dpi, 210 by 297 mm rounded to pixels.
TEST(PageRecord, APageAt600x300LandsWhereTheOneAt600x600Does)
{
    // Both replayed on a 96-dpi sheet image.
    const QSize sheet(794, 1123);
    QImage images[2];
    const PrinterInfo printers[2] = {VirtualPrinter::a4At600(), VirtualPrinter::a4At600x300()};
    for (int i = 0; i < 2; ++i) {
        const auto record = recordTestPage(printers[i]);
        images[i] = printTestImage(sheet);
        QPainter painter(&images[i]);
        PagePlayer::play(*record, painter, PagePlayer::scaleFor(record->header().DpiX, 96),
                         PagePlayer::scaleFor(record->header().DpiY, 96));
    }
    // This box is set by the frame at the left and top and by the line at the right and bottom, so
    // a misplaced title would not change it; the title gets its own check below.
    const QRect a = printTestInkBox(images[0]);
    const QRect b = printTestInkBox(images[1]);
    ASSERT_FALSE(a.isNull());
    EXPECT_NEAR(b.left(), a.left(), 1);
    EXPECT_NEAR(b.top(), a.top(), 1);
    EXPECT_NEAR(b.right(), a.right(), 1);
    EXPECT_NEAR(b.bottom(), a.bottom(), 1);
    // The title too, inside the frame.
    const QRect frame(48, 48, 289, 97);
    // Four pixels are cut off on each side to leave out the frame's outline, which would otherwise
    // set the box. What remains is x 52 to 332 and y 52 to 140, and the boxes found are relative
    // to that corner.
    const QRect titleA = printTestInkBox(images[0].copy(frame.adjusted(4, 4, -4, -4)));
    const QRect titleB = printTestInkBox(images[1].copy(frame.adjusted(4, 4, -4, -4)));
    ASSERT_FALSE(titleA.isNull());
    EXPECT_NEAR(titleB.left(), titleA.left(), 2);
    EXPECT_NEAR(titleB.top(), titleA.top(), 2);
    EXPECT_NEAR(titleB.right(), titleA.right(), 3);
    EXPECT_NEAR(titleB.bottom(), titleA.bottom(), 2);
}

TEST(PageRecord, NestedRecordsAndClipsReplayInsideTheirBox)
{
    PageRecordHeader header;
    header.DpiX = header.DpiY = 96;
    header.PageSize = QSize(100, 100);
    RecordingPaintDevice inner(header);
    {
        QPainter painter(&inner);
        painter.fillRect(QRect(0, 0, 100, 100), Qt::black);
    }
    // Taken once the inner painter is gone, and turned into a shared pointer because the outer
    // page keeps the nested record by sharing it.
    auto nested = std::shared_ptr<const PageRecord>(inner.takeRecord());
    RecordingPaintDevice outer(header);
    {
        QPainter painter(&outer);
        painter.setClipRect(QRect(0, 0, 30, 100));
        painter.fillRect(QRect(0, 0, 100, 10), Qt::black);
    }
    auto page = outer.takeRecord();
    // Added after a step recorded under a clip that ends at x = 30. The box starts at x = 50, so
    // if that clip were still in force during replay the nested page would vanish.
    page->appendRecord(QRectF(50, 50, 20, 10), nested);
    QImage image = printTestImage(QSize(100, 100));
    {
        QPainter painter(&image);
        PagePlayer::play(*page, painter, 1, 1);
    }
    EXPECT_EQ(printTestInkBox(image.copy(0, 0, 100, 40)), QRect(0, 0, 30, 10)) << "the clip holds";
    // The copy starts at y = 40, so the box's top at 50 is found at 10. The nested page's 100 by
    // 100 units are scaled by 0.2 across and 0.1 down to give 20 by 10.
    EXPECT_EQ(printTestInkBox(image.copy(0, 40, 100, 60)), QRect(50, 10, 20, 10)) << "the nested page is stretched "
                                                                                      "into its box, unclipped";
}

TEST(PageRecord, AClipThatIsNoRectangleKeepsItsShape)
{
    PageRecordHeader header;
    header.DpiX = header.DpiY = 96;
    header.PageSize = QSize(100, 100);
    RecordingPaintDevice device(header);
    {
        QPainter painter(&device);
        QPainterPath disc;
        disc.addEllipse(QRectF(0, 0, 100, 100));
        painter.setClipPath(disc);
        // Without IntersectClip the rectangle would replace the disc. Together they leave the
        // disc's upper half.
        painter.setClipRect(QRect(0, 0, 100, 50), Qt::IntersectClip);
        painter.fillRect(QRect(0, 0, 100, 100), Qt::black);
    }
    QImage image = printTestImage(QSize(100, 100));
    {
        QPainter painter(&image);
        PagePlayer::play(device.record(), painter, 1, 1);
    }
    // The disc has its centre at (50, 50) and a radius of 50. This point is 40 from the centre and
    // above the rectangle's edge at y = 50; (3, 3) is about 66 away; (50, 70) is inside the disc
    // but below the edge.
    EXPECT_TRUE(printTestIsInk(image, 50, 10));
    EXPECT_FALSE(printTestIsInk(image, 3, 3)) << "outside the disc";
    EXPECT_FALSE(printTestIsInk(image, 50, 70)) << "below the rectangle";
}

// One unusable scale is enough to stop the whole replay, even when the other axis has a good one
// such as 0.16.
TEST(PageRecord, BadScalesAndResolutionsDrawNothing)
{
    const auto record = recordTestPage(VirtualPrinter::a4At600());
    const struct
    {
        const char *what;
        qreal sx, sy;
    } cases[] = {
        {"scale 0", 0, 0},
        {"negative scale", -0.16, 0.16},
        {"not a number", std::nan(""), 0.16},
        {"infinite", INFINITY, 0.16},
        {"a record header of 0 dpi", PagePlayer::scaleFor(0, 96), PagePlayer::scaleFor(0, 96)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QImage image = printTestImage(QSize(100, 100));
        QPainter painter(&image);
        PagePlayer::play(*record, painter, c.sx, c.sy);
        // The painter is ended before the image's pixels are counted.
        painter.end();
        EXPECT_EQ(printTestInkCount(image), 0);
    }
    PageRecordHeader zero;
    RecordingPaintDevice device(zero);
    EXPECT_EQ(device.logicalDpiX(), 96) << "a device of 0 dpi records at 96";
    QImage image = printTestImage(QSize(10, 10));
    QPainter painter(&image);
    // No expectation follows: the call has to come back without a crash for a record whose header
    // was never filled in.
    PagePlayer::playInto(PageRecord(zero), painter, QRectF(0, 0, 10, 10));
}
