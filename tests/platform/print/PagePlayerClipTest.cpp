// Replay puts a record's clip on the painter only where a step might reach
// out of it: what is drawn must be what a replay clipping every step draws.
#include "PrintTestSupport.h"
#include "platform/print/PagePlayer.h"
#include "platform/print/RecordingPaintDevice.h"
#include "platform/print/TCanvas.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// Table cells as the report draws them: each text clipped to its cell, left
// or right aligned, against the cell's edges on odd rows and 3 pixels in on
// even ones; one text longer than its cell (row 3), the texts of row 5
// placed across their cells' top; column lines, and a frame drawn in a
// band's clip that cuts it.
std::unique_ptr<PageRecord> clipTestTable()
{
    PageRecordHeader header;
    header.DpiX = header.DpiY = 96;
    header.PageSize = QSize(600, 260);
    RecordingPaintDevice device(header);
    QPainter painter(&device);
    TCanvas canvas(&painter, 96, 96);
    canvas.Font()->SetName(QStringLiteral("Arial"));
    canvas.Font()->SetSize(11);
    canvas.Brush()->SetStyle(bsClear);
    const int rowHeight = 20;
    const QString texts[] = {QStringLiteral("A000056"), QStringLiteral("Article de la ligne 56"),
                             QStringLiteral("1\u00a0238,04"), QStringLiteral("Tj\u00e9")};
    for (int row = 0; row < 8; ++row) {
        const int top = 8 + row * rowHeight;
        const int pad = row % 2 == 0 ? 3 : 0;
        int left = 10;
        for (const QString &text : texts) {
            const int width = row == 3 && text == texts[0] ? 40 : 140;
            const QRect cell(left, top, width, rowHeight);
            const int textWidth = canvas.TextWidth(text);
            const bool right = text.front().isDigit();
            const int y = row == 5 ? top - 6 : top + pad / 2;
            canvas.TextRect(cell, right ? cell.left() + width - pad - textWidth : cell.left() + pad, y, text);
            left += width + 5;
        }
    }
    canvas.Pen()->SetWidth(2);
    for (int x : {8, 153, 298, 443, 588})
        canvas.MoveTo(x, 8), canvas.LineTo(x, 168);
    painter.setClipRect(QRect(0, 170, 600, 30));
    canvas.Pen()->SetWidth(3);
    canvas.RoundRect(10, 175, 590, 240, 12, 12);
    painter.end();
    auto record = device.takeRecord();
    // Texts carrying their own clip: one inside it, one reaching out.
    for (const PagePrimitive &p : std::vector<PagePrimitive>(record->primitives())) {
        if (p.Kind == PrimitiveKind::Text && p.Text.startsWith(u'T')) {
            PagePrimitive own = p;
            own.Kind = PrimitiveKind::TextInRect;
            own.Point += QPointF(0, 100);
            own.Rect = QRectF(own.Point.x() - 5, own.Point.y() - 20, 60, 30);
            record->append(own);
            own.Point += QPointF(100, 0);
            own.Rect.translate(100, 0);
            own.Rect.setWidth(10);
            record->append(own);
            break;
        }
    }
    return record;
}

