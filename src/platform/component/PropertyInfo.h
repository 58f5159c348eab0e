#pragma once
// What a class publishes to the component streams: its published properties
// (TPropInfo) and its own named entries (TNamedEntry), the platform's defined
// properties. Classes declare them through TPropertyPublisher; readers of
// the metadata find them on TClass.
#include "IdentMap.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TClass;
class TObject;
class TReader;
class TWriter;
class TStream;

enum class TPropKind {
    Integer, // 32-bit; written by name when an ident map names the value
    Int64,
    Char, // one character; the ordinal is its UTF-16 code
    Enumeration, // the ordinal indexes the identifier names
    Boolean,
    Set, // bit n of the ordinal is element n of the identifier names
    Float,
    String,
    Class, // a persistent sub-object, a collection or a component reference
    Method, // an event: read and ignored, never written
    DynArray, // a dynamic array, published for the object writers; no component stream holds one
};

enum class TFloatType { Single, Double, Extended, Currency, Date };

class TPropInfo
{
public:
    TPropInfo(const QString &name, TPropKind kind) : m_name(name), m_kind(kind) {}

    const QString &Name() const { return m_name; }
    TPropKind Kind() const { return m_kind; }
    TFloatType FloatType() const { return m_floatType; }
    // Enumeration values and set elements, by ordinal.
    const QStringList &IdentNames() const { return m_identNames; }
    // Integer properties written by name where the map names the value.
    const std::optional<TIdentMap> &Idents() const { return m_idents; }
    // The declared class of a Class property, and of the elements of an
    // array of objects.
    const TClass *ObjectClass() const { return m_objectClass ? m_objectClass() : nullptr; }

    // A DynArray: 1 for a plain array, 2 for an array of arrays...; the kind
    // and the platform's type name of its innermost elements ("Integer",
    // "Double", "string", a class name).
    int ArrayDimensions() const { return m_arrayDimensions; }
    TPropKind ElementKind() const { return m_elementKind; }
    QString ElementTypeName() const;
    qsizetype ArrayLength(const TObject *instance) const { return m_getLength(instance); }
    // An element of a plain array of objects (null for a nil element); index
    // below ArrayLength.
    TObject *GetArrayElement(const TObject *instance, qsizetype index) const { return m_getElement(instance, index); }

    bool HasDefault() const { return m_default.has_value(); }
    qint64 Default() const { return m_default.value_or(0); }
    // False when the stored test suppresses the property for instance.
    bool IsStored(const TObject *instance) const { return !m_stored || m_stored(instance); }
    bool IsReadOnly() const;
    // A string property written even when empty.
    bool WritesEmpty() const { return m_writeEmpty; }

    // Ordinal kinds, and Currency floats as their count of 1/10000.
    qint64 GetOrdinal(const TObject *instance) const { return m_getOrdinal(instance); }
    void SetOrdinal(TObject *instance, qint64 value) const { m_setOrdinal(instance, value); }
    long double GetFloat(const TObject *instance) const { return m_getFloat(instance); }
    void SetFloat(TObject *instance, long double value) const { m_setFloat(instance, value); }
    QString GetString(const TObject *instance) const { return m_getString(instance); }
    void SetString(TObject *instance, const QString &value) const { m_setString(instance, value); }
    TObject *GetObject(const TObject *instance) const { return m_getObject(instance); }
    void SetObject(TObject *instance, TObject *value) const { m_setObject(instance, value); }
    bool usesOrdinal() const;

private:
    template <class T>
    friend class TPropertyDeclaration;
    template <class T>
    friend class TPropertyPublisher;

    QString m_name;
    TPropKind m_kind;
    TFloatType m_floatType = TFloatType::Extended;
    QStringList m_identNames;
    std::optional<TIdentMap> m_idents;
    const TClass *(*m_objectClass)() = nullptr;
    int m_arrayDimensions = 0;
    TPropKind m_elementKind = TPropKind::Integer;
    std::function<qsizetype(const TObject *)> m_getLength;
    std::function<TObject *(const TObject *, qsizetype)> m_getElement;
    std::optional<qint64> m_default;
    bool m_writeEmpty = false;
    std::function<bool(const TObject *)> m_stored;
    std::function<qint64(const TObject *)> m_getOrdinal;
    std::function<void(TObject *, qint64)> m_setOrdinal;
    std::function<long double(const TObject *)> m_getFloat;
    std::function<void(TObject *, long double)> m_setFloat;
    std::function<QString(const TObject *)> m_getString;
    std::function<void(TObject *, const QString &)> m_setString;
    std::function<TObject *(const TObject *)> m_getObject;
    std::function<void(TObject *, TObject *)> m_setObject;
};

// A class's own named entry: typed values written and read by callbacks
// through the filer, or a binary block written and read through a stream.
// Written after the published properties when hasData says so.
class TNamedEntry
{
public:
    using ReadProc = std::function<void(TObject *, TReader &)>;
    using WriteProc = std::function<void(const TObject *, TWriter &)>;
    using ReadDataProc = std::function<void(TObject *, TStream &)>;
    using WriteDataProc = std::function<void(const TObject *, TStream &)>;
    using HasDataProc = std::function<bool(const TObject *)>;

    TNamedEntry(const QString &name, ReadProc read, WriteProc write, HasDataProc hasData)
        : m_name(name), m_read(std::move(read)), m_write(std::move(write)), m_hasData(std::move(hasData))
    {
    }
    TNamedEntry(const QString &name, ReadDataProc read, WriteDataProc write, HasDataProc hasData)
        : m_name(name), m_binary(true), m_readData(std::move(read)), m_writeData(std::move(write)),
          m_hasData(std::move(hasData))
    {
    }

    const QString &Name() const { return m_name; }
    bool IsBinary() const { return m_binary; }
    bool HasData(const TObject *instance) const { return !m_hasData || m_hasData(instance); }
    // Null callbacks: an entry only read (older streams) or only written.
    bool canRead() const { return m_binary ? bool(m_readData) : bool(m_read); }
    bool canWrite() const { return m_binary ? bool(m_writeData) : bool(m_write); }
    void Read(TObject *instance, TReader &reader) const { m_read(instance, reader); }
    void Write(const TObject *instance, TWriter &writer) const { m_write(instance, writer); }
    void ReadData(TObject *instance, TStream &stream) const { m_readData(instance, stream); }
    void WriteData(const TObject *instance, TStream &stream) const { m_writeData(instance, stream); }

private:
    QString m_name;
    bool m_binary = false;
    ReadProc m_read;
    WriteProc m_write;
    ReadDataProc m_readData;
    WriteDataProc m_writeData;
    HasDataProc m_hasData;
};
