#pragma once
// The page background pictures: a file is taken only when its first eight
// bytes name a format the engine draws ("BM" a bitmap, the PNG signature, a
// JPEG start 255 216); anything else, a shorter file or one that cannot be
// opened is skipped.
#include <QByteArray>
#include <QString>

#include <memory>

class TPicture;

enum class TRGBackgroundFormat { None, Bitmap, PNG, JPEG };

// The format the first bytes of a file announce.
TRGBackgroundFormat rgBackgroundFormat(const QByteArray &firstBytes);
// The picture of a background file in the announced format; null when the
// file is skipped, an empty picture when it does not decode.
std::unique_ptr<TPicture> rgLoadBackgroundPicture(const QString &fileName);
