/*
 * Cuts bitmaps into pixmaps of the current size and keeps them in the order added, so an index
 * stays valid until the list is emptied.
 */
#include "TImageList.h"

#include "platform/rtl/Exceptions.h"

#include <QPainter>

void TImageList::SetSize(int width, int height)
{
    if (width == m_width && height == m_height)
        return;
    m_width = width;
    m_height = height;
    m_images.clear();
}

int TImageList::AddMasked(const QImage &bitmap, const QColor &transparentColor)
{
    if (bitmap.isNull() || m_width <= 0 || m_height <= 0)
        return -1;
    QImage source = bitmap.convertToFormat(QImage::Format_ARGB32);
    // Alpha is masked off on both sides, so pixels match by red, green and blue alone.
    const QRgb transparent = transparentColor.rgb() & RGB_MASK;
    for (int y = 0; y < source.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(source.scanLine(y));
        for (int x = 0; x < source.width(); ++x)
            if ((line[x] & RGB_MASK) == transparent)
                line[x] = 0;
    }
    const int first = Count();
    // Whole images count: at width 16, a bitmap 40 wide gives 2 and its last 8 columns are
    // dropped, while one 10 wide gives 1 with 6 transparent columns.
    const int pieces = qMax(1, source.width() / m_width);
    for (int i = 0; i < pieces; ++i) {
        QImage piece(m_width, m_height, QImage::Format_ARGB32);
        piece.fill(Qt::transparent);
        QPainter painter(&piece);
        painter.drawImage(0, 0, source, i * m_width, 0, m_width, m_height);
        painter.end();
        m_images.append(QPixmap::fromImage(piece));
    }
    return first;
}

const QPixmap &TImageList::Image(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("Index de liste hors limites (%1)").arg(index));
    return m_images.at(index);
}
