#include "TOpaqueGraphic.h"

void TOpaqueGraphic::Assign(const TPersistent *source)
{
    const auto *graphic = dynamic_cast<const TOpaqueGraphic *>(source);
    if (!graphic || graphic->ClassType() != ClassType()) {
        TGraphic::Assign(source);
        return;
    }
    m_bytes = graphic->m_bytes;
    m_size = graphic->m_size;
    Changed();
}

void TOpaqueGraphic::loadFileBytes(const QByteArray &bytes)
{
    const QSize size = bytes.isEmpty() ? QSize(0, 0) : measure(bytes);
    m_bytes = bytes;
    m_size = size;
    Changed();
}
