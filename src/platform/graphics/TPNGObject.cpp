#include "TPNGObject.h"

namespace {

const QByteArray &pngSignature()
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    return signature;
}

} // namespace

void TPNGObject::Assign(const TPersistent *source)
{
    TImageGraphic::Assign(source);
    m_counted = static_cast<const TPNGObject *>(source)->m_counted;
}

void TPNGObject::loadPayload(const QByteArray &bytes)
{
    const bool counted = !bytes.startsWith(pngSignature()) && bytes.mid(4).startsWith(pngSignature());
    loadFileBytes(counted ? takeCounted(bytes, invalidMessage()) : bytes);
    m_counted = counted;
}

QByteArray TPNGObject::payload() const
{
    return m_counted ? counted(fileBytes()) : fileBytes();
}

QString TPNGObject::invalidMessage() const
{
    return QStringLiteral("Image PNG incorrecte");
}
