#include "TTable.h"

#include "ParadoxKeyIndex.h"
#include "ParadoxLockCheck.h"
#include "ParadoxRecordWriter.h"
#include "TSession.h"
#include "TSessionList.h"
#include "ParadoxTable.h"
#include "ParadoxValueCodec.h"
#include "TTableMasterLink.h"
#include "TableCodePage.h"
#include "platform/data/DataMessages.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/TField.h"
#include "platform/rtl/CaseInsensitivePath.h"
#include "platform/rtl/DiagnosticLog.h"
#include "platform/rtl/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

TFieldType fieldTypeOf(ParadoxFieldType type)
{
    switch (type) {
    case ParadoxFieldType::Alpha: return ftString;
    case ParadoxFieldType::Short: return ftSmallint;
    case ParadoxFieldType::Long: return ftInteger;
    case ParadoxFieldType::AutoInc: return ftAutoInc;
    case ParadoxFieldType::Number: return ftFloat;
    case ParadoxFieldType::Money: return ftCurrency;
    case ParadoxFieldType::Bcd: return ftBCD;
    case ParadoxFieldType::Date: return ftDate;
    case ParadoxFieldType::Time: return ftTime;
    case ParadoxFieldType::Timestamp: return ftDateTime;
    case ParadoxFieldType::Logical: return ftBoolean;
    case ParadoxFieldType::Memo:
    case ParadoxFieldType::FormattedMemo: return ftMemo;
    case ParadoxFieldType::Blob:
    case ParadoxFieldType::Ole:
    case ParadoxFieldType::Graphic:
    case ParadoxFieldType::Bytes: return ftBlob;
    }
    return ftUnknown;
}

bool isBlank(const Variant &v) { return v.isNull() || v.isEmpty(); }

// A row's pending marks, one byte a field, set again at each step of a
// scan: a table of 8 to 32 fields takes two moves (from and to apart).
inline void copyMarks(char *to, const char *from, size_t count)
{
    const auto move = [&](size_t at, auto word) {
        std::memcpy(&word, from + at, sizeof word);
        std::memcpy(to + at, &word, sizeof word);
    };
    struct Wide { std::uint64_t a, b; };
    if (count >= 8 && count <= 16) {
        move(0, std::uint64_t());
        move(count - 8, std::uint64_t());
    } else if (count > 16 && count <= 32) {
        move(0, Wide());
        move(count - 16, Wide());
    } else {
        std::memcpy(to, from, count);
    }
}

// Whether a field's value in the buffer still is the stored one; text
// compares with regard to case, so a change of case is written.
bool sameValue(const Variant &stored, const Variant &edited)
{
    if (isBlank(stored) || isBlank(edited))
        return isBlank(stored) == isBlank(edited);
    // Amounts, most of what a post compares: as Variant::compare compares them.
    if (stored.type() == VarType::Extended && edited.type() == VarType::Extended) {
        const long double x = stored.toExtended();
        const long double y = edited.toExtended();
        return !(x < y) && !(x > y);
    }
    if (stored.type() == VarType::String && edited.type() == VarType::String)
        return Variant::compare(stored, edited) == 0; // the texts themselves, not copies
    if (stored.type() == VarType::String || edited.type() == VarType::String)
        return stored.toString() == edited.toString();
    return Variant::compare(stored, edited) == 0;
}

int keyLengthOf(const ParadoxHeader &h)
{
    if (h.keyFieldCount == 0)
        return 0;
    const ParadoxField &last = h.fields.at(h.keyFieldCount - 1);
    return last.offset + last.size;
}

} // namespace

TTable::TTable() = default;

TTable::~TTable()
{
    destroying();
}

void TTable::checkClosed() const
{
    CheckInactive();
}

void TTable::SetDatabaseName(const QString &folder)
{
    checkClosed();
    m_databaseName = folder;
}

void TTable::SetTableName(const QString &name)
{
    checkClosed();
    m_tableName = name;
}

void TTable::SetExclusive(bool exclusive)
{
    checkClosed();
    m_exclusive = exclusive;
}

QStringList TTable::SessionPasswords() const
{
    const TSession *session = Sessions().FindSession(m_sessionName);
    return session ? session->Passwords() : QStringList();
}

