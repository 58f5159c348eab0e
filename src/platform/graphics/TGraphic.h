#pragma once
// Base of the pictures a TPicture holds. A graphic keeps the bytes of its
// file form; the raster kinds also decode them to a QImage. Its part of a
// picture's stream payload (what follows the class name) goes through
// loadPayload and payload; each kind frames it as the platform does.
#include "platform/component/Persistent.h"
#include "platform/component/PropertyPublisher.h"

#include <QByteArray>
#include <functional>

class TStream;

class TGraphic : public TPersistent
{
    DECLARE_CLASS(TGraphic, TPersistent)
public:
    virtual bool Empty() const = 0;
    // Pixels at the design resolution (96 per inch); 0 for an empty graphic.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // The file form: the whole rest of the stream is the graphic. Raise
    // EInvalidGraphic and leave the graphic as it was when the bytes do not
    // hold this kind of graphic.
    void LoadFromStream(TStream &stream);
    void SaveToStream(TStream &stream) const;

    // The stream payload after the class name; same failure rule.
    virtual void loadPayload(const QByteArray &bytes) = 0;
    virtual QByteArray payload() const = 0;

    // Told when the graphic's content changes.
    std::function<void(TGraphic *sender)> OnChange;

protected:
    // Decode or check bytes of the file form and take them, or raise.
    virtual void loadFileBytes(const QByteArray &bytes) = 0;
    virtual QByteArray fileBytes() const = 0;
    void Changed();

    // An Int32 byte count (little-endian) followed by that many bytes. Raise
    // EInvalidGraphic with message when the count is negative or runs past
    // the end; bytes after the counted ones are ignored.
    static QByteArray takeCounted(const QByteArray &bytes, const QString &message);
    static QByteArray counted(const QByteArray &bytes);
};
