/*
 * Builds a component tree from a binary form stream in two passes over the same bytes.
 * ReadRootComponent has checkStructure walk the stream without making anything, then applies it:
 * readData sets a record's properties and recurses through readComponent for its children.
 * References between components are queued as fixups and set once the whole tree is read, after
 * which Loaded runs or is left to the global bracket. m_path follows the current record for error
 * messages, and whoever puts it into a message sets m_errorPlaced so that outer handlers pass it
 * on. m_created and m_loaded record what a failure must delete or release.
 */
#include "Reader.h"

#include "ClassRegistry.h"
#include "Collection.h"
#include "Component.h"
#include "GlobalLoading.h"
#include "PropertyInfo.h"
#include "StreamTextForMessage.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Extended.h"
#include "platform/rtl/TMemoryStream.h"
#include "platform/rtl/TStream.h"

#include <QtEndian>

#include <bit>
#include <cstring>
#include <limits>

// Counts one level of records or values; refuses the one too many.
class TReader::Nesting
{
public:
    explicit Nesting(TReader &reader) : m_reader(reader)
    {
        // Records, collections and skipped values share this one count. Level 100 still passes;
        // the step to 101 throws.
        if (++m_reader.m_depth > MaxNesting) {
            // A constructor that throws gets no destructor call, so the step is undone here.
            // Otherwise m_depth would stay too high for later reads, since ReadRootComponent does
            // not reset it.
            --m_reader.m_depth;
            throw EReadError(QStringLiteral("Imbrication trop profonde (plus de %1 niveaux)").arg(MaxNesting));
        }
    }
    ~Nesting() { --m_reader.m_depth; }

private:
    TReader &m_reader;
};

TReader::TReader(TStream &stream) : m_stream(stream)
{
}

TComponent *TReader::ReadRootComponent(TComponent *root)
{
    // m_root must be null until the root exists: createComponent takes that as the sign that the
    // new component gets no owner.
    m_root = nullptr;
    m_owner = m_parent = nullptr;
    m_created.clear();
    m_loaded.clear();
    m_fixups.clear();
    m_path.clear();
    m_errorPlaced = false;
    try {
        // On success this puts the stream back at its start, which is why the signature is read
        // again next.
        checkStructure();
        ReadSignature();
        const RecordHeader header = readRecordHeader();
        const QString &className = header.className;
        const QString &name = header.name;
        if (!root)
            root = createComponent(className);
        m_root = root;
        m_owner = root;
        // Loading begins before the name is set, as readComponent also does, so SetName already
        // runs on a loading component.
        root->BeginLoading();
        m_loaded.append(root);
        root->SetName(name);
        m_path = QStringList{name.isEmpty() ? className : name};
        readData(root);
        // Waits for the whole tree because a reference may name a component that comes later in
        // the stream, and precedes Loaded so that Loaded finds the references set.
        resolveFixups();
        if (TGlobalLoading::isOpen()) {
            // Further streams of the same components follow: Loaded waits
            // for the bracket's Notify.
            TGlobalLoading::collect(m_loaded);
        } else {
            // Loaded may look at other components: all of them are read by now.
            const QList<TComponent *> loaded = m_loaded;
            // Looping over a copy keeps the iteration valid whatever happens to m_loaded
            // meanwhile. m_created is still filled here, so an exception out of Loaded also undoes
            // the read.
            for (TComponent *component : loaded)
                component->Loaded();
        }
    } catch (const EReadError &e) {
        failCleanly();
        if (m_errorPlaced)
            throw;
        // m_path still names the record being read when it failed.
        throw EReadError(QStringLiteral("Erreur de lecture de %1 : %2").arg(where(), e.Message()));
    } catch (...) {
        // Other exceptions keep their type and message but get the same cleanup.
        failCleanly();
        throw;
    }
    // The read has succeeded, so the reader forgets its pointers: the components now belong to
    // their owners and the root to the caller.
    m_created.clear();
    m_loaded.clear();
    return root;
}

