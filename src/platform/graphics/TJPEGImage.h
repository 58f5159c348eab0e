#pragma once
// A JPEG picture. In a picture's payload it is preceded by its byte count.
#include "TImageGraphic.h"

class TJPEGImage : public TImageGraphic
{
    DECLARE_CLASS(TJPEGImage, TImageGraphic)
public:
    void loadPayload(const QByteArray &bytes) override;
    QByteArray payload() const override { return counted(fileBytes()); }

protected:
    const char *formatName() const override { return "JPEG"; }
    QString invalidMessage() const override;
};
