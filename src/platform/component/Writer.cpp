/*
 * Turns a component tree into a flat run of bytes by walking the published properties of each
 * object. WriteRootComponent fixes the root that references are named against, then writeComponent
 * recurses through GetChildren. For each object writeProperties passes the properties to
 * writeProperty, which drops those that need no record and picks a value writer for the rest. A
 * value is a kind byte followed by its payload, if it has one, and integers are little-endian.
 * Everything leaves through writeBytes in order, so lengths must be known before the data they
 * describe.
 */
#include "Writer.h"

#include "Collection.h"
#include "Component.h"
#include "PropertyInfo.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Extended.h"
#include "platform/rtl/TMemoryStream.h"
#include "platform/rtl/TStream.h"

#include <QtEndian>

#include <bit>
#include <limits>

namespace {

// Clears csWriting however the write ends.
class WritingState
{
public:
    explicit WritingState(TComponent *component) : m_component(component) { m_component->SetWriting(true); }
    ~WritingState() { m_component->SetWriting(false); }

private:
    TComponent *m_component;
};

// False for null. The class test has to come before the static_cast, which checks nothing itself.
bool isSubComponent(const TObject *object)
{
    return object && object->InheritsFrom(TComponent::StaticClass())
           && static_cast<const TComponent *>(object)->IsSubComponent();
}

} // namespace

TWriter::TWriter(TStream &stream) : m_stream(stream)
{
}

void TWriter::WriteRootComponent(TComponent *root)
{
    // Set before anything is written, because referenceName compares owners with it and
    // GetChildren receives it.
    m_root = root;
    WriteSignature();
    writeComponent(root);
}

void TWriter::writeComponent(TComponent *component)
{
    // Lives until the end of the function, so a parent still holds csWriting while its children
    // are written.
    const WritingState writing(component);
    quint8 flags = 0;
    if (component->ComponentState().testFlag(csAncestor))
        flags |= ffInherited;
    if (component->ComponentState().testFlag(csInline))
        flags |= ffInline;
    WritePrefix(flags, 0);
    WriteStr(component->ClassName());
    WriteStr(component->Name());
    writeProperties(component, QString());
    // The first end marker closes the properties and the second one closes the children. Both are
    // written even when the lists are empty, so a component without children ends with two markers
    // in a row.
    WriteListEnd();
    component->GetChildren([this](TComponent *child) { writeComponent(child); }, m_root);
    WriteListEnd();
}

// The prefix is empty for a component or a collection item, and ends with a dot for an object held
// in a property. A property X of the object in Font is thus written as Font.X, in the same flat
// list as the component's own properties.
void TWriter::writeProperties(const TObject *instance, const QString &prefix)
{
    const TClass *cls = instance->ClassType();
    for (const TPropInfo *property : cls->Properties())
        writeProperty(instance, property, prefix);
    for (const TNamedEntry *entry : cls->NamedEntries()) {
        if (!entry->canWrite() || !entry->HasData(instance))
            continue;
        WriteStr(prefix + entry->Name());
        if (entry->IsBinary()) {
            // Gathered in memory first, because WriteBinary puts the length before the bytes.
            TMemoryStream data;
            entry->WriteData(instance, data);
            WriteBinary(data.Bytes());
        } else {
            // The entry's name is already in the stream, so the entry writes only its value, using
            // this writer's own methods.
            entry->Write(instance, *this);
        }
    }
}

// Each branch writes the path only once it is settled that a value follows. A name without its
// value would make a reader take the next bytes for that value.
void TWriter::writeProperty(const TObject *instance, const TPropInfo *property, const QString &prefix)
{
    if (property->Kind() == TPropKind::Method || !property->IsStored(instance))
        return;
    // Read-only properties stay out, except those giving a sub-component.
    if (property->IsReadOnly()
        && (property->Kind() != TPropKind::Class || !isSubComponent(property->GetObject(instance))))
        return;
    const QString path = prefix + property->Name();
    switch (property->Kind()) {
    case TPropKind::Class: {
        TObject *value = property->GetObject(instance);
        if (!value)
            return;
        // A component that is not a sub-component is only referred to, so its name is written and
        // not its contents. A sub-component falls through to the last branch and has its
        // properties written in place.
        if (value->InheritsFrom(TComponent::StaticClass()) && !isSubComponent(value)) {
            const QString name = referenceName(static_cast<const TComponent *>(value));
            // A component that cannot be named cannot be found again on reading, so the property
            // is left out.
            if (name.isEmpty())
                return;
            WriteStr(path);
            WriteIdent(name);
        } else if (value->InheritsFrom(TCollection::StaticClass())) {
            WriteStr(path);
            WriteCollection(static_cast<const TCollection *>(value));
        } else {
            // Nothing is written for the object itself: if none of its properties needs a record,
            // it leaves no trace in the stream.
            writeProperties(value, path + QLatin1Char('.'));
        }
        return;
    }
    case TPropKind::String: {
        const QString value = property->GetString(instance);
        if (value.isEmpty() && !property->WritesEmpty())
            return;
        WriteStr(path);
        WriteString(value);
        return;
    }
    case TPropKind::Float:
        if (property->FloatType() == TFloatType::Currency) {
            // Currency travels as its raw integer, so it does not pass through a floating-point
            // value.
            const qint64 raw = property->GetOrdinal(instance);
            if (raw == 0)
                return;
            WriteStr(path);
            WriteCurrency(Currency::fromRaw(raw));
        } else {
            const long double value = property->GetFloat(instance);
            // Zero is left out whether or not the property declares a default. Negative zero
            // compares equal and is left out too, while a NaN compares unequal and is written.
            if (value == 0)
                return;
            WriteStr(path);
            if (property->FloatType() == TFloatType::Single)
                WriteSingle(float(value));
            else if (property->FloatType() == TFloatType::Date)
                WriteDate(double(value));
            else
                WriteFloat(value);
        }
        return;
    case TPropKind::Method:
        return;
    default: {
        const qint64 value = property->GetOrdinal(instance);
        // A property without a declared default is written even when it holds 0.
        if (property->HasDefault() && value == property->Default())
            return;
        WriteStr(path);
        writeOrdinal(property, value);
        return;
    }
    }
}