// A damaged stream read as it is applied makes components of bytes out of
// their place, whose refusals (a control given a parent it cannot have, a
// setter refusing a value) hide what went wrong: the stream is first walked
// through without making anything, so that damage is refused with the
// reader's own message. The stream is left where it was.
void TReader::checkStructure()
{
    const qint64 start = m_stream.Position();
    m_lastPropertyWalked.clear();
    try {
        ReadSignature();
        skipRecord();
    } catch (const EReadError &e) {
        // Left unchanged when the message already names its property, or when no property was read
        // yet; in the second case ReadRootComponent adds the place.
        if (m_errorPlaced || m_lastPropertyWalked.isEmpty())
            throw;
        // Damage between values shows only where the records stop making
        // sense: the last value read tells how far they did.
        m_errorPlaced = true;
        throw EReadError(QStringLiteral("Erreur de lecture de %1 après %2 : %3").arg(where(), m_lastPropertyWalked, e.Message()));
    }
    m_path.clear();
    // Reached only after a complete walk; a refused stream stays where the reading stopped.
    m_stream.Seek(start, soBeginning);
}

// m_path names the record being walked, as in readComponent.
void TReader::skipRecord()
{
    // A record is a header, then pairs of property name and value up to a vaNull byte, then child
    // records up to a second vaNull byte. readData expects the same layout, so the two must change
    // together.
    const RecordHeader header = readRecordHeader();
    m_path.append(header.name.isEmpty() ? header.className : header.name);
    const Nesting level(*this);
    while (!EndOfList()) {
        const QString property = ReadStr();
        // Only the value is guarded. A failure while reading the name has no property to blame and
        // goes up to checkStructure, which reports the last good one.
        try {
            SkipValue();
        } catch (const EReadError &e) {
            m_errorPlaced = true;
            throw EReadError(QStringLiteral("Erreur de lecture de %1.%2 : %3").arg(where(), streamTextForMessage(property), e.Message()));
        }
        // Set only after the value was read whole. For a Width in Panel1 inside Form1 it becomes
        // "Form1.Panel1.Width".
        m_lastPropertyWalked = where() + QLatin1Char('.') + streamTextForMessage(property);
    }
    ReadListEnd();
    while (!EndOfList())
        skipRecord();
    ReadListEnd();
    // Not reached when something throws: the path then still points at the damaged record, which
    // where() relies on.
    m_path.removeLast();
}

// Undoes a failed read. m_path is left alone because ReadRootComponent still needs it for its
// message.
void TReader::failCleanly()
{
    // Owned components come after their owner: the last created goes first.
    for (qsizetype i = m_created.size() - 1; i >= 0; --i) {
        // Taken out of m_loaded before the delete, so that the loop below does not touch a
        // destroyed component.
        m_loaded.removeAll(m_created.at(i));
        delete m_created.at(i);
    }
    // What remains existed before the read: a root passed in by the caller, or components found
    // through ffInherited records. They are kept and only taken out of loading.
    for (TComponent *component : std::as_const(m_loaded))
        component->CancelLoading();
    m_created.clear();
    m_loaded.clear();
    m_fixups.clear();
    m_holders.clear();
}

TComponent *TReader::createComponent(const QString &className)
{
    const TClass *cls = GetClass(className);
    if (!cls)
        throw EClassNotFound(QStringLiteral("Classe %1 non trouvée").arg(streamTextForMessage(className)));
    // Must come before the static_cast below, which checks nothing itself.
    if (!cls->InheritsFrom(TComponent::StaticClass()) || !cls->canCreate())
        throw EReadError(QStringLiteral("La classe %1 ne peut pas être lue comme un composant").arg(streamTextForMessage(className)));
    auto *component = static_cast<TComponent *>(cls->Create(m_root ? m_owner : nullptr));
    // Recorded at once, so that whatever throws afterwards, failCleanly finds the component and
    // deletes it.
    m_created.append(component);
    return component;
}