// Replays every step under the record's clip, as replay once did.
void clipTestReplayClippingAll(const PageRecord &record, QPainter &painter, qreal scale)
{
    painter.save();
    painter.scale(scale, scale);
    for (const PagePrimitive &p : record.primitives()) {
        QPen pen(Qt::NoPen);
        if (p.Pen >= 0) {
            const RecordPen &r = record.pens()[size_t(p.Pen)];
            pen = QPen(QColor::fromRgba(r.Color), r.Width, Qt::PenStyle(r.Style), Qt::PenCapStyle(r.Cap),
                       Qt::PenJoinStyle(r.Join));
        }
        painter.setPen(pen);
        painter.setBrush(p.Brush >= 0 ? QBrush(QColor::fromRgba(record.brushes()[size_t(p.Brush)].Color),
                                               Qt::BrushStyle(record.brushes()[size_t(p.Brush)].Style))
                                      : QBrush(Qt::NoBrush));
        switch (p.Kind) {
        case PrimitiveKind::Clip:
            ASSERT_TRUE(p.Polygons.isEmpty());
            painter.setClipRect(p.Rect);
            break;
        case PrimitiveKind::NoClip: painter.setClipping(false); break;
        case PrimitiveKind::Line: painter.drawLine(p.Line); break;
        case PrimitiveKind::Path: {
            QPainterPath path;
            path.setFillRule(Qt::FillRule(p.FillRule));
            for (const QPolygonF &polygon : p.Polygons)
                path.addPolygon(polygon);
            painter.drawPath(path);
            break;
        }
        case PrimitiveKind::Text:
        case PrimitiveKind::TextInRect: {
            const RecordFont &f = record.fonts()[size_t(p.Font)];
            QFont font(f.Family);
            font.setPixelSize(f.PixelSize);
            font.setWeight(QFont::Weight(f.Weight));
            font.setItalic(f.Italic);
            font.setKerning(f.Kerning);
            font.setHintingPreference(QFont::PreferFullHinting);
            painter.setFont(font);
            painter.save();
            if (p.Kind == PrimitiveKind::TextInRect)
                painter.setClipRect(p.Rect, Qt::IntersectClip);
            painter.drawText(p.Point, p.Text);
            painter.restore();
            break;
        }
        default: FAIL() << "a step the table does not draw";
        }
    }
    painter.restore();
}

QByteArray clipTestPdfContent(const PageRecord &record)
{
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&file);
        writer.setResolution(96);
        QPainter painter(&writer);
        PagePlayer::play(record, painter, 1, 1);
    }
    // Page contents are deflated: inflate each stream that can be.
    const QByteArray pdf = file.data();
    QByteArray content;
    qsizetype at = 0;
    while ((at = pdf.indexOf("stream\n", at)) >= 0) {
        at += 7;
        const qsizetype end = pdf.indexOf("endstream", at);
        if (end < 0)
            break;
        QByteArray deflated = pdf.mid(at, end - at);
        deflated.prepend(QByteArray("\x00\x10\x00\x00", 4));
        content += qUncompress(deflated);
        at = end;
    }
    return content;
}

} // namespace

TEST(PagePlayerClip, ReplayDrawsWhatClippingEveryStepDraws)
{
    const auto record = clipTestTable();
    for (qreal scale : {1.0, 2.5, 0.6}) {
        SCOPED_TRACE(scale);
        const QSize size(int(600 * scale), int(260 * scale));
        QImage played = printTestImage(size);
        QImage reference = printTestImage(size);
        {
            QPainter painter(&played);
            PagePlayer::play(*record, painter, scale, scale);
        }
        {
            QPainter painter(&reference);
            clipTestReplayClippingAll(*record, painter, scale);
        }
        EXPECT_GT(printTestInkCount(played), 1000);
        EXPECT_TRUE(played == reference);
    }
}

TEST(PagePlayerClip, APdfGetsTheClipsOfStepsReachingOut)
{
    const auto record = clipTestTable();
    int clips = 0;
    for (const PagePrimitive &p : record->primitives())
        clips += p.Kind == PrimitiveKind::Clip;
    ASSERT_GE(clips, 32);
    const QByteArray content = clipTestPdfContent(*record);
    ASSERT_TRUE(content.contains("BT"));
    const qsizetype written = content.count("W n") + content.count("W* n");
    // The long text of row 3, the texts across row 5's top, the frame cut
    // by its band and the text reaching out of its own clip; QPainter's
    // restore after that text writes the band's clip again.
    EXPECT_GE(written, 1 + 4 + 1 + 1);
    EXPECT_LE(written, 1 + 4 + 1 + 1 + 1);
}
