/*
 * Supplies tool bar and explorer images as strips, the normal glyph beside its greyed copy.
 * rgPreviewBitmap asks painterFor for a drawing routine; if there is one, it paints a 16 x 16
 * glyph and puts the result of greyed next to it, otherwise it loads the framework's bitmap and
 * rebuilds it with a transparent background. rgPreviewGlyph cuts one half out of that strip, and
 * rgPreviewIcon calls it twice to fill an icon. No result is cached, so each call paints or loads
 * the strip again.
 */
#include "RGPreviewGlyphs.h"

#include "kordan/controls/kdBitmap.h"
#include "platform/ui/TImageList.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace {

using GlyphPainter = std::function<void(QPainter &)>;

const QColor glyphInk(0, 0, 0);
const QColor glyphPaper(255, 255, 255);
const QColor glyphBlue(0, 64, 160);
const QColor glyphRed(200, 0, 0);

void drawSheet(QPainter &p, const QRect &sheet)
{
    p.setPen(glyphInk);
    p.setBrush(glyphPaper);
    // With a one-pixel pen drawRect outlines one pixel more than the rectangle each way: a 10 x 13
    // sheet covers 11 x 14 pixels.
    p.drawRect(sheet);
}

// The tip lies at (tipX, y) and the upright back edge five pixels behind it, ten pixels high.
// Pointing left with tipX 2 the back is at x = 7; pointing right with tipX 14 it is at x = 9.
void drawTriangle(QPainter &p, int tipX, int y, bool pointsLeft)
{
    const int back = pointsLeft ? tipX + 5 : tipX - 5;
    QPainterPath path;
    path.moveTo(tipX, y);
    path.lineTo(back, y - 5);
    path.lineTo(back, y + 5);
    path.closeSubpath();
    p.fillPath(path, glyphBlue);
}

// The order matters: the grey body goes over the lower edge of the upper sheet, and the second
// sheet over the body. dx shifts the whole printer; at -1 the body starts in column 0, which
// leaves room on the right.
void drawPrinter(QPainter &p, int dx)
{
    drawSheet(p, QRect(4 + dx, 1, 7, 5));
    p.setBrush(QColor(192, 192, 192));
    p.drawRect(QRect(1 + dx, 6, 13, 6));
    drawSheet(p, QRect(4 + dx, 10, 7, 4));
    p.fillRect(QRect(11 + dx, 8, 2, 1), QColor(0, 160, 0));
}

void drawPdfBand(QPainter &p)
{
    // Fills columns 6 to 15 and rows 10 to 15, the bottom right corner, so it has to be painted
    // after whatever it should cover.
    p.fillRect(QRect(6, 10, 10, 6), glyphRed);
    QFont font = p.font();
    font.setPixelSize(6);
    font.setBold(true);
    p.setFont(font);
    p.setPen(glyphPaper);
    p.drawText(QRect(6, 10, 10, 6), Qt::AlignCenter, QStringLiteral("PDF"));
}