// Reads a record's body, its header being already consumed: first the properties of instance, then
// its children, each of which comes back here through readComponent.
void TReader::readData(TComponent *instance)
{
    const Nesting level(*this);
    // instance is a holder only while its own properties are read, so the references of its
    // children do not list it.
    m_holders.append(instance);
    while (!EndOfList())
        readProperty(instance);
    ReadListEnd();
    m_holders.removeLast();

    TComponent *const oldOwner = m_owner;
    TComponent *const oldParent = m_parent;
    // Asked only now, once the properties are set. Both members apply to the children of this
    // record and go back to the old values below. After an exception they are not restored; the
    // next ReadRootComponent resets them.
    m_parent = instance->GetChildParent();
    m_owner = instance->GetChildOwner();
    if (!m_owner)
        m_owner = m_root;
    while (!EndOfList())
        readComponent();
    ReadListEnd();
    m_owner = oldOwner;
    m_parent = oldParent;
}

TReader::RecordHeader TReader::readRecordHeader()
{
    RecordHeader header;
    // The order is fixed by the stream: optional prefix, class name, component name. An unnamed
    // component has an empty name, and messages then use the class name.
    ReadPrefix(header.flags, header.childPos);
    header.className = ReadStr();
    header.name = ReadStr();
    return header;
}

void TReader::readComponent()
{
    const RecordHeader header = readRecordHeader();
    const quint8 flags = header.flags;
    const int childPos = header.childPos;
    const QString &className = header.className;
    const QString &name = header.name;

    TComponent *component = nullptr;
    // An inherited record changes a component that already exists, looked up by name under the
    // current owner. Nothing is created, so failCleanly will not delete it on this record's
    // account.
    if (flags & ffInherited) {
        component = m_owner->FindComponent(name);
        if (!component)
            throw EReadError(QStringLiteral("Ancêtre de '%1' introuvable").arg(streamTextForMessage(name)));
        component->SetAncestor(true);
        component->BeginLoading();
    } else {
        component = createComponent(className);
        component->BeginLoading();
        component->SetName(name);
    }
    if (flags & ffInline)
        component->SetInline(true);
    // An inherited record can name a component already listed in this read. It is listed once, so
    // Loaded runs once for it.
    if (!m_loaded.contains(component))
        m_loaded.append(component);
    // The second test keeps a component from becoming its own parent. Without an m_parent, the
    // parent is left as it is.
    if (m_parent && m_parent != component)
        component->SetParentComponent(m_parent);
    // Comes after SetParentComponent, because a position among the children means something only
    // once the component is one of them.
    if ((flags & ffChildPos) && m_parent)
        m_parent->SetChildOrder(component, childPos);

    // Appended only here, so an error raised above, such as a missing ancestor, is reported
    // against the enclosing record.
    m_path.append(name.isEmpty() ? className : name);
    readData(component);
    m_path.removeLast();
}

void TReader::readProperty(TObject *instance)
{
    const QString name = ReadStr();
    try {
        // A dotted name walks through sub-objects: "Font.Size" gives two parts, the loop runs once
        // and moves target to the Font object, and Size is then looked up there. A plain name
        // skips the loop.
        const QStringList parts = name.split(QLatin1Char('.'));
        TObject *target = instance;
        for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
            const TPropInfo *step = target->ClassType()->FindProperty(parts.at(i));
            if (!step || step->Kind() != TPropKind::Class)
                throw EReadError(QStringLiteral("La propriété %1 n'existe pas").arg(streamTextForMessage(parts.at(i))));
            target = step->GetObject(target);
            if (!target)
                throw EReadError(QStringLiteral("La propriété %1 n'a pas d'objet").arg(streamTextForMessage(parts.at(i))));
        }
        const TClass *cls = target->ClassType();
        if (const TPropInfo *property = cls->FindProperty(parts.last())) {
            readPropertyValue(target, property);
            return;
        }
        // Published properties win; a named entry is tried only when no property has that name.
        const TNamedEntry *entry = cls->FindNamedEntry(parts.last());
        if (!entry || !entry->canRead())
            throw EReadError(QStringLiteral("La propriété %1 n'existe pas").arg(streamTextForMessage(parts.last())));
        if (entry->IsBinary()) {
            // The entry gets a separate stream holding just its own bytes, so however much it
            // reads, this reader stands at the next property. Writing leaves the position at the
            // end, hence the rewind.
            TMemoryStream data;
            const QByteArray bytes = ReadBinary();
            data.WriteBuffer(bytes.constData(), bytes.size());
            data.SetPosition(0);
            entry->ReadData(target, data);
        } else {
            // This entry reads straight from the reader and must consume exactly its value: the
            // next property name is expected right behind it.
            entry->Read(target, *this);
        }
    } catch (const EReadError &e) {
        // Reading a collection nests calls of this method. The innermost one has the most exact
        // place, so the outer ones leave its message alone.
        if (m_errorPlaced)
            throw;
        m_errorPlaced = true;
        throw EReadError(QStringLiteral("Erreur de lecture de %1.%2 : %3").arg(where(), streamTextForMessage(name), e.Message()));
    } catch (const Exception &e) {
        // A setter refusing a value is a read error of that property too:
        // a damaged stream can hand any setter a value out of its place.
        m_errorPlaced = true;
        throw EReadError(QStringLiteral("Erreur de lecture de %1.%2 : %3").arg(where(), streamTextForMessage(name), e.Message()));
    }
}

