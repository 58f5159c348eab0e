/*
 * Computes the box of a turned text from half extents laid around the centre (c, c).
 */
#include "RGRotatedTextBox.h"

#include <algorithm>
#include <cmath>
#include <numbers>

RGRotatedTextBox RGRotatedTextBox::Compute(int textWidth, int textHeight, int paddedWidth, int angle, int left,
                                           int top)
{
    const double a = angle * std::numbers::pi / 180.0;
    // For a text of 93 by 15, w is 100 and h is 20. With a padded width of 120, c is 60: angle 0
    // gives a box of 200 by 40 with offsets 0 and 0, angle 90 one of 40 by 200 with offsets 0 and
    // 200.
    const double w = textWidth + 7.0;
    const double h = textHeight + 5.0;
    const int c = paddedWidth / 2;
    const int wc = int(std::trunc(w * std::cos(a)));
    const int ws = int(std::trunc(w * std::sin(a)));
    const int hc = int(std::trunc(h * std::cos(a)));
    const int hs = int(std::trunc(h * std::sin(a)));

    RGRotatedTextBox box;
    box.corners[0] = QPoint(c - wc - hs, c + ws - hc);
    box.corners[1] = QPoint(c + wc - hs, c - ws - hc);
    box.corners[2] = QPoint(c + wc + hs, c - ws + hc);
    box.corners[3] = QPoint(c - wc + hs, c + ws + hc);
    int x0 = box.corners[0].x(), x1 = x0, y0 = box.corners[0].y(), y1 = y0;
    for (const QPoint &p : box.corners) {
        x0 = std::min(x0, p.x());
        x1 = std::max(x1, p.x());
        y0 = std::min(y0, p.y());
        y1 = std::max(y1, p.y());
    }
    box.width = x1 - x0;
    box.height = y1 - y0;
    // Subtracting the smallest corner moves the box to left and top, even when corners are
    // negative.
    box.xAngle = box.corners[0].x() + left - x0;
    box.yAngle = box.corners[0].y() + top - y0;
    return box;
}
