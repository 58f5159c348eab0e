#pragma once
// Writes components to a stream in the binary form format: the signature,
// then one record per component (prefix flags, class name, name, the
// published properties and named entries, an end marker, the children and
// an end marker). While a component is written its state holds csWriting,
// so getters can tell.
//
// The value writers are also for named entries and the text form.
#include "FilerTypes.h"

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class TStream;
class TObject;
class TComponent;
class TCollection;
class TPropInfo;

class TWriter
{
public:
    explicit TWriter(TStream &stream);
    TWriter(const TWriter &) = delete;
    TWriter &operator=(const TWriter &) = delete;

    // The signature, then root and what it holds.
    void WriteRootComponent(TComponent *root);
    TComponent *Root() const { return m_root; }

    void WriteSignature();
    void WritePrefix(quint8 flags, int childPos);
    void WriteValue(TValueType value);
    // Names: one length byte, CP1252. Raise EWriteError past 255 bytes.
    void WriteStr(const QString &text);
    // The smallest of the 8, 16, 32 and 64-bit kinds that holds the value.
    void WriteInteger(qint64 value);
    void WriteBoolean(bool value);
    void WriteChar(QChar value);
    // CP1252 when it holds the text (a length byte up to 255 bytes, a 32-bit
    // length beyond), UTF-16 otherwise.
    void WriteString(const QString &text);
    void WriteWideString(const QString &text);
    // "True", "False", "nil" and "Null" become their own kinds.
    void WriteIdent(const QString &ident);
    void WriteFloat(long double value);
    void WriteSingle(float value);
    void WriteDouble(double value);
    void WriteCurrency(Currency value);
    void WriteDate(TDateTime value);
    void WriteBinary(const QByteArray &bytes);
    void WriteSet(const QStringList &names);
    void WriteListBegin();
    void WriteListEnd();
    void WriteCollection(const TCollection *collection);

private:
    void writeComponent(TComponent *component);
    void writeProperties(const TObject *instance, const QString &prefix);
    void writeProperty(const TObject *instance, const TPropInfo *property, const QString &prefix);
    void writeOrdinal(const TPropInfo *property, qint64 value);
    QString referenceName(const TComponent *component) const;
    void writeBytes(const void *data, qint64 size);
    void writeLength(qint64 length);

    TStream &m_stream;
    TComponent *m_root = nullptr;
};
