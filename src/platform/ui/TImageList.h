#pragma once
// The platform's image list: images of one size, added from bitmaps that
// hold one or more of them side by side, each masked by a transparent colour.
#include <QColor>
#include <QImage>
#include <QList>
#include <QPixmap>

class TImageList
{
public:
    // In pixels; the platform's default is 16 x 16.
    explicit TImageList(int width = 16, int height = 16) : m_width(width), m_height(height) {}

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Changing the size empties the list.
    void SetSize(int width, int height);
    int Count() const { return int(m_images.size()); }
    void Clear() { m_images.clear(); }

    // Cuts bitmap into images Width wide (at least one, the rest of a
    // narrower bitmap left transparent), makes the pixels of transparentColor
    // transparent, and appends them. Returns the index of the first one, -1
    // for a null bitmap.
    int AddMasked(const QImage &bitmap, const QColor &transparentColor);
    // Raise EListError for an index out of range.
    const QPixmap &Image(int index) const;

private:
    int m_width;
    int m_height;
    QList<QPixmap> m_images;
};
