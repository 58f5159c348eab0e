#pragma once
// Small helpers of the print tests: white images at a resolution, and where
// the ink lies on them.
#include <QImage>
#include <QRect>

// A white ARGB image of size, dpi x dpi.
QImage printTestImage(QSize size, int dpiX = 96, int dpiY = 96);
// Bounding box of the pixels darker than mid-grey; null when none.
QRect printTestInkBox(const QImage &image);
// Number of pixels darker than mid-grey.
int printTestInkCount(const QImage &image);
bool printTestIsInk(const QImage &image, int x, int y);
