#pragma once
// An icon picture, kept byte for byte. Its payload is the icon file itself;
// one preceded by its byte count is read as well and written back the same
// way.
#include "TOpaqueGraphic.h"

class TIcon : public TOpaqueGraphic
{
    DECLARE_CLASS(TIcon, TOpaqueGraphic)
public:
    void Assign(const TPersistent *source) override;
    void loadPayload(const QByteArray &bytes) override;
    QByteArray payload() const override;

protected:
    // The first image of the directory; a stored 0 stands for 256.
    QSize measure(const QByteArray &bytes) const override;

private:
    bool m_counted = false;
};