void TReader::readPropertyValue(TObject *instance, const TPropInfo *property)
{
    const TPropKind kind = property->Kind();
    // The value is read past and dropped, so methods are not bound here. It still has to be
    // consumed to reach the next property.
    if (kind == TPropKind::Method) {
        SkipValue();
        return;
    }
    // Class properties are exempt because a read-only collection is filled in place. Component
    // references make their own check below.
    if (kind != TPropKind::Class && property->IsReadOnly())
        throw EReadError(QStringLiteral("La propriété %1 est en lecture seule").arg(property->Name()));
    const auto invalid = [] { return EReadError(QStringLiteral("Valeur de propriété incorrecte")); };

    switch (kind) {
    case TPropKind::Integer: {
        qint64 value = 0;
        // An identifier counts only if the property has a table for it; otherwise ReadInteger
        // refuses it as a wrong kind.
        if (NextValue() == vaIdent && property->Idents()) {
            const std::optional<qint32> known = IdentToInt(ReadIdent(), *property->Idents());
            if (!known)
                throw invalid();
            value = *known;
        } else {
            value = ReadInteger();
        }
        property->SetOrdinal(instance, value);
        return;
    }
    case TPropKind::Int64:
        property->SetOrdinal(instance, ReadInt64());
        return;
    case TPropKind::Char:
        property->SetOrdinal(instance, ReadChar().unicode());
        return;
    case TPropKind::Boolean:
        property->SetOrdinal(instance, ReadBoolean() ? 1 : 0);
        return;
    case TPropKind::Enumeration: {
        const QString ident = ReadIdent();
        const QStringList &names = property->IdentNames();
        // The position in the list is the ordinal: matching the third name stores 2. Case is
        // ignored.
        for (qsizetype i = 0; i < names.size(); ++i)
            if (names.at(i).compare(ident, Qt::CaseInsensitive) == 0) {
                property->SetOrdinal(instance, i);
                return;
            }
        throw invalid();
    }
    case TPropKind::Set: {
        quint64 bits = 0;
        const QStringList &names = property->IdentNames();
        for (const QString &element : ReadSet()) {
            qsizetype i = 0;
            while (i < names.size() && names.at(i).compare(element, Qt::CaseInsensitive) != 0)
                ++i;
            // An unknown name is refused, and so is an index of 64 or more, since shifting a
            // 64-bit value that far is undefined.
            if (i == names.size() || i >= 64)
                throw invalid();
            // Each element sets the bit of its index: elements 0 and 3 give 1 + 8 = 9. A repeated
            // element changes nothing.
            bits |= quint64(1) << i;
        }
        property->SetOrdinal(instance, qint64(bits));
        return;
    }
    case TPropKind::Float:
        switch (property->FloatType()) {
        case TFloatType::Currency:
            // Passed as the raw integer, so the amount does not go through a floating-point value.
            property->SetOrdinal(instance, ReadCurrency().raw());
            return;
        case TFloatType::Single:
            property->SetFloat(instance, ReadSingle());
            return;
        case TFloatType::Date:
            property->SetFloat(instance, ReadDate());
            return;
        default:
            property->SetFloat(instance, ReadFloat());
            return;
        }
    case TPropKind::String:
        property->SetString(instance, ReadString());
        return;
    case TPropKind::Class: {
        const TClass *declared = property->ObjectClass();
        if (declared && declared->InheritsFrom(TComponent::StaticClass())) {
            if (property->IsReadOnly())
                throw EReadError(QStringLiteral("La propriété %1 est en lecture seule").arg(property->Name()));
            // NextValue leaves the kind byte in the stream, so ReadValue has to consume it. A nil
            // needs no lookup and is set at once.
            if (NextValue() == vaNil) {
                ReadValue();
                property->SetObject(instance, nullptr);
                return;
            }
            if (NextValue() != vaIdent)
                throw invalid();
            // The target may not exist yet, so only its name is kept. The place is captured now
            // because m_path will have moved on, and the holders let readCollection drop the
            // reference if an item around it goes.
            m_fixups.append({instance, property, ReadIdent(), where() + QLatin1Char('.') + property->Name(), m_holders});
            return;
        }
        // The only other object accepted as a value is an existing collection. Sub-objects of
        // other classes are reached through dotted names in readProperty.
        TObject *value = property->GetObject(instance);
        if (!value || !value->InheritsFrom(TCollection::StaticClass()))
            throw invalid();
        readCollection(static_cast<TCollection *>(value), property->Name());
        return;
    }
    case TPropKind::Method:
    case TPropKind::DynArray: // read-only: refused above
        return;
    }
}

