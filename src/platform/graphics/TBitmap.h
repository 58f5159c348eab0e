#pragma once
// A bitmap picture: a BMP file. In a picture's payload it is preceded by its
// byte count.
#include "TImageGraphic.h"

class TBitmap : public TImageGraphic
{
    DECLARE_CLASS(TBitmap, TImageGraphic)
public:
    void loadPayload(const QByteArray &bytes) override;
    QByteArray payload() const override { return counted(fileBytes()); }

protected:
    const char *formatName() const override { return "BMP"; }
    QString invalidMessage() const override;
};
