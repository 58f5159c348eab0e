#pragma once
// A chart's back image taken from a file: any format the image reader
// knows. Bitmaps, JPEG and PNG files are kept as they came; other formats
// are kept as PNG, the nearest kind a picture streams.
#include <QString>

class TPicture;

// The open dialog's filter, in the platform's "Description|patterns" form:
// every readable picture first, then one entry per format.
QString rgPictureFileFilter();
// Raises EInvalidGraphic, with a French message naming the file, when the
// file cannot be read or is not a whole image; picture is unchanged then.
void rgLoadPictureFile(TPicture &picture, const QString &fileName);
