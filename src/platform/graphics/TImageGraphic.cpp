#include "TImageGraphic.h"

#include "EInvalidGraphic.h"

void TImageGraphic::Assign(const TPersistent *source)
{
    const auto *graphic = dynamic_cast<const TImageGraphic *>(source);
    if (!graphic || graphic->ClassType() != ClassType()) {
        TGraphic::Assign(source);
        return;
    }
    m_bytes = graphic->m_bytes;
    m_image = graphic->m_image;
    Changed();
}

void TImageGraphic::loadFileBytes(const QByteArray &bytes)
{
    QImage image;
    if (!bytes.isEmpty() && !image.loadFromData(bytes, formatName()))
        throw EInvalidGraphic(invalidMessage());
    m_bytes = bytes;
    m_image = image;
    Changed();
}
