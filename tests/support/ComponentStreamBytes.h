#pragma once
// A component tree to binary stream bytes and back, and those bytes to and
// from the text form, for tests that compare or hand-edit streams.
#include "platform/component/Component.h"
#include "platform/component/ObjectText.h"
#include "platform/component/Reader.h"
#include "platform/component/Writer.h"
#include "platform/rtl/TMemoryStream.h"

#include <QByteArray>
#include <QString>

namespace testsupport {

inline QByteArray writeStream(TComponent *root)
{
    TMemoryStream stream;
    TWriter writer(stream);
    writer.WriteRootComponent(root);
    return stream.Bytes();
}

// Into root, or into a new component the caller owns.
inline TComponent *readStream(const QByteArray &bytes, TComponent *root = nullptr)
{
    TMemoryStream stream;
    stream.WriteBuffer(bytes.constData(), bytes.size());
    stream.SetPosition(0);
    TReader reader(stream);
    return reader.ReadRootComponent(root);
}

inline QString toText(const QByteArray &bytes)
{
    TMemoryStream stream;
    stream.WriteBuffer(bytes.constData(), bytes.size());
    stream.SetPosition(0);
    return ObjectBinaryToText(stream);
}

inline QByteArray fromText(const QString &text)
{
    TMemoryStream stream;
    ObjectTextToBinary(text, stream);
    return stream.Bytes();
}

} // namespace testsupport
