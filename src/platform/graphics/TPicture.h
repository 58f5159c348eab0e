#pragma once
// The platform's picture: holds at most one graphic (owned) of one of the
// kinds below and tells its owner when it changes. Its stream form, the
// binary "Data" of an object holding a picture, is the graphic's class name
// as a short string followed by the graphic's payload.
#include "TGraphic.h"
#include "platform/component/PropertyPublisher.h"

#include <memory>

class TStream;

class TPicture : public TPersistent
{
    DECLARE_CLASS(TPicture, TPersistent)
public:
    // The binary entry "Data" (see ReadData), written when hasData.
    static void PublishProperties(TPropertyPublisher<TPicture> &p);

    TPicture();
    ~TPicture() override;

    // Null when the picture is empty.
    TGraphic *Graphic() const { return m_graphic.get(); }
    // Takes a copy of graphic (of its class); null empties the picture.
    void SetGraphic(const TGraphic *graphic);
    int Width() const { return m_graphic ? m_graphic->Width() : 0; }
    int Height() const { return m_graphic ? m_graphic->Height() : 0; }

    // From a picture or a graphic (copied); null empties the picture.
    void Assign(const TPersistent *source) override;

    // The payload kinds a picture reads: TBitmap, TJPEGImage, TPNGObject,
    // TMetafile and TIcon, by class name without regard to case.
    static const TClass *findGraphicClass(const QString &className);

    // Reads the rest of the stream. A payload of an unknown class empties the
    // picture, as on the platform. A payload cut short, or one whose graphic
    // does not decode, raises EInvalidGraphic and leaves the picture as it was.
    void ReadData(TStream &stream);
    // Writes nothing for an empty picture.
    void WriteData(TStream &stream) const;
    // True when the picture holds something worth writing.
    bool hasData() const { return m_graphic && !m_graphic->Empty(); }

    // Called once per change of the graphic or of its content.
    std::function<void(TPicture *sender)> OnChange;

private:
    void takeGraphic(std::unique_ptr<TGraphic> graphic);
    void Changed();

    std::unique_ptr<TGraphic> m_graphic;
};