void TWriter::writeOrdinal(const TPropInfo *property, qint64 value)
{
    switch (property->Kind()) {
    case TPropKind::Integer:
        if (property->Idents()) {
            // A value that has no identifier falls through and is written as a plain number.
            const QString ident = IntToIdent(qint32(value), *property->Idents());
            if (!ident.isEmpty()) {
                WriteIdent(ident);
                return;
            }
        }
        WriteInteger(value);
        return;
    case TPropKind::Char:
        WriteChar(QChar(char16_t(value)));
        return;
    case TPropKind::Boolean:
        WriteBoolean(value != 0);
        return;
    case TPropKind::Enumeration:
        // Keeps at() within the list of names; a value outside it has no identifier to write.
        if (value < 0 || value >= property->IdentNames().size())
            throw EWriteError(QStringLiteral("Valeur %1 hors de l'énumération de la propriété %2")
                                  .arg(value)
                                  .arg(property->Name()));
        WriteIdent(property->IdentNames().at(value));
        return;
    case TPropKind::Set: {
        QStringList names;
        // Bit n stands for name n: with the names a, b, c the value 5 gives a and c. The limit of
        // 64 keeps the shift within the width of the value.
        for (int bit = 0; bit < property->IdentNames().size() && bit < 64; ++bit)
            if (quint64(value) & (quint64(1) << bit))
                names << property->IdentNames().at(bit);
        WriteSet(names);
        return;
    }
    default:
        WriteInteger(value);
        return;
    }
}

// As the platform names a reference: by name among the root's components,
// "Owner" for the root itself, "Owner.Name" for a component of another.
QString TWriter::referenceName(const TComponent *component) const
{
    // The test on m_root matters when no root was set: a component without an owner would
    // otherwise match, null being equal to null.
    if (component->Owner() == m_root && m_root)
        return component->Name();
    if (component == m_root)
        return QStringLiteral("Owner");
    const TComponent *owner = component->Owner();
    if (owner && !owner->Name().isEmpty() && !component->Name().isEmpty())
        return owner->Name() + QLatin1Char('.') + component->Name();
    return component->Name();
}

void TWriter::WriteSignature()
{
    writeBytes(FilerSignature, sizeof FilerSignature);
}

void TWriter::WritePrefix(quint8 flags, int childPos)
{
    // Without flags there is no prefix byte at all, and the record starts with the class name.
    if (flags == 0)
        return;
    // The high nibble 0xF sets the prefix apart from the length byte of a short class name, which
    // stands first when there are no flags. Flags of 4 give 0xF4.
    const quint8 prefix = 0xF0 | flags;
    writeBytes(&prefix, 1);
    if (flags & ffChildPos)
        WriteInteger(childPos);
}

void TWriter::WriteValue(TValueType value)
{
    const quint8 byte = value;
    writeBytes(&byte, 1);
}

// Writes no kind byte, so it serves where a name is expected, or after a kind such as vaIdent.
void TWriter::WriteStr(const QString &text)
{
    const QByteArray bytes = CodePage::cp1252().encode(text);
    // The limit applies to the encoded bytes, and is checked before the first one is written.
    if (bytes.size() > 255)
        throw EWriteError(QStringLiteral("Nom trop long pour le flux : %1").arg(text));
    const quint8 length = quint8(bytes.size());
    writeBytes(&length, 1);
    writeBytes(bytes.constData(), bytes.size());
}

void TWriter::WriteInteger(qint64 value)
{
    // With the kind byte, 127 takes two bytes, 128 takes three and 40000 takes five.
    if (value >= std::numeric_limits<qint8>::min() && value <= std::numeric_limits<qint8>::max()) {
        WriteValue(vaInt8);
        const qint8 v = qint8(value);
        writeBytes(&v, 1);
    } else if (value >= std::numeric_limits<qint16>::min() && value <= std::numeric_limits<qint16>::max()) {
        WriteValue(vaInt16);
        const qint16 v = qToLittleEndian(qint16(value));
        writeBytes(&v, 2);
    } else if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max()) {
        WriteValue(vaInt32);
        const qint32 v = qToLittleEndian(qint32(value));
        writeBytes(&v, 4);
    } else {
        WriteValue(vaInt64);
        const qint64 v = qToLittleEndian(value);
        writeBytes(&v, 8);
    }
}