void TReader::readCollection(TCollection *collection, const QString &name)
{
    const Nesting level(*this);
    CheckValue(vaCollection);
    // A non-empty list replaces the items present; an empty one leaves them as they are.
    if (!EndOfList()) {
        // References read into the items that go are dropped with them.
        for (int i = 0; i < collection->Count(); ++i) {
            const TObject *item = collection->Items(i);
            // A fixup keeps a plain pointer to its instance, which resolveFixups would use after
            // the item is gone. Searching all the holders also catches references in collections
            // nested inside the item.
            m_fixups.removeIf([item](const Fixup &f) { return f.holders.contains(item); });
        }
        collection->Clear();
    }
    while (!EndOfList()) {
        const TValueType order = NextValue();
        // An item may be preceded by an integer. It is read and ignored: items are added in stream
        // order.
        if (order == vaInt8 || order == vaInt16 || order == vaInt32)
            ReadInteger();
        TCollectionItem *item = collection->Add();
        ReadListBegin();
        m_holders.append(item);
        // Makes a path step such as "Items[2]", from the index the item got on being added.
        m_path.append(QStringLiteral("%1[%2]").arg(name).arg(item->Index()));
        while (!EndOfList())
            readProperty(item);
        m_path.removeLast();
        m_holders.removeLast();
        ReadListEnd();
    }
    ReadListEnd();
}

void TReader::resolveFixups()
{
    // Takes the list out of the member, so no fixup remains queued even when one of them throws.
    const QList<Fixup> fixups = std::exchange(m_fixups, {});
    for (const Fixup &fixup : fixups) {
        TComponent *target = findReference(fixup.name);
        if (!target) {
            // fixup.where already gives the place; m_path is back at the root by now and would
            // mislead.
            m_errorPlaced = true;
            throw EReadError(QStringLiteral("Erreur de lecture de %1 : le composant %2 n'existe pas")
                                 .arg(fixup.where, streamTextForMessage(fixup.name)));
        }
        const TClass *declared = fixup.property->ObjectClass();
        // Checked before SetObject, which receives the target as a plain component whatever class
        // the property declares.
        if (declared && !target->InheritsFrom(declared)) {
            m_errorPlaced = true;
            throw EReadError(QStringLiteral("Erreur de lecture de %1 : %2 n'est pas un %3")
                                 .arg(fixup.where, streamTextForMessage(fixup.name), declared->ClassName()));
        }
        fixup.property->SetObject(fixup.instance, target);
    }
}

