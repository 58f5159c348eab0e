// Text a canvas draws on a page being recorded is recorded without being
// shaped; the record must be the one QPainter::drawText leaves, whatever
// the text, font, clip and transform, and whatever is drawn next.
#include "platform/graphics/TFont.h"
#include "platform/print/FontFactory.h"
#include "platform/print/PageRecordJson.h"
#include "platform/print/RecordingPaintDevice.h"
#include "platform/print/TCanvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct RecordedTextCase
{
    const char *what;
    QString text;
    QString family;
    TFontStyles style;
    int dpi;
    // Painter state set before the text (an outer clip, a shift).
    std::function<void(QPainter &)> before;
};

QByteArray recordedTextDump(int dpi, const std::function<void(QPainter &, TCanvas &)> &draw)
{
    PageRecordHeader header;
    header.DpiX = header.DpiY = dpi;
    header.PageSize = QSize(8 * dpi, 11 * dpi);
    RecordingPaintDevice device(header);
    QPainter painter(&device);
    TCanvas canvas(&painter, dpi, dpi);
    draw(painter, canvas);
    painter.end();
    return PageRecordJson::dump(*device.takeRecord());
}

void recordedTextFont(TCanvas &canvas, const RecordedTextCase &c)
{
    canvas.Font()->SetName(c.family);
    canvas.Font()->SetSize(9);
    canvas.Font()->SetStyle(c.style);
    canvas.Font()->SetColor(clNavy);
    canvas.Brush()->SetStyle(bsClear);
}

const QRect recordedTextBox(40, 50, 300, 40);

// What the canvas does for TextRect, drawn straight with the painter.
void painterTextRect(QPainter &painter, TCanvas &canvas, const QString &text, int dpi)
{
    painter.save();
    painter.setClipRect(recordedTextBox, Qt::IntersectClip);
    const QFont font = FontFactory::create(*canvas.Font(), dpi);
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 128));
    painter.drawText(QPoint(44, 55 + QFontMetrics(font).ascent()), text);
    painter.restore();
}

// Drawn after the text with no state change in between: a line, then the
// text again outside any clip.
void recordedTextAfter(QPainter &painter, TCanvas &canvas, const QString &text)
{
    painter.drawLine(QLineF(10, 10, 200, 10));
    canvas.TextOut(20, 120, text);
}

} // namespace

TEST(RecordedText, IsRecordedAsTheTextQPainterDraws)
{
    const auto shift = [](QPainter &p) { p.translate(13, 7); };
    const auto outerClip = [](QPainter &p) { p.setClipRect(QRect(0, 0, 200, 80)); };
    const auto none = [](QPainter &) {};
    const RecordedTextCase cases[] = {
        {"plain Latin text", QStringLiteral("Article 12"), QStringLiteral("Arial"), 0, 96, none},
        {"accents, signs and the euro", QString::fromUtf8("Été à 1 234,50 € « x » ±"), QStringLiteral("Arial"), 0, 600,
         none},
        {"bold italic", QStringLiteral("Total"), QStringLiteral("Times New Roman"),
         TFontStyles(FontStyleBit(fsBold) | FontStyleBit(fsItalic)), 300, none},
        {"underlined: the lines come from the painter", QStringLiteral("Souligné"), QStringLiteral("Arial"),
         FontStyleBit(fsUnderline), 96, none},
        {"struck out", QStringLiteral("Barré"), QStringLiteral("Arial"), FontStyleBit(fsStrikeOut), 96, none},
        {"another script comes in several runs", QString::fromUtf8("Prix 12 € — Αθήνα 東京"), QStringLiteral("Arial"),
         0, 96, none},
        {"a tab", QStringLiteral("A\tB"), QStringLiteral("Arial"), 0, 96, none},
        {"a family that is not installed", QStringLiteral("Quantité 3"), QStringLiteral("Police absente"), 0, 96,
         none},
        {"a shifted painter", QStringLiteral("Décalé"), QStringLiteral("Courier New"), 0, 96, shift},
        {"inside an outer clip", QStringLiteral("Rogné"), QStringLiteral("Arial"), 0, 96, outerClip},
        {"spaces only", QStringLiteral("   "), QStringLiteral("Arial"), 0, 96, none},
    };
    for (const RecordedTextCase &c : cases) {
        const QByteArray viaCanvas = recordedTextDump(c.dpi, [&](QPainter &painter, TCanvas &canvas) {
            c.before(painter);
            recordedTextFont(canvas, c);
            canvas.TextRect(recordedTextBox, 44, 55, c.text);
            recordedTextAfter(painter, canvas, c.text);
        });
        const QByteArray viaPainter = recordedTextDump(c.dpi, [&](QPainter &painter, TCanvas &canvas) {
            c.before(painter);
            recordedTextFont(canvas, c);
            painterTextRect(painter, canvas, c.text, c.dpi);
            painter.drawLine(QLineF(10, 10, 200, 10));
            const QFont font = FontFactory::create(*canvas.Font(), c.dpi);
            painter.setFont(font);
            painter.setPen(QColor(0, 0, 128));
            painter.drawText(QPoint(20, 120 + QFontMetrics(font).ascent()), c.text);
        });
        EXPECT_EQ(viaCanvas, viaPainter) << c.what;
        EXPECT_TRUE(viaCanvas.contains("\"text\"")) << c.what;
    }
}