void TWriter::WriteBoolean(bool value)
{
    WriteValue(value ? vaTrue : vaFalse);
}

// A character is stored as a string of one, so one outside CP1252 becomes a wide string.
void TWriter::WriteChar(QChar value)
{
    WriteString(QString(value));
}

void TWriter::WriteString(const QString &text)
{
    bool lossy = false;
    const QByteArray bytes = CodePage::cp1252().encode(text, &lossy);
    // A single character that CP1252 lacks sends the whole text to UTF-16, so that none is lost.
    if (lossy) {
        WriteWideString(text);
        return;
    }
    if (bytes.size() <= 255) {
        WriteValue(vaString);
        const quint8 length = quint8(bytes.size());
        writeBytes(&length, 1);
    } else {
        WriteValue(vaLString);
        writeLength(bytes.size());
    }
    writeBytes(bytes.constData(), bytes.size());
}

void TWriter::WriteWideString(const QString &text)
{
    WriteValue(vaWString);
    // The length counts UTF-16 units, not bytes: a length of 3 is followed by 6 bytes.
    writeLength(text.size());
    for (const QChar c : text) {
        const quint16 unit = qToLittleEndian(quint16(c.unicode()));
        writeBytes(&unit, 2);
    }
}

void TWriter::WriteIdent(const QString &ident)
{
    // The comparison ignores case, so TRUE is also written as a lone kind byte with no text after
    // it.
    if (ident.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        WriteValue(vaFalse);
    else if (ident.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        WriteValue(vaTrue);
    else if (ident.compare(QLatin1String("Null"), Qt::CaseInsensitive) == 0)
        WriteValue(vaNull);
    else if (ident.compare(QLatin1String("nil"), Qt::CaseInsensitive) == 0)
        WriteValue(vaNil);
    else {
        WriteValue(vaIdent);
        WriteStr(ident);
    }
}

void TWriter::WriteFloat(long double value)
{
    WriteValue(vaExtended);
    // The size of long double differs between compilers, so its memory is not written directly.
    const ExtendedBytes bytes = ExtendedToBytes(value);
    writeBytes(bytes.data(), qint64(bytes.size()));
}

void TWriter::WriteSingle(float value)
{
    WriteValue(vaSingle);
    // The byte order is changed on the integer holding the bits, never on a float.
    const quint32 bits = qToLittleEndian(std::bit_cast<quint32>(value));
    writeBytes(&bits, 4);
}

void TWriter::WriteDouble(double value)
{
    WriteValue(vaDouble);
    const quint64 bits = qToLittleEndian(std::bit_cast<quint64>(value));
    writeBytes(&bits, 8);
}

void TWriter::WriteCurrency(Currency value)
{
    WriteValue(vaCurrency);
    const qint64 raw = qToLittleEndian(value.raw());
    writeBytes(&raw, 8);
}

void TWriter::WriteDate(TDateTime value)
{
    // The payload is the same eight bytes WriteDouble would give; only the kind marks it as a
    // date.
    WriteValue(vaDate);
    const quint64 bits = qToLittleEndian(std::bit_cast<quint64>(value));
    writeBytes(&bits, 8);
}

void TWriter::WriteBinary(const QByteArray &bytes)
{
    WriteValue(vaBinary);
    writeLength(bytes.size());
    writeBytes(bytes.constData(), bytes.size());
}

// An empty name, a single zero length byte, ends the set. The names passed in must therefore not
// be empty, and an empty set is the kind byte followed by that zero.
void TWriter::WriteSet(const QStringList &names)
{
    WriteValue(vaSet);
    for (const QString &name : names)
        WriteStr(name);
    WriteStr(QString());
}

void TWriter::WriteListBegin()
{
    WriteValue(vaList);
}

void TWriter::WriteListEnd()
{
    WriteValue(vaNull);
}

// A collection of one item gives vaCollection, vaList, the item's properties, an end marker for
// the item and another for the collection. A null collection is written like an empty one.
void TWriter::WriteCollection(const TCollection *collection)
{
    WriteValue(vaCollection);
    for (int i = 0; collection && i < collection->Count(); ++i) {
        WriteListBegin();
        writeProperties(collection->Items(i), QString());
        WriteListEnd();
    }
    WriteListEnd();
}

void TWriter::writeLength(qint64 length)
{
    // Lengths are stored as signed 32-bit numbers, so 2147483647 is the largest that fits.
    if (length > std::numeric_limits<qint32>::max())
        throw EWriteError(QStringLiteral("Valeur trop grande pour le flux (%1 octets)").arg(length));
    const qint32 v = qToLittleEndian(qint32(length));
    writeBytes(&v, 4);
}

void TWriter::writeBytes(const void *data, qint64 size)
{
    m_stream.WriteBuffer(data, size);
}
