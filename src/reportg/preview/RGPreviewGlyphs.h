#pragma once
// The images of the preview's tool bar and explorer, in the framework's
// form: 32 x 16, the normal glyph on the left and the greyed one on the
// right. The framework's own bitmaps are used where it has them; the
// preview's own are drawn here.
#include <QIcon>
#include <QImage>
#include <QString>

// Null for an unknown name.
QImage rgPreviewBitmap(const QString &name);
// Both glyphs of the bitmap as an icon (normal and disabled).
QIcon rgPreviewIcon(const QString &name);
// The left (normal) or right (greyed) glyph.
QImage rgPreviewGlyph(const QString &name, bool greyed = false);
