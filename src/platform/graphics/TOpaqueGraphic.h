#pragma once
// A graphic this system does not draw itself (metafile, icon): its bytes are
// checked, measured and kept exactly as read, so writing gives them back
// byte for byte.
#include "TGraphic.h"

#include <QSize>

class TOpaqueGraphic : public TGraphic
{
    DECLARE_CLASS(TOpaqueGraphic, TGraphic)
public:
    bool Empty() const override { return m_bytes.isEmpty(); }
    int Width() const override { return m_size.width(); }
    int Height() const override { return m_size.height(); }
    // The file form as read.
    const QByteArray &Bytes() const { return m_bytes; }

    // From a graphic of the same class; others are refused.
    void Assign(const TPersistent *source) override;

protected:
    // The size in pixels at 96 per inch of bytes of this kind; raise
    // EInvalidGraphic when they are not of this kind.
    virtual QSize measure(const QByteArray &bytes) const = 0;

    // Empty bytes make an empty graphic.
    void loadFileBytes(const QByteArray &bytes) override;
    QByteArray fileBytes() const override { return m_bytes; }

private:
    QByteArray m_bytes;
    QSize m_size{0, 0};
};
