#pragma once
// The page background pictures: a file is taken only when its first eight
// bytes name a format the engine draws ("BM" a bitmap, the PNG signature, a
// JPEG start 255 216); anything else, a shorter file or one that cannot be
// opened is skipped.
#include <QImage>
#include <QString>

enum class TRGBackgroundFormat { None, Bitmap, PNG, JPEG };

// The format the first bytes of a file announce.
TRGBackgroundFormat rgBackgroundFormat(const QByteArray &firstBytes);
// The picture of a background file, decoded in the announced format; a null
// image when the file is skipped or does not decode.
QImage rgLoadBackgroundPicture(const QString &fileName);