// "Name" among the root's components, "Owner" for the root, dotted names
// down owned components.
TComponent *TReader::findReference(const QString &name) const
{
    const QStringList parts = name.split(QLatin1Char('.'));
    TComponent *current = nullptr;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        // The first part is tried as "Owner", then as a component of the root, then as the root's
        // own name. With a root Form1, "Form1.Button1" starts at the root and then finds Button1
        // in it, unless the root owns a component that is itself called Form1.
        if (i == 0) {
            if (part.compare(QLatin1String("Owner"), Qt::CaseInsensitive) == 0)
                current = m_root;
            else if (!(current = m_root->FindComponent(part))
                     && m_root->Name().compare(part, Qt::CaseInsensitive) == 0)
                current = m_root;
        } else if (part.compare(QLatin1String("Owner"), Qt::CaseInsensitive) == 0) {
            current = current->Owner();
        } else {
            current = current->FindComponent(part);
        }
        // Stops at the first part that leads nowhere, before the next round would call through a
        // null pointer. An Owner that is null ends here too.
        if (!current)
            return nullptr;
    }
    return current;
}

QString TReader::where() const
{
    return m_path.isEmpty() ? QStringLiteral("l'en-tête du flux") : streamTextForMessage(m_path.join(QLatin1Char('.')));
}


// Declared noreturn, which lets value readers end on this call without returning a value.
void TReader::fail(const QString &message) const
{
    throw EReadError(message);
}

// ---- values

void TReader::ReadSignature()
{
    char signature[4];
    readBytes(signature, 4);
    if (std::memcmp(signature, FilerSignature, 4) != 0)
        fail(QStringLiteral("Format de flux incorrect : signature TPF0 absente"));
}

void TReader::ReadPrefix(quint8 &flags, int &childPos)
{
    flags = 0;
    childPos = 0;
    quint8 byte = 0;
    readBytes(&byte, 1);
    // A high half of F marks a prefix: 0xF5 gives flags 5. Any other byte, say 0x06, is already
    // the length of the class name and is put back.
    if ((byte & 0xF0) != 0xF0) {
        m_stream.Seek(-1, soCurrent);
        return;
    }
    flags = byte & 0x07;
    // The position follows the prefix directly. ReadInteger refuses 64-bit values, so the
    // narrowing to int loses nothing.
    if (flags & ffChildPos)
        childPos = int(ReadInteger());
}

TValueType TReader::NextValue()
{
    const TValueType value = ReadValue();
    m_stream.Seek(-1, soCurrent);
    return value;
}

TValueType TReader::ReadValue()
{
    quint8 byte = 0;
    readBytes(&byte, 1);
    // Checked before the cast, so a byte above the known range does not reach the switches on the
    // kind.
    if (byte > LastValueType)
        fail(QStringLiteral("Type de valeur inconnu (%1)").arg(byte));
    return TValueType(byte);
}

void TReader::CheckValue(TValueType expected)
{
    if (ReadValue() != expected)
        fail(QStringLiteral("Valeur de propriété incorrecte"));
}

// Looks at the raw byte: a record's prefix byte is no value kind.
bool TReader::EndOfList()
{
    // The byte may also be the length of a property name, which ReadValue could refuse as an
    // unknown kind. The end mark stays in the stream for ReadListEnd.
    quint8 byte = 0;
    readBytes(&byte, 1);
    m_stream.Seek(-1, soCurrent);
    return byte == vaNull;
}

void TReader::ReadListBegin()
{
    CheckValue(vaList);
}

void TReader::ReadListEnd()
{
    CheckValue(vaNull);
}

QString TReader::ReadStr()
{
    quint8 length = 0;
    readBytes(&length, 1);
    return CodePage::cp1252().decode(readCounted(length));
}

