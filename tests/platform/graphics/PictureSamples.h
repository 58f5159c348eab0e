#pragma once
// Picture payloads for the tests: a picture's "Data" is the graphic's class
// name as a short string followed by the graphic's own payload.
#include <QByteArray>
#include <QImage>

namespace picturetest {

// A 32 x 16 image: a red square, a blue one, and a green corner pixel.
QImage sampleImage();
// The image encoded by Qt in format ("BMP", "JPEG", "PNG").
QByteArray encoded(const QImage &image, const char *format);
// An Int32 byte count before the bytes.
QByteArray counted(const QByteArray &bytes);
// The class name as a short string, then the payload.
QByteArray pictureData(const QByteArray &className, const QByteArray &payload);
// An enhanced metafile header whose frame is 2540 x 1270 hundredths of a
// millimetre (96 x 48 pixels), followed by an end record.
QByteArray enhancedMetafile();
// An icon file with one 16 x 16 image whose bits are not looked at.
QByteArray iconFile();

} // namespace picturetest
