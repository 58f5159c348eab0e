#pragma once
// Reads components from a stream in the binary form format.
//
// Classes are found in the class registry, which is a whitelist: a class
// not registered raises EClassNotFound. Each component is marked as loading
// before any of its properties is set, and properties are set in stream
// order. A record's children are owned by the stream's root (or by what the
// enclosing component's GetChildOwner names) and get the enclosing
// component (or its GetChildParent) as parent. References to components are
// resolved once the whole stream is read, then Loaded runs on every
// component read, in creation order, the root first; inside a TGlobalLoading
// bracket, when the bracket is notified.
//
// A damaged stream raises EReadError naming the record or the property, with
// the reader's own reason: it is walked through before any component is made
// of it. An unknown class raises EClassNotFound; a name taken twice
// EComponentError. Nothing created by a failed read is left behind.
//
// The value readers are also for named entries and the text form.
#include "FilerTypes.h"

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class TStream;
class TObject;
class TComponent;
class TCollection;
class TPropInfo;

class TReader
{
public:
    // Records and values nested deeper than this are refused.
    static constexpr int MaxNesting = 100;

    explicit TReader(TStream &stream);
    TReader(const TReader &) = delete;
    TReader &operator=(const TReader &) = delete;

    // Reads the stream's root into root, or into a new component of the
    // stream's class (owned by the caller) when root is null.
    TComponent *ReadRootComponent(TComponent *root = nullptr);
    TComponent *Root() const { return m_root; }
    // Owner and parent of the records being read.
    TComponent *Owner() const { return m_owner; }
    TComponent *Parent() const { return m_parent; }

    void ReadSignature();
    // flags 0 when the record has no prefix.
    void ReadPrefix(quint8 &flags, int &childPos);
    // The next value's kind, left unread.
    TValueType NextValue();
    TValueType ReadValue();
    void CheckValue(TValueType expected);
    bool EndOfList();
    void ReadListBegin();
    void ReadListEnd();
    // A name: one length byte, CP1252.
    QString ReadStr();
    // 8, 16 or 32 bits.
    qint64 ReadInteger();
    // Any integer kind.
    qint64 ReadInt64();
    bool ReadBoolean();
    QChar ReadChar();
    // Any string kind.
    QString ReadString();
    // An identifier; also "False", "True", "nil" and "Null" from their kinds.
    QString ReadIdent();
    // Any float or integer kind.
    long double ReadFloat();
    float ReadSingle();
    Currency ReadCurrency();
    TDateTime ReadDate();
    QByteArray ReadBinary();
    QStringList ReadSet();
    // Reads past one value of any kind.
    void SkipValue();

private:
    struct Fixup
    {
        TObject *instance;
        const TPropInfo *property;
        QString name;
        QString where;
        QList<const TObject *> holders;
    };
    class Nesting;
    // What starts a record: its prefix, class name and component name.
    struct RecordHeader
    {
        quint8 flags = 0;
        int childPos = 0;
        QString className;
        QString name;
    };

    RecordHeader readRecordHeader();
    void checkStructure();
    void skipRecord();
    void readData(TComponent *instance);
    void readComponent();
    TComponent *createComponent(const QString &className);
    void readProperty(TObject *instance);
    void readPropertyValue(TObject *instance, const TPropInfo *property);
    void readCollection(TCollection *collection, const QString &name);
    void resolveFixups();
    TComponent *findReference(const QString &name) const;
    void failCleanly();
    QString where() const;
    [[noreturn]] void fail(const QString &message) const;

    void readBytes(void *data, qint64 size);
    QByteArray readCounted(qint64 size);
    qint32 readLength();
    long double readFloatOfKind(TValueType kind);
    qint64 readIntegerOfKind(TValueType kind);

    TStream &m_stream;
    TComponent *m_root = nullptr;
    TComponent *m_owner = nullptr;
    TComponent *m_parent = nullptr;
    int m_depth = 0;
    QList<TComponent *> m_created;
    QList<TComponent *> m_loaded;
    QList<Fixup> m_fixups;
    // Objects whose properties are being read, outermost first, and their
    // names for messages.
    QList<const TObject *> m_holders;
    QStringList m_path;
    // A message already says where it happened.
    bool m_errorPlaced = false;
    // Record path and name of the last property checkStructure walked past.
    QString m_lastPropertyWalked;
};
