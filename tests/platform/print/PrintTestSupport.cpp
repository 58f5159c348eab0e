/*
 * Makes blank images to print on and finds the ink afterwards. The box and the count both rest on
 * the same pixel test, so they agree on what ink is.
 */
#include "PrintTestSupport.h"

#include <QColor>

#include <cmath>

QImage printTestImage(QSize size, int dpiX, int dpiY)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    // Qt stores the resolution per metre, so it is rounded: 96 / 0.0254 = 3779.5 becomes 3780.
    image.setDotsPerMeterX(int(std::lround(dpiX / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpiY / 0.0254)));
    return image;
}

bool printTestIsInk(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

QRect printTestInkBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (printTestIsInk(image, x, y))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

int printTestInkCount(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += printTestIsInk(image, x, y) ? 1 : 0;
    }
    return count;
}
