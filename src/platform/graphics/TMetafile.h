#pragma once
// A metafile picture, enhanced or placeable, kept byte for byte. In a
// picture's payload it is preceded by its byte count.
#include "TOpaqueGraphic.h"

class TMetafile : public TOpaqueGraphic
{
    DECLARE_CLASS(TMetafile, TOpaqueGraphic)
public:
    void loadPayload(const QByteArray &bytes) override;
    QByteArray payload() const override { return counted(fileBytes()); }

protected:
    // Enhanced: the frame (hundredths of a millimetre) at 96 per inch.
    // Placeable: the bounding box in its own units per inch. A plain
    // metafile carries no size and measures 0 x 0.
    QSize measure(const QByteArray &bytes) const override;
};