qint64 TReader::readIntegerOfKind(TValueType kind)
{
    // Expects the kind byte to be consumed already. The variables are signed, so small kinds widen
    // with their sign: the byte 0xFF gives -1, not 255.
    switch (kind) {
    case vaInt8: {
        qint8 v = 0;
        readBytes(&v, 1);
        return v;
    }
    case vaInt16: {
        qint16 v = 0;
        readBytes(&v, 2);
        return qFromLittleEndian(v);
    }
    case vaInt32: {
        qint32 v = 0;
        readBytes(&v, 4);
        return qFromLittleEndian(v);
    }
    case vaInt64: {
        qint64 v = 0;
        readBytes(&v, 8);
        return qFromLittleEndian(v);
    }
    default:
        fail(QStringLiteral("Valeur de propriété incorrecte"));
    }
}

qint64 TReader::ReadInteger()
{
    const TValueType kind = ReadValue();
    if (kind == vaInt64)
        fail(QStringLiteral("Valeur de propriété incorrecte"));
    return readIntegerOfKind(kind);
}

qint64 TReader::ReadInt64()
{
    return readIntegerOfKind(ReadValue());
}

bool TReader::ReadBoolean()
{
    const TValueType kind = ReadValue();
    if (kind != vaTrue && kind != vaFalse)
        fail(QStringLiteral("Valeur de propriété incorrecte"));
    return kind == vaTrue;
}

QChar TReader::ReadChar()
{
    const QString text = ReadString();
    // Exactly one UTF-16 unit is accepted: an empty string is refused, and so is a character that
    // needs a surrogate pair.
    if (text.size() != 1)
        fail(QStringLiteral("Valeur de propriété incorrecte"));
    return text.at(0);
}

QString TReader::ReadString()
{
    switch (ReadValue()) {
    case vaString: {
        quint8 length = 0;
        readBytes(&length, 1);
        return CodePage::cp1252().decode(readCounted(length));
    }
    case vaLString:
        return CodePage::cp1252().decode(readCounted(readLength()));
    case vaUTF8String:
        return QString::fromUtf8(readCounted(readLength()));
    case vaWString: {
        // The length counts UTF-16 units, not bytes: 5 means 10 bytes. It is held in 64 bits so
        // that doubling a large length cannot overflow.
        const qint64 units = readLength();
        const QByteArray bytes = readCounted(units * 2);
        QString text(units, Qt::Uninitialized);
        for (qint64 i = 0; i < units; ++i)
            text[i] = QChar(qFromLittleEndian<quint16>(bytes.constData() + 2 * i));
        return text;
    }
    default:
        fail(QStringLiteral("Valeur de propriété incorrecte"));
    }
}

QString TReader::ReadIdent()
{
    switch (ReadValue()) {
    case vaIdent:
        return ReadStr();
    case vaFalse:
        return QStringLiteral("False");
    case vaTrue:
        return QStringLiteral("True");
    case vaNil:
        return QStringLiteral("nil");
    case vaNull:
        return QStringLiteral("Null");
    default:
        fail(QStringLiteral("Valeur de propriété incorrecte"));
    }
}

long double TReader::readFloatOfKind(TValueType kind)
{
    switch (kind) {
    case vaExtended: {
        // Taken as bytes and converted, because the layout of long double differs between
        // platforms.
        std::uint8_t bytes[10];
        readBytes(bytes, 10);
        return ExtendedFromBytes(bytes);
    }
    case vaDouble:
    case vaDate: {
        quint64 bits = 0;
        readBytes(&bits, 8);
        // The byte order is put right on the integer first; only then are the bits taken as a
        // floating-point number.
        return std::bit_cast<double>(qFromLittleEndian(bits));
    }
    case vaSingle: {
        quint32 bits = 0;
        readBytes(&bits, 4);
        return std::bit_cast<float>(qFromLittleEndian(bits));
    }
    // Whole numbers are accepted where a float is expected: a vaInt8 of 3 reads as 3.0.
    case vaInt8:
    case vaInt16:
    case vaInt32:
    case vaInt64:
        return static_cast<long double>(readIntegerOfKind(kind));
    default:
        fail(QStringLiteral("Valeur de propriété incorrecte"));
    }
}

long double TReader::ReadFloat()
{
    return readFloatOfKind(ReadValue());
}

float TReader::ReadSingle()
{
    return float(ReadFloat());
}