bool TTable::Exists() const
{
    if (m_tableName.trimmed().isEmpty())
        return false;
    const QString folder = m_databaseName.isEmpty() ? QDir::currentPath() : m_databaseName;
    const QString fileName =
        QFileInfo(m_tableName).suffix().isEmpty() ? m_tableName + QStringLiteral(".db") : m_tableName;
    const QString path = CaseInsensitivePath::resolve(folder, fileName);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString TTable::nativeTableName() const
{
    return m_table ? QDir::toNativeSeparators(m_table->fileName()) : m_tableName;
}

// --- opening ------------------------------------------------------------------------------

void TTable::InternalOpen()
{
    if (m_tableName.trimmed().isEmpty())
        DatabaseError(QStringLiteral("Nom de table manquant"), this);
    const QString folder = m_databaseName.isEmpty() ? QDir::currentPath() : m_databaseName;
    auto table = std::make_unique<ParadoxTable>(folder, m_tableName, SessionPasswords());
    if (m_exclusive)
        ParadoxLockCheck(table->fileName()).ensureNotInUse();
    m_table = std::move(table);
    m_postCount = 0;
    m_dataFieldsKnown = false;
    m_postedRecord = -1;
    m_position = Position::BeforeFirst;
    setRangeActive(false);
    InternalInitFieldDefs();
    selectIndex();
    setMasterRange();
}

void TTable::InternalClose()
{
    for (int i = 0; i < FieldCount(); ++i)
        setStoredColumn(*Fields(i), StoredColumn());
    m_writer.reset(); // before the table it writes to
    m_inPostBatch = false;
    m_editKept = false;
    m_postedRecord = -1;
    m_dataFieldsKnown = false;
    m_table.reset();
    m_order.clear();
    m_rankOf.clear();
    m_fileOrder = false;
    m_recordCount = 0;
    m_keyPrefix.clear();
    m_keyFields.clear();
    m_keyFieldObjects.clear();
    keyFieldsMoved();
    setRangeActive(false);
    m_position = Position::BeforeFirst;
}

void TTable::InternalInitFieldDefs()
{
    FieldDefs().Clear();
    for (const ParadoxField &field : m_table->fields()) {
        int size = 0;
        if (field.type == ParadoxFieldType::Alpha || field.type == ParadoxFieldType::Bytes)
            size = field.size;
        else if (field.type == ParadoxFieldType::Bcd)
            size = field.decimals;
        FieldDefs().Add(field.name, fieldTypeOf(field.type), size);
    }
}

// --- indexes --------------------------------------------------------------------------------

void TTable::selectIndex()
{
    const ParadoxHeader &h = m_table->header();
    const auto namesOf = [](const QString &list) {
        QStringList names;
        for (const QString &name : list.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            names << name.trimmed();
        return names;
    };
    const auto startsWith = [](const QStringList &fields, const QStringList &names) {
        if (names.size() > fields.size())
            return false;
        for (int i = 0; i < names.size(); ++i)
            if (fields.at(i).compare(names.at(i), Qt::CaseInsensitive) != 0)
                return false;
        return true;
    };
    QStringList primary;
    for (int f = 0; f < h.keyFieldCount; ++f)
        primary << h.fields.at(f).name;

    QString secondary; // file name of the secondary index to follow
    QStringList secondaryFields;
    if (!IndexFieldNames().isEmpty()) {
        const QStringList names = namesOf(IndexFieldNames());
        if (!startsWith(primary, names)) {
            for (const ParadoxIndexInfo &info : m_table->secondaryIndexes())
                if (startsWith(info.fields, names)) {
                    secondary = info.fileName;
                    secondaryFields = info.fields;
                    break;
                }
            if (secondary.isEmpty())
                DatabaseError(DataMessages::IndexNotFound.arg(IndexFieldNames()), this);
        }
    } else if (!IndexName().isEmpty()) {
        for (const ParadoxIndexInfo &info : m_table->secondaryIndexes())
            if (info.name.compare(IndexName(), Qt::CaseInsensitive) == 0
                || info.fileName.compare(IndexName(), Qt::CaseInsensitive) == 0) {
                secondary = info.fileName;
                secondaryFields = info.fields;
                break;
            }
        if (secondary.isEmpty())
            DatabaseError(DataMessages::IndexNotFound.arg(IndexName()), this);
    }

    std::vector<int> order;
    std::vector<int> keyFields;
    bool fileOrder = false;
    if (!secondary.isEmpty()) {
        for (const QString &name : secondaryFields) {
            const int f = m_table->fieldIndex(name);
            if (f < 0)
                DatabaseError(DataMessages::FieldNotFound.arg(name), this);
            keyFields.push_back(f);
        }
        order = followSecondaryIndex(secondary);
        if (order.empty() && m_table->recordCount() > 0) {
            // An index that cannot be followed: the table's own order, never a part of it.
            keyFields.clear();
            for (int f = 0; f < h.keyFieldCount; ++f)
                keyFields.push_back(f);
            fileOrder = h.keyFieldCount == 0 || m_table->inKeyOrder();
            if (!fileOrder)
                order = m_table->recordsInKeyOrder();
        }
    } else if (h.keyFieldCount > 0) {
        for (int f = 0; f < h.keyFieldCount; ++f)
            keyFields.push_back(f);
        fileOrder = m_table->inKeyOrder();
        if (!fileOrder)
            order = m_table->recordsInKeyOrder();
    } else {
        fileOrder = true;
    }

    m_keyFields = std::move(keyFields);
    m_keyFieldObjects.clear();
    keyFieldsMoved();
    m_keyRunOffset = m_keyFields.empty() ? -1 : m_table->fields().at(m_keyFields.front()).offset;
    for (size_t i = 1; i < m_keyFields.size() && m_keyRunOffset >= 0; ++i) {
        const ParadoxField &before = m_table->fields().at(m_keyFields[i - 1]);
        if (m_table->fields().at(m_keyFields[i]).offset != before.offset + before.size)
            m_keyRunOffset = -1;
    }
    m_order = std::move(order);
    m_fileOrder = fileOrder;
    m_recordCount = m_table->recordCount();
    // Searches need the rows sorted on their stored key bytes, as the
    // primary key's order is. A secondary index that sorts otherwise (one
    // that ignores case) is followed in byte order.
    const auto before = [this](int a, int b) {
        const char *ra = m_table->recordData(a);
        const char *rb = m_table->recordData(b);
        for (const int f : m_keyFields) {
            const ParadoxField &field = m_table->fields().at(f);
            const int c = std::memcmp(ra + field.offset, rb + field.offset, size_t(field.size));
            if (c != 0)
                return c < 0;
        }
        return false;
    };
    if (!secondary.isEmpty() && !std::is_sorted(m_order.begin(), m_order.end(), before))
        std::stable_sort(m_order.begin(), m_order.end(), before);
    m_rankOf.clear();
    if (!m_fileOrder) {
        m_rankOf.assign(size_t(m_recordCount), -1);
        for (size_t rank = 0; rank < m_order.size(); ++rank)
            m_rankOf[size_t(m_order[rank])] = int(rank);
    }
    // Built by the first key search: a table only read row after row never needs them.
    m_keyPrefix.clear();
}

std::vector<TField *> TTable::IndexFields() const
{
    std::vector<TField *> fields;
    if (!m_table)
        return fields;
    for (const int f : m_keyFields)
        fields.push_back(FieldByName(m_table->fields().at(f).name));
    return fields;
}

// --- reading ---------------------------------------------------------------------------------

Variant TTable::storedValue(int record, int field) const
{
    return m_table->value(record, field);
}

const std::vector<std::pair<int, int>> &TTable::dataFields() const
{
    if (!m_dataFieldsKnown) {
        m_dataFields.clear();
        m_pendingRow.assign(bufferFieldCount(), 0);
        m_tableFieldOf.assign(bufferFieldCount(), -1);
        ParadoxField none;
        none.type = ParadoxFieldType::Blob; // read through the table only
        m_storedFieldOf.assign(bufferFieldCount(), none);
        m_numberAt.assign(bufferFieldCount(), StoredNumberAt());
        m_rowSize = m_table->header().recordSize;
        for (int i = 0; i < FieldCount(); ++i) {
            const TField *field = Fields(i);
            if (field->FieldKind() == fkData) {
                m_dataFields.emplace_back(i, field->FieldNo() - 1);
                if (size_t(field->Index()) < m_pendingRow.size()) {
                    m_pendingRow[size_t(field->Index())] = 1;
                    m_tableFieldOf[size_t(field->Index())] = field->FieldNo() - 1;
                    const ParadoxField &stored = m_table->fields().at(field->FieldNo() - 1);
                    m_storedFieldOf[size_t(field->Index())] = stored;
                    m_numberAt[size_t(field->Index())] = {stored.offset, ParadoxValueCodec::numberLayout(stored)};
                    StoredColumn column;
                    column.offset = stored.offset;
                    column.size = stored.size;
                    column.readNumber = ParadoxValueCodec::numberReader(m_numberAt[size_t(field->Index())].layout);
                    column.form = ParadoxValueCodec::numberForm(m_numberAt[size_t(field->Index())].layout);
                    // Text as decodeField reads it; the longest fields and
                    // other code pages go through the table.
                    if (stored.type == ParadoxFieldType::Alpha && stored.size <= StoredColumn::MaxTextSize)
                        column.characters = m_table->codePage().singleByteCharacters();
                    setStoredColumn(*Fields(i), column);
                }
            }
        }
        m_dataFieldsKnown = true;
    }
    return m_dataFields;
}

void TTable::readRecord(int record, RecordBuffer &buffer) const
{
    if (record == m_postedRecord) {
        m_postedRecord = -1;
        // Just after a post the active buffer holds the row as now stored:
        // its values are taken, not decoded again.
        auto &posted = const_cast<RecordBuffer &>(activeBuffer());
        int heldRecord = -1;
        if (State() == dsBrowse && posted.values.size() == buffer.values.size() && recordOf(posted.bookmark, heldRecord)
            && heldRecord == record) {
            if (&posted != &buffer) {
                if (dataFields().size() == buffer.values.size()) {
                    std::swap(buffer.values, posted.values);
                    std::swap(buffer.pending, posted.pending);
                } else {
                    for (const auto &[i, f] : dataFields()) {
                        bufferValue(posted, i);
                        std::swap(buffer.values[size_t(i)], posted.values[size_t(i)]);
                        if (size_t(i) < buffer.pending.size())
                            buffer.pending[size_t(i)] = 0;
                    }
                }
                std::swap(buffer.row, posted.row);
            }
            setBookmark(buffer, record);
            return;
        }
    }
    // Fields are decoded when read (decodeField): a scan reading two
    // fields of a row decodes those two.
    m_table->copyRecord(record, buffer.row);
    if (!m_dataFieldsKnown) [[unlikely]]
        dataFields(); // lists m_pendingRow too
    if (m_pendingRow.size() == buffer.values.size()) {
        if (buffer.pending.size() == m_pendingRow.size())
            std::memcpy(buffer.pending.data(), m_pendingRow.data(), m_pendingRow.size());
        else
            buffer.pending = m_pendingRow;
    } else
        for (const auto &[i, f] : dataFields())
            m_table->readValue(buffer.row.constData(), record, f, buffer.values[size_t(i)]);
    setBookmark(buffer, record);
}

inline bool TTable::pendingRowOf(const RecordBuffer &buffer, int index, int &record) const
{
    return m_dataFieldsKnown && size_t(index) < m_tableFieldOf.size() && m_tableFieldOf[size_t(index)] >= 0
           && buffer.row.size() == m_rowSize && recordOf(buffer.bookmark, record);
}

// The stored definition of a field a buffer left pending, when its bytes are
// there to read: null otherwise (not a data field, a row of another size).
inline const ParadoxField *TTable::pendingField(const RecordBuffer &buffer, int index) const
{
    if (!m_dataFieldsKnown || unsigned(index) >= m_tableFieldOf.size() || m_tableFieldOf[size_t(index)] < 0
        || buffer.row.size() != m_rowSize) [[unlikely]]
        return nullptr;
    return &m_storedFieldOf[size_t(index)];
}

void TTable::decodeField(RecordBuffer &buffer, int index) const
{
    // Text, most of what a scan decodes, straight from the row. A decoding
    // error, and every other type, goes through the table, which names the record.
    if (const ParadoxField *field = pendingField(buffer, index); field && field->type == ParadoxFieldType::Alpha) [[likely]] {
        const auto *bytes = reinterpret_cast<const unsigned char *>(buffer.row.constData()) + field->offset;
        if (ParadoxValueCodec::decodeAlphaInto(*field, bytes, m_table->codePage(), buffer.values[size_t(index)]))
            return;
    }
    decodeFieldThroughTable(buffer, index);
}

void TTable::decodeFieldThroughTable(RecordBuffer &buffer, int index) const
{
    int record = -1;
    if (!pendingRowOf(buffer, index, record)) [[unlikely]] {
        buffer.values[size_t(index)] = Variant::Null();
        return;
    }
    m_table->readValue(buffer.row.constData(), record, m_tableFieldOf[size_t(index)], buffer.values[size_t(index)]);
}

bool TTable::readPendingNumber(const RecordBuffer &buffer, int index, StoredNumber &out) const
{
    // Where decodeField gives Null, or raises, it is left to do so.
    if (!m_dataFieldsKnown || unsigned(index) >= m_numberAt.size() || buffer.row.size() != m_rowSize) [[unlikely]]
        return false;
    const StoredNumberAt &at = m_numberAt[size_t(index)];
    return ParadoxValueCodec::decodeNumber(at.layout, reinterpret_cast<const unsigned char *>(buffer.row.constData()) + at.offset, out);
}

const char *TTable::rowBytes(const RecordBuffer &buffer, int record) const
{
    if (buffer.row.size() == m_table->header().recordSize)
        return buffer.row.constData();
    return m_table->recordData(record);
}

inline void TTable::setBookmark(RecordBuffer &buffer, int record)
{
    // In the bookmark's own memory when nothing shares it.
    if (buffer.bookmark.size() == qsizetype(sizeof record) && buffer.bookmark.isDetached())
        std::memcpy(buffer.bookmark.data(), &record, sizeof record);
    else
        buffer.bookmark = bookmarkOf(record);
}

TBookmark TTable::bookmarkOf(int record)
{
    return TBookmark(reinterpret_cast<const char *>(&record), sizeof record);
}


int TTable::compareKey(int record, const KeyState &key) const
{
    // Key fields are never posted, so the bytes read from the file are current.
    const char *bytes = m_table->recordData(record);
    if (m_keyRunOffset >= 0)
        return std::memcmp(bytes + m_keyRunOffset, key.bytes.constData(), size_t(key.bytes.size()));
    const char *wanted = key.bytes.constData();
    for (int i = 0; i < key.fieldCount; ++i) {
        const ParadoxField &field = m_table->fields().at(m_keyFields[size_t(i)]);
        const int c = std::memcmp(bytes + field.offset, wanted, size_t(field.size));
        if (c != 0)
            return c;
        wanted += field.size;
    }
    return 0;
}

void TTable::setKeyBytes(KeyState &key, const std::vector<QByteArray> &fields) const
{
    key.bytes.clear();
    for (const QByteArray &field : fields)
        key.bytes += field;
    key.fieldCount = int(fields.size());
    key.representable = true;
}

void TTable::buildKeyPrefixes() const
{
    m_keyPrefix.clear();
    if (m_keyFields.empty())
        return;
    m_keyPrefix.reserve(size_t(rowCount()));
    int runLength = 0; // no more: a short record may end the file's last block
    for (const int f : m_keyFields)
        runLength += m_table->fields().at(f).size;
    char key[8];
    for (int rank = 0; rank < rowCount(); ++rank) {
        const char *bytes = m_table->recordData(recordAt(rank));
        if (m_keyRunOffset >= 0) {
            m_keyPrefix.push_back(ParadoxKeyIndex::prefixOf(bytes + m_keyRunOffset, runLength));
            continue;
        }
        int taken = 0;
        for (size_t i = 0; i < m_keyFields.size() && taken < int(sizeof key); ++i) {
            const ParadoxField &field = m_table->fields().at(m_keyFields[i]);
            const int n = std::min(field.size, int(sizeof key) - taken);
            std::memcpy(key + taken, bytes + field.offset, size_t(n));
            taken += n;
        }
        m_keyPrefix.push_back(ParadoxKeyIndex::prefixOf(key, taken));
    }
}

// Binary search on the ranks: the in-memory prefixes decide most steps, and
// only equal prefixes read the record itself. orEqual: the first rank whose
// key is greater than key, else the first not less.
int TTable::searchKey(const KeyState &key, bool orEqual) const
{
    const int length = int(key.bytes.size());
    const std::uint64_t mask = length >= 8 ? ~std::uint64_t(0) : ~(~std::uint64_t(0) >> (8 * length));
    const std::uint64_t wanted = ParadoxKeyIndex::prefixOf(key.bytes.constData(), length) & mask;
    if (m_keyPrefix.size() != size_t(rowCount()))
        buildKeyPrefixes();
    const bool prefixes = m_keyPrefix.size() == size_t(rowCount());
    int lo = 0;
    int hi = rowCount();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        int c = 0;
        if (prefixes) {
            const std::uint64_t have = m_keyPrefix[size_t(mid)] & mask;
            c = have < wanted ? -1 : (have > wanted ? 1 : 0);
        }
        if (c == 0)
            c = compareKey(recordAt(mid), key);
        if (c < 0 || (orEqual && c == 0))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

int TTable::lowerBound(KeyKind kind) const
{
    const KeyState &key = m_keys[kind];
    // Keys searched in index order (an update row after row) mostly find
    // the row after the current one: tried before a search of the whole order.
    if (m_position == Position::OnRecord) {
        const size_t next = size_t(m_rank) + 1;
        if (next < size_t(rowCount()) && compareKey(recordAt(int(next)), key) >= 0 && compareKey(recordAt(m_rank), key) < 0)
            return int(next);
    }
    return searchKey(key, false);
}

int TTable::upperBound(KeyKind kind) const
{
    return searchKey(m_keys[kind], true);
}

// --- the cursor ---------------------------------------------------------------------------------

TGetResult TTable::InternalGetRecord(RecordBuffer &buffer, TGetMode mode)
{
    int lo = 0;
    int hi = TTable::rowCount();
    if (RangeActive()) [[unlikely]]
        bounds(lo, hi);
    int rank = 0;
    switch (mode) {
    case gmCurrent:
        if (m_position != Position::OnRecord || m_rank < lo || m_rank >= hi)
            return grError;
        readRecord(recordAt(m_rank), buffer);
        return grOK;
    case gmNext:
        if (m_position == Position::AfterLast)
            return grEOF;
        rank = m_position == Position::BeforeFirst ? lo : std::max(m_rank + 1, lo);
        if (rank >= hi) {
            m_position = Position::AfterLast;
            return grEOF;
        }
        break;
    case gmPrior:
        if (m_position == Position::BeforeFirst)
            return grBOF;
        rank = m_position == Position::AfterLast ? hi - 1 : std::min(m_rank - 1, hi - 1);
        if (rank < lo) {
            m_position = Position::BeforeFirst;
            return grBOF;
        }
        break;
    }
    m_rank = rank;
    m_position = Position::OnRecord;
    readRecord(recordAt(rank), buffer);
    return grOK;
}

// gmNext reads nothing into the buffer at the end: it can read over the
// record it holds. A step of a scan copies the row's bytes and marks its
// fields to be decoded when read, as readRecord does, and no more.
bool TTable::InternalGetNextOver(RecordBuffer &buffer, bool &read)
{
    const int rank = m_rank + 1;
    if (m_position != Position::OnRecord || RangeActive() || rank >= TTable::rowCount()) [[unlikely]] {
        read = TTable::InternalGetRecord(buffer, gmNext) == grOK;
        return true;
    }
    const int record = recordAt(rank);
    m_rank = rank;
    read = true;
    const size_t fields = m_pendingRow.size();
    if (record == m_postedRecord || fields != buffer.values.size() || buffer.pending.size() != fields) [[unlikely]] {
        readRecord(record, buffer);
        return true;
    }
    m_table->copyRecord(record, buffer.row);
    copyMarks(buffer.pending.data(), m_pendingRow.data(), fields);
    setBookmark(buffer, record);
    return true;
}

void TTable::InternalSetToRecord(const RecordBuffer &buffer)
{
    int record = 0;
    switch (buffer.flag) {
    case bfCurrent:
        if (recordOf(buffer.bookmark, record)) {
            m_rank = rankOfRecord(record);
            m_position = Position::OnRecord;
        }
        break;
    case bfBOF: m_position = Position::BeforeFirst; break;
    case bfEOF:
    case bfInserted: m_position = Position::AfterLast; break;
    }
}

void TTable::InternalGotoBookmark(const TBookmark &bookmark)
{
    int record = 0;
    if (!recordOf(bookmark, record))
        DatabaseError(DataMessages::RecordNotFound, this);
    m_rank = rankOfRecord(record);
    m_position = Position::OnRecord;
}

void TTable::setCursor(int rank)
{
    m_rank = rank;
    m_position = Position::OnRecord;
}

// --- editing --------------------------------------------------------------------------------------

void TTable::checkInsertDelete(TDataSetEventKind kind)
{
    const QString what = kind == dseBeforeInsert ? QStringLiteral("Ajout") : QStringLiteral("Suppression");
    DatabaseError(QStringLiteral("%1 d'enregistrements impossible dans la table « %2 » : seules les modifications "
                                 "des lignes existantes sont prises en charge.")
                      .arg(what, nativeTableName()),
                  this);
}

void TTable::InternalDelete()
{
    DatabaseError(QStringLiteral("Suppression d'enregistrements impossible dans la table « %1 »").arg(nativeTableName()),
                  this);
}

void TTable::InternalEdit()
{
    // The post compares each assigned field with the value it held when the
    // edit started, which the dataset keeps at its first assignment.
    m_editKept = true;
    m_postedRecord = -1;
    const ParadoxHeader &h = m_table->header();
    if (m_position != Position::OnRecord || h.encryption != 0)
        return;
    // Inside a batch's write session no other writer of this program can
    // have changed the row since it was read; a change by another program
    // is not taken here but refused by the post, which reads the row back.
    if (m_writer && m_writer->inSession())
        return;
    const int record = recordAt(m_rank);
    QFile file(m_table->fileName());
    if (!file.open(QIODevice::ReadOnly) || !file.seek(m_table->recordOffset(record)))
        return;
    const QByteArray onDisk = file.read(h.recordSize);
    const QByteArray held = QByteArray::fromRawData(rowBytes(activeBuffer(), record), h.recordSize);
    if (onDisk.size() != h.recordSize || onDisk == held)
        return;
    // Another program rewrote the row. It is taken only when it still is the
    // same row (same primary key); otherwise the post will be refused.
    const int keyLength = keyLengthOf(h);
    if (keyLength == 0 || std::memcmp(onDisk.constData(), held.constData(), size_t(keyLength)) != 0)
        return;
    m_table->replaceRecord(record, onDisk);
    m_postedRecord = -1;
    readRecord(record, activeBuffer());
}

void TTable::InternalPost()
{
    TDataSet::InternalPost();
    if (State() != dsEdit || m_position != Position::OnRecord)
        DatabaseError(DataMessages::RecordNotFound, this);
    const int record = recordAt(m_rank);
    RecordBuffer &buffer = activeBuffer();
    const bool fromEdit = m_editKept;
    m_editKept = false;
    m_postedRecord = -1;
    m_changes.clear();
    m_changed.clear();
    if (fromEdit) [[likely]] {
        // A field not assigned since the edit began still holds the value the edit started from.
        m_assigned = editedFields();
        if (!std::is_sorted(m_assigned.begin(), m_assigned.end())) [[unlikely]]
            std::sort(m_assigned.begin(), m_assigned.end());
        for (const int i : m_assigned) {
            const TField *field = Fields(i);
            if (field->FieldKind() == fkData && !sameValue(editOriginal(i), buffer.values[size_t(i)]))
                m_changed.emplace_back(i, field->FieldNo() - 1);
        }
    } else {
        for (const auto &[i, f] : dataFields())
            if (!sameValue(storedValue(record, f), bufferValue(buffer, i)))
                m_changed.emplace_back(i, f);
    }
    if (m_changed.empty())
        return;
    // In field order, the last of two values for one field winning.
    const auto byField = [](const auto &a, const auto &b) { return a.second < b.second; };
    if (!std::is_sorted(m_changed.begin(), m_changed.end(), byField)) [[unlikely]] // mostly in order already
        std::stable_sort(m_changed.begin(), m_changed.end(), byField);
    for (const auto &[i, f] : m_changed)
        m_changes.push_back({f, &buffer.values[size_t(i)]});
    if (!m_writer) [[unlikely]]
        openWriter();
    ParadoxRecordWriter &writer = *m_writer;
    if (writer.syncEachPost() == m_inPostBatch)
        writer.setSyncEachPost(!m_inPostBatch);
    // Outside a batch the session lasts one post (flushed by the writer).
    const auto endSession = qScopeGuard([this, &writer] {
        if (m_inPostBatch)
            return;
        try {
            writer.endSession();
        } catch (...) {
            // Nothing is left to flush after a flushed post: the lock is released all the same.
        }
    });
    const int lostBefore = writer.lostPostCount();
    try {
        // The post compares with the row as this dataset read it.
        const char *stored = writer.updateFields(record, rowBytes(buffer, record), m_changes);
        m_table->replaceRecord(record, stored);
        if (buffer.row.size() == m_table->header().recordSize && buffer.row.isDetached())
            std::memcpy(buffer.row.data(), stored, size_t(buffer.row.size()));
        else
            m_table->copyRecord(record, buffer.row);
    } catch (...) {
        forgetLostPosts(lostBefore);
        throw;
    }
    ++m_postCount;
    // The buffer becomes the row as now stored, which the dataset reads again
    // just after (Resync): the values the edit started from, but those of
    // the changed fields read back.
    if (fromEdit) {
        for (const int i : m_assigned) {
            if (Fields(i)->FieldKind() != fkData)
                continue;
            std::swap(buffer.values[size_t(i)], editOriginal(i));
            // Lets go of the value assigned: a text it shares with the
            // caller's row is then the row's own, read over in place.
            editOriginal(i) = Variant();
        }
        // The changed fields are read back from the row as now stored when
        // read, as a row just read is: an update reads none of them again.
        const bool pendingRow = buffer.row.size() == m_rowSize && m_dataFieldsKnown
                                && buffer.pending.size() == buffer.values.size();
        for (const auto &[i, f] : m_changed) {
            if (pendingRow && size_t(i) < m_tableFieldOf.size() && m_tableFieldOf[size_t(i)] == f) [[likely]]
                buffer.pending[size_t(i)] = 1;
            else
                m_table->readValue(record, f, buffer.values[size_t(i)]);
        }
        m_postedRecord = record;
    }
}

void TTable::BeginPostBatch()
{
    CheckActive();
    m_inPostBatch = true;
}

void TTable::EndPostBatch()
{
    m_inPostBatch = false;
    if (!m_writer)
        return;
    // The lock is released whether the flush succeeds or not.
    const int lostBefore = m_writer->lostPostCount();
    try {
        m_writer->endSession();
    } catch (...) {
        forgetLostPosts(lostBefore);
        throw;
    }
}

void TTable::FlushPostBatch()
{
    if (!m_inPostBatch || !m_writer)
        return;
    const int lostBefore = m_writer->lostPostCount();
    try {
        m_writer->sync();
    } catch (...) {
        forgetLostPosts(lostBefore);
        throw;
    }
}

void TTable::forgetLostPosts(int lostBefore)
{
    if (!m_writer || m_writer->lostPostCount() == lostBefore)
        return;
    m_postCount -= m_writer->lostPostCount() - lostBefore;
    m_postedRecord = -1;
    try {
        // Records keep their numbers (none is added or removed here), so
        // the index order and the position stay as they are.
        m_table->reload();
    } catch (...) {
        // Already failing: the first error is the one reported.
    }
}

std::vector<int> TTable::followSecondaryIndex(const QString &index)
{
    QString problem;
    std::vector<int> order = m_table->recordsInIndexOrder(index, &problem);
    if (problem.isEmpty())
        return order;
    // A reader that may write rebuilds it, as the next writer would.
    QString rebuilt;
    if (CanModify()) {
        try {
            ParadoxRecordWriter writer(*m_table, SessionPasswords());
            writer.rebuildIndex(index);
            writer.endSession();
            m_table->forgetIndexFiles();
            const QString before = problem;
            problem.clear();
            order = m_table->recordsInIndexOrder(index, &problem);
            if (problem.isEmpty()) {
                DiagnosticLog::write(QStringLiteral("L'index « %1 » de la table « %2 » ne pouvait pas être suivi (%3) : "
                                                    "il a été reconstruit.")
                                         .arg(index, nativeTableName(), before));
                return order;
            }
        } catch (const EDatabaseError &e) {
            rebuilt = e.Message();
        }
    }
    DiagnosticLog::write(QStringLiteral("L'index « %1 » de la table « %2 » ne peut pas être suivi (%3) : les lignes "
                                        "sont lues dans l'ordre de la table.%4")
                             .arg(index, nativeTableName(), problem,
                                  rebuilt.isEmpty() ? QString() : QStringLiteral(" ") + rebuilt));
    return {};
}

void TTable::openWriter()
{
    // A protected table is written with the password its session holds.
    const TSession *session = Sessions().FindSession(m_sessionName);
    m_writer = std::make_unique<ParadoxRecordWriter>(*m_table, session ? session->Passwords() : QStringList());
}

void TTable::CheckWritable()
{
    CheckActive();
    if (!m_writer)
        openWriter();
    else
        m_writer->checkWritable();
    // Outside a batch no session stays open between posts.
    if (!m_inPostBatch)
        m_writer->endSession();
}

void TTable::InternalRefresh()
{
    const ParadoxHeader &h = m_table->header();
    // The row to come back to: by its primary key, which a reload keeps.
    QList<Variant> key;
    int record = -1;
    if (m_position == Position::OnRecord) {
        record = recordAt(m_rank);
        for (int f = 0; f < h.keyFieldCount; ++f)
            key << m_table->value(record, f);
    }
    m_table->reload();
    m_postedRecord = -1;
    // A writer learnt the table's layout when it was made: the next post makes a new one.
    if (m_writer && !m_writer->inSession())
        m_writer.reset();
    selectIndex();
    if (record >= 0 && !key.isEmpty())
        record = m_table->findKey(key);
    if (record >= 0 && record < m_recordCount && rankOfRecord(record) >= 0) {
        m_rank = rankOfRecord(record);
        m_position = Position::OnRecord;
    } else {
        m_position = Position::BeforeFirst;
    }
}

// --- counts, positions, bookmarks -------------------------------------------------------------------

void TTable::readRowAt(int rank, RecordBuffer &buffer) const
{
    readRecord(recordAt(rank), buffer);
}

int TTable::rankOf(const TBookmark &bookmark) const
{
    int record = 0;
    return recordOf(bookmark, record) ? rankOfRecord(record) : -1;
}

bool TTable::BookmarkValid(const TBookmark &bookmark) const
{
    int record = 0;
    return recordOf(bookmark, record);
}

int TTable::CompareBookmarks(const TBookmark &a, const TBookmark &b) const
{
    int ra = 0;
    int rb = 0;
    if (!recordOf(a, ra) || !recordOf(b, rb))
        return TDataSet::CompareBookmarks(a, b);
    const int rankA = rankOfRecord(ra);
    const int rankB = rankOfRecord(rb);
    return rankA < rankB ? -1 : (rankA > rankB ? 1 : 0);
}

// --- keys ---------------------------------------------------------------------------------------------

const std::vector<TField *> &TTable::keyFieldObjects() const
{
    if (m_keyFieldObjects.size() != m_keyFields.size()) {
        m_keyFieldObjects.clear();
        for (const int f : m_keyFields)
            m_keyFieldObjects.push_back(FindField(m_table->fields().at(f).name));
    }
    return m_keyFieldObjects;
}

QString TTable::keyFieldName(int i) const
{
    return m_table->fields().at(m_keyFields[size_t(i)]).name;
}

void TTable::prepareKey(KeyKind kind)
{
    KeyState &key = m_keys[kind];
    const RecordBuffer &buffer = keyBuffer(kind);
    key.fieldCount = 0;
    key.representable = true;
    const TableCodePage &codePage = m_table->codePage();
    const QList<ParadoxField> &tableFields = m_table->fields();
    const std::vector<TField *> &fields = keyFieldObjects();
    // Sized once for the whole key, cut to the fields given at the end: in its
    // own room, a search allocates nothing.
    qsizetype used = 0;
    for (const int f : m_keyFields)
        used += tableFields.at(f).size;
    key.bytes.resize(used);
    char *out = key.bytes.data();
    used = 0;
    for (size_t i = 0; i < m_keyFields.size(); ++i) {
        const TField *field = fields[i];
        if (!field || field->Index() >= int(buffer.values.size()))
            break;
        const Variant &value = buffer.values[size_t(field->Index())];
        if (value.isEmpty())
            break;
        const ParadoxField &stored = tableFields.at(m_keyFields[i]);
        if (!ParadoxValueCodec::encodeInto(stored, value, codePage, out + used))
            key.representable = false;
        used += stored.size;
        if (value.type() == VarType::String && stored.type != ParadoxFieldType::Alpha) {
            bool lossless = true;
            codePage.encode(value.toString(), &lossless);
            key.representable = key.representable && lossless;
        }
        ++key.fieldCount;
    }
    key.bytes.resize(used);
}

int TTable::rankOfKey(int lo, int hi) const
{
    const KeyState &key = m_keys[KeyLookup];
    if (!key.representable)
        return -1;
    const int rank = std::max(lo, lowerBound(KeyLookup));
    if (rank >= hi || compareKey(recordAt(rank), key) != 0)
        return -1;
    return rank;
}