// The glyphs drawn here, 16 x 16 each.
GlyphPainter painterFor(const QString &name)
{
    if (name == QLatin1String("I_PAGE_ENTIERE"))
        return [](QPainter &p) {
            drawSheet(p, QRect(3, 1, 10, 13));
            p.fillRect(QRect(5, 3, 7, 10), glyphBlue);
        };
    if (name == QLatin1String("I_PAGE_LARGEUR"))
        return [](QPainter &p) {
            drawSheet(p, QRect(1, 1, 14, 13));
            p.setPen(glyphBlue);
            p.drawLine(3, 7, 13, 7);
            // The triangles reach inwards to x = 7 and x = 9, over the ends of the line, which
            // makes one double arrow.
            drawTriangle(p, 2, 7, true);
            drawTriangle(p, 14, 7, false);
        };
    if (name == QLatin1String("I_PAGE_TAILLE_REEL"))
        return [](QPainter &p) {
            drawSheet(p, QRect(1, 1, 11, 13));
            p.setPen(QPen(glyphBlue, 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRect(4, 4, 6, 6));
            p.drawLine(10, 10, 14, 14);
        };
    if (name == QLatin1String("I_PAGEDEB"))
        return [](QPainter &p) {
            p.fillRect(QRect(3, 3, 2, 10), glyphBlue);
            drawTriangle(p, 6, 8, true);
        };
    if (name == QLatin1String("I_PAGEPREC"))
        return [](QPainter &p) { drawTriangle(p, 5, 8, true); };
    if (name == QLatin1String("I_PAGESUIV"))
        return [](QPainter &p) { drawTriangle(p, 11, 8, false); };
    if (name == QLatin1String("I_PAGEFIN"))
        return [](QPainter &p) {
            drawTriangle(p, 10, 8, false);
            p.fillRect(QRect(11, 3, 2, 10), glyphBlue);
        };
    if (name == QLatin1String("I_IMPRIMER_PLUSIEUR"))
        return [](QPainter &p) {
            // Painted before the printer, so that the printer hides the part of the sheet behind
            // it.
            drawSheet(p, QRect(9, 0, 6, 8));
            drawPrinter(p, -1);
        };
    if (name == QLatin1String("I_IMPRIMER_PDF"))
        return [](QPainter &p) {
            drawPrinter(p, -1);
            drawPdfBand(p);
        };
    if (name == QLatin1String("I_IMPRIMER_PLUSIEUR_PDF"))
        return [](QPainter &p) {
            drawSheet(p, QRect(9, 0, 6, 8));
            drawPrinter(p, -1);
            drawPdfBand(p);
        };
    if (name == QLatin1String("I_FEUILLE_PLEINE"))
        return [](QPainter &p) {
            drawSheet(p, QRect(3, 1, 10, 13));
            p.setPen(glyphInk);
            // Gives four lines, at y = 4, 6, 8 and 10.
            for (int y = 4; y <= 11; y += 2)
                p.drawLine(5, y, 11, y);
        };
    if (name == QLatin1String("I_FORME"))
        return [](QPainter &p) {
            drawSheet(p, QRect(4, 3, 10, 12));
            // The second sheet lies two pixels up and left of the first and covers most of it,
            // which gives the look of a stack.
            drawSheet(p, QRect(2, 1, 10, 12));
            p.fillRect(QRect(4, 3, 6, 2), glyphBlue);
        };
    // An empty function tells rgPreviewBitmap that the name is not drawn here and that the
    // framework's bitmap is wanted.
    return {};
}

// Works on a converted copy and keeps each pixel's alpha, so the shape stays the same. Black
// becomes 128 and white stays 255 (128 + 127), so the sum cannot leave the range of a colour
// channel.
QImage greyed(const QImage &glyph)
{
    QImage result = glyph.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        for (int x = 0; x < result.width(); ++x) {
            const QRgb pixel = result.pixel(x, y);
            if (qAlpha(pixel) == 0)
                continue;
            // Lighter grey: the greyed look of a disabled button.
            const int grey = 128 + qGray(pixel) / 2;
            result.setPixel(x, y, qRgba(grey, grey, grey, qAlpha(pixel)));
        }
    }
    return result;
}

} // namespace

QImage rgPreviewBitmap(const QString &name)
{
    if (const GlyphPainter draw = painterFor(name)) {
        QImage glyph(16, 16, QImage::Format_ARGB32);
        glyph.fill(Qt::transparent);
        QPainter painter(&glyph);
        draw(painter);
        // Painting has to be finished before the glyph is read for the strip.
        painter.end();
        QImage bitmap(32, 16, QImage::Format_ARGB32);
        bitmap.fill(Qt::transparent);
        QPainter both(&bitmap);
        both.drawImage(0, 0, glyph);
        both.drawImage(16, 0, greyed(glyph));
        both.end();
        return bitmap;
    }
    // The framework's bitmaps mark their background with the colour of the
    // bottom-left pixel, as its image lists read them.
    const QImage framework = kdLoadResBitmapHandle(kdProgramModule(), name);
    if (framework.isNull() || framework.height() <= 0)
        return framework;
    // The cells are square, with the bitmap's height as their side. The strip is put together
    // again from the list's images: two of 16 pixels give 32 x 16.
    TImageList list(framework.height(), framework.height());
    list.AddMasked(framework, framework.pixelColor(0, framework.height() - 1));
    QImage bitmap(list.Width() * list.Count(), list.Height(), QImage::Format_ARGB32);
    bitmap.fill(Qt::transparent);
    QPainter painter(&bitmap);
    for (int i = 0; i < list.Count(); ++i)
        painter.drawPixmap(i * list.Width(), 0, list.Image(i));
    painter.end();
    return bitmap;
}

QImage rgPreviewGlyph(const QString &name, bool isGreyed)
{
    const QImage bitmap = rgPreviewBitmap(name);
    if (bitmap.isNull())
        return bitmap;
    // A strip at least twice as wide as high holds two glyphs: 32 x 16 gives a width of 16. A 16 x
    // 16 bitmap is one glyph and is taken whole.
    const int width = bitmap.width() >= 2 * bitmap.height() ? bitmap.width() / 2 : bitmap.width();
    // Without a second glyph the greyed one is asked for in vain and the normal one is returned.
    return bitmap.copy(isGreyed && width < bitmap.width() ? width : 0, 0, width, bitmap.height());
}

QIcon rgPreviewIcon(const QString &name)
{
    QIcon icon;
    const QImage normal = rgPreviewGlyph(name);
    // An unknown name gives an icon without pixmaps, which callers can test with isNull.
    if (normal.isNull())
        return icon;
    icon.addPixmap(QPixmap::fromImage(normal), QIcon::Normal);
    icon.addPixmap(QPixmap::fromImage(rgPreviewGlyph(name, true)), QIcon::Disabled);
    return icon;
}
