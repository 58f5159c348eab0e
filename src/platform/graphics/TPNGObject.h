#pragma once
// A PNG picture. Its payload is the PNG file itself; one preceded by its byte
// count is read as well and written back the same way.
#include "TImageGraphic.h"

class TPNGObject : public TImageGraphic
{
    DECLARE_CLASS(TPNGObject, TImageGraphic)
public:
    void Assign(const TPersistent *source) override;
    void loadPayload(const QByteArray &bytes) override;
    QByteArray payload() const override;

protected:
    const char *formatName() const override { return "PNG"; }
    QString invalidMessage() const override;

private:
    bool m_counted = false;
};
