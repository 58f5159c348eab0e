#pragma once
// A raster graphic decoded to a QImage (bitmap, JPEG, PNG). The encoded
// bytes are kept as read, so the graphic is written back as it came.
#include "TGraphic.h"

#include <QImage>

class TImageGraphic : public TGraphic
{
    DECLARE_CLASS(TImageGraphic, TGraphic)
public:
    bool Empty() const override { return m_image.isNull(); }
    int Width() const override { return m_image.width(); }
    int Height() const override { return m_image.height(); }
    const QImage &Image() const { return m_image; }

    // From a graphic of the same class; others are refused.
    void Assign(const TPersistent *source) override;

protected:
    // Qt's name of the format ("BMP", "JPEG", "PNG") and the French message
    // of a payload that does not decode.
    virtual const char *formatName() const = 0;
    virtual QString invalidMessage() const = 0;

    // Empty bytes make an empty graphic.
    void loadFileBytes(const QByteArray &bytes) override;
    QByteArray fileBytes() const override { return m_bytes; }

private:
    QByteArray m_bytes;
    QImage m_image;
};