Currency TReader::ReadCurrency()
{
    const TValueType kind = ReadValue();
    if (kind == vaCurrency) {
        qint64 raw = 0;
        readBytes(&raw, 8);
        return Currency::fromRaw(qFromLittleEndian(raw));
    }
    // Other numeric kinds are converted. One too large for Currency becomes a read error, like any
    // other wrong value.
    try {
        return Currency::fromExtended(readFloatOfKind(kind));
    } catch (const EOverflow &) {
        fail(QStringLiteral("Valeur de propriété incorrecte"));
    }
}

TDateTime TReader::ReadDate()
{
    return double(ReadFloat());
}

QByteArray TReader::ReadBinary()
{
    CheckValue(vaBinary);
    return readCounted(readLength());
}

QStringList TReader::ReadSet()
{
    CheckValue(vaSet);
    QStringList names;
    // The empty name that ends the set is consumed by the loop, so no ReadListEnd follows.
    for (QString name = ReadStr(); !name.isEmpty(); name = ReadStr())
        names << name;
    return names;
}

void TReader::SkipValue()
{
    // Bounds the recursion through lists and collections. A simple value takes a level too: during
    // the walk, a property of a record at level 100 would be level 101 and is refused.
    const Nesting level(*this);
    const TValueType kind = ReadValue();
    // Must consume exactly the bytes the value readers do, since checkStructure steps through the
    // stream with it: a difference would make it refuse good streams.
    switch (kind) {
    // These kinds have no payload; the kind byte is the whole value.
    case vaNull:
    case vaFalse:
    case vaTrue:
    case vaNil:
        return;
    case vaList:
        while (!EndOfList())
            SkipValue();
        ReadListEnd();
        return;
    case vaInt8:
    case vaInt16:
    case vaInt32:
    case vaInt64:
        readIntegerOfKind(kind);
        return;
    case vaExtended:
    case vaDouble:
    case vaDate:
    case vaSingle:
        readFloatOfKind(kind);
        return;
    case vaCurrency:
        readCounted(8);
        return;
    // Both are a length byte and that many characters, the layout ReadStr reads.
    case vaString:
    case vaIdent:
        ReadStr();
        return;
    case vaLString:
    case vaUTF8String:
    case vaBinary:
        readCounted(readLength());
        return;
    case vaWString:
        readCounted(qint64(readLength()) * 2);
        return;
    case vaSet:
        while (!ReadStr().isEmpty()) {
        }
        return;
    case vaCollection:
        // Same layout as in readCollection: an optional integer, then a list of names and values
        // for each item.
        while (!EndOfList()) {
            const TValueType order = NextValue();
            if (order == vaInt8 || order == vaInt16 || order == vaInt32)
                ReadInteger();
            ReadListBegin();
            while (!EndOfList()) {
                ReadStr();
                SkipValue();
            }
            ReadListEnd();
        }
        ReadListEnd();
        return;
    }
}

void TReader::readBytes(void *data, qint64 size)
{
    // A short read counts as a failure, so callers can rely on the whole buffer being filled.
    if (m_stream.Read(data, size) != size)
        fail(QStringLiteral("Fin du flux atteinte"));
}

// Checked against what the stream holds before anything is allocated.
QByteArray TReader::readCounted(qint64 size)
{
    // With 10 bytes left, a size of 10 passes and 11 is refused. Comparing with the difference
    // avoids adding a large size to the position, which could overflow.
    if (size < 0 || size > m_stream.Size() - m_stream.Position())
        fail(QStringLiteral("Longueur %1 au-delà de la fin du flux").arg(size));
    QByteArray bytes(size, Qt::Uninitialized);
    readBytes(bytes.data(), size);
    return bytes;
}

qint32 TReader::readLength()
{
    qint32 length = 0;
    readBytes(&length, 4);
    length = qFromLittleEndian(length);
    // The four bytes are signed, so FF FF FF FF reads as -1 and is refused before any caller
    // computes with it.
    if (length < 0)
        fail(QStringLiteral("Longueur %1 incorrecte").arg(length));
    return length;
}
