/*
 * Keeps a cursor over rows held in an in-memory record store, which several datasets may share. A
 * row is known by its id; the current index turns ids into ranks and back, and the remembered rank
 * is only a hint, checked against the index before use. Opening picks the index, reads copy a
 * row's stored bytes and decode most fields later on demand, and posts write the cells and keep
 * the indexes in step. Searches and ranges first turn a key buffer into cells, then ask the index.
 * Ranks cached from them count only for the index and store version they were found with.
 */
#include "TMemDataSet.h"

#include "DataMessages.h"
#include "DatabaseError.h"
#include "TField.h"

#include <algorithm>
#include <cstring>

TMemDataSet::TMemDataSet(TComponent *owner) : TKeyedDataSet(owner) {}

// The call is made here because, once this body ends, virtual calls no longer reach TMemDataSet's
// overrides and its members are destroyed.
TMemDataSet::~TMemDataSet()
{
    destroying();
}

// --- the store ------------------------------------------------------------------------

void TMemDataSet::checkStore() const
{
    if (!m_store)
        DatabaseError(DataMessages::MissingDataPacket, this);
}

// Builds a new, empty store and opens on it. The store has to be in place before Open, since
// InternalOpen raises without one. InternalClose lets go of the store, so after a Close the
// dataset needs this call or CloneCursor before it can open again.
void TMemDataSet::CreateDataSet()
{
    CheckInactive();
    // Definitions already present win; only an empty list is filled from the fields, and then from
    // data fields alone, as calculated or looked-up values have no column in the store.
    if (FieldDefs().Count() == 0) {
        for (int i = 0; i < FieldCount(); ++i) {
            TField *field = Fields(i);
            if (field->FieldKind() == fkData)
                FieldDefs().Add(field->FieldName(), field->DataType(),
                                field->DataType() == ftString ? field->Size() : 0, field->Required());
        }
    }
    // A string field made by hand may allow more than its definition: the
    // store keeps what the field lets through.
    TFieldDefs storeDefs = FieldDefs();
    // Sizes are only raised: a definition of 20 with a field of 50 gives a column of 50, while a
    // definition of 50 with a field of 20 stays at 50.
    for (int i = 0; i < storeDefs.Count(); ++i) {
        TFieldDef &def = storeDefs.Items(i);
        const TField *field = def.DataType() == ftString ? FindField(def.Name()) : nullptr;
        if (field && field->Size() > def.Size())
            def.SetSize(field->Size());
    }
    m_store = std::make_shared<MemRecordStore>(storeDefs);
    Open();
}

// The rows go from the store itself, so every cursor sharing it loses them. The position is reset
// before Resync because m_id no longer stands for a row to read around.
void TMemDataSet::EmptyDataSet()
{
    CheckBrowseMode();
    m_store->clearRows();
    m_position = Position::BeforeFirst;
    CursorPosChanged();
    Resync(false, false);
}

// Makes this dataset a second cursor on source's store: rows are shared, position is not. With
// reset, index, range and filter are dropped; without it, they are taken from source unless
// keepSettings leaves this dataset's own in place.
void TMemDataSet::CloneCursor(TMemDataSet *source, bool reset, bool keepSettings)
{
    source->CheckActive();
    // Must come before the store is assigned: InternalClose resets m_store and would throw the new
    // one away.
    Close();
    m_store = source->m_store;
    FieldDefs() = source->FieldDefs();
    m_indexDefs = source->m_indexDefs;
    if (reset) {
        changeIndex(QString(), QString());
        setRangeActive(false);
        SetFiltered(false);
    } else if (!keepSettings) {
        // The dataset is closed here, so this only records the names; the index itself is found
        // when Open reaches selectIndex.
        changeIndex(source->IndexName(), source->IndexFieldNames());
        m_keys[KeyRangeStart] = source->m_keys[KeyRangeStart];
        m_keys[KeyRangeEnd] = source->m_keys[KeyRangeEnd];
        forgetRangeBounds();
        takeRange(*source);
        SetFilter(source->Filter());
        SetFilterOptions(source->FilterOptions());
        SetOnFilterRecord(source->OnFilterRecord());
        SetFiltered(source->Filtered());
    }
    Open();
}

// Everything cached from an earlier opening is marked stale first, since fields and columns may
// differ now; each cache is rebuilt on first use. selectIndex comes last because it needs the
// store.
void TMemDataSet::InternalOpen()
{
    checkStore();
    m_open = true;
    m_keyColumnsFor = -1;
    m_indexFieldsFor = nullptr;
    m_slotsReady = false;
    m_position = Position::BeforeFirst;
    selectIndex();
}

void TMemDataSet::InternalClose()
{
    m_open = false;
    m_keyColumnsFor = -1;
    m_indexFieldsFor = nullptr;
    m_slotsReady = false;
    // The index belongs to the store, so the pointer is dropped before the store may go. The store
    // itself lives on while another cursor holds it.
    m_index = nullptr;
    m_store.reset();
    // The remembered search result and the range bounds also carry index pointers, which must not
    // outlive the store.
    m_found = FoundRow();
    forgetRangeBounds();
    keyFieldsMoved();
}

// --- indexes ----------------------------------------------------------------------------

std::vector<MemIndex::KeyField> TMemDataSet::keyFieldsOf(const QString &fields, TIndexOptions options,
                                                         const QString &descFields,
                                                         const QString &caseInsFields) const
{
    // Looks for a name in a semicolon-separated list, ignoring case and blanks around items:
    // "Name; City" contains "city".
    const auto listed = [](const QString &list, const QString &name) {
        for (const QString &item : list.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (item.trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    std::vector<MemIndex::KeyField> keys;
    // An option set on the whole index applies to each field, a list only to the fields it names.
    // With fields "City;Name", descFields "Name" and no options, City sorts ascending and Name
    // descending. An unknown name raises.
    for (const QString &raw : fields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = raw.trimmed();
        const int column = FieldDefs().IndexOf(name);
        if (column < 0)
            DatabaseError(DataMessages::FieldNotFound.arg(name), this);
        keys.push_back({column, options.testFlag(ixDescending) || listed(descFields, name),
                        options.testFlag(ixCaseInsensitive) || listed(caseInsFields, name)});
    }
    return keys;
}

// Field names come before an index name, and with neither the rows keep the store's natural order.
// m_index is assigned only once the lookup has succeeded, so an unknown field or index raises with
// the former index still selected.
void TMemDataSet::selectIndex()
{
    if (!IndexFieldNames().isEmpty()) {
        m_index = &m_store->index(keyFieldsOf(IndexFieldNames(), {}, QString(), QString()), false);
    } else if (!IndexName().isEmpty()) {
        const TIndexDef *def = m_indexDefs.Find(IndexName());
        if (!def)
            DatabaseError(DataMessages::IndexNotFound.arg(IndexName()), this);
        m_index = &m_store->index(keyFieldsOf(def->Fields(), def->Options(), def->DescFields(), def->CaseInsFields()),
                                  def->Options() & (ixUnique | ixPrimary));
    } else {
        m_index = &m_store->naturalOrder();
    }
    keyFieldsMoved();
}

std::vector<TField *> TMemDataSet::IndexFields() const
{
    return keyFieldObjects();
}

const std::vector<TField *> &TMemDataSet::keyFieldObjects() const
{
    // With no index, as while closed, the list is empty, so IndexFields can be asked at any time.
    if (!m_index) {
        m_indexFields.clear();
        m_indexFieldsFor = nullptr;
        return m_indexFields;
    }
    // Fields change only at open and close, indexes when one is selected.
    if (m_indexFieldsFor != m_index || m_indexFields.size() != m_index->fields().size()) {
        m_indexFields.clear();
        for (const MemIndex::KeyField &key : m_index->fields())
            m_indexFields.push_back(FieldByName(FieldDefs().Items(key.column).Name()));
        m_indexFieldsFor = m_index;
    }
    return m_indexFields;
}

// --- the cursor ------------------------------------------------------------------------------

TBookmark TMemDataSet::bookmarkOf(std::uint32_t id)
{
    // A bookmark is the raw bytes of the row id, not a rank, so it still names the same row after
    // the index changes.
    return TBookmark(reinterpret_cast<const char *>(&id), sizeof id);
}

// Only the size is checked, which refuses an empty bookmark; the id may name a row deleted since,
// so callers that need a live row ask isLive themselves. On false, id is left as it was.
bool TMemDataSet::idOf(const TBookmark &bookmark, std::uint32_t &id)
{
    if (bookmark.size() != sizeof id)
        return false;
    std::memcpy(&id, bookmark.constData(), sizeof id);
    return true;
}

// Tells whether a row lies in the active range, by ranks when they are already known and by
// comparing keys otherwise. It never starts a search for the range's ends, which keeps rereading
// the current row cheap.
bool TMemDataSet::inRange(std::uint32_t id) const
{
    if (!RangeActive())
        return true;
    // The cursor's row at a rank known, while the ranks of the range's ends
    // hold: the ranks answer (the row's keys order as its rank does).
    const std::uint64_t version = m_store->version();
    // Both cached bounds and the remembered rank must be current. The end rank is exclusive: with
    // bounds 3 and 7, ranks 3 to 6 are inside and 7 is not.
    if (id == m_id && m_rangeStart.index == m_index && m_rangeStart.version == version && m_rangeEnd.index == m_index
        && m_rangeEnd.version == version && m_rank >= 0 && m_rank < m_index->size() && m_index->at(m_rank) == id)
        return m_rank >= m_rangeStart.rank && m_rank < m_rangeEnd.rank;
    const KeyState &start = m_keys[KeyRangeStart];
    const KeyState &end = m_keys[KeyRangeEnd];
    // An end without key fields is open. Otherwise a row equal to either key on the fields given
    // is inside, so both ends are inclusive.
    return (start.count == 0 || m_index->compareKey(id, start.cells, start.count) >= 0)
           && (end.count == 0 || m_index->compareKey(id, end.cells, end.count) <= 0);
}

// Maps dataset fields to store columns, once per opening. With fields Id (a number), Total
// (calculated) and Note (a Text column), m_slotOfField becomes 0, -1, 1; m_pendingRow becomes 1,
// 0, 0; and only Note is in m_eagerSlots. FieldNo counts from 1 and columns from 0, hence the
// minus one.
const std::vector<TMemDataSet::DataSlot> &TMemDataSet::dataSlots() const
{
    if (!m_slotsReady) {
        m_slots.clear();
        m_eagerSlots.clear();
        m_slotOfField.assign(size_t(FieldCount()), -1);
        m_pendingRow.assign(size_t(FieldCount()), 0);
        for (int i = 0; i < FieldCount(); ++i) {
            const TField *field = Fields(i);
            if (field->FieldKind() == fkData) {
                m_slotOfField[size_t(i)] = int(m_slots.size());
                const DataSlot slot{i, field->FieldNo() - 1, field->DataType() == ftAutoInc};
                m_slots.push_back(slot);
                if (m_store->columnKind(slot.column) == MemRecordStore::ColumnKind::Text)
                    m_eagerSlots.push_back(slot);
                else
                    m_pendingRow[size_t(i)] = 1;
            }
        }
        m_slotsReady = true;
    }
    return m_slots;
}

// Fills a buffer with a row. When the buffer already has a value place per field, the stored bytes
// are copied and the fields marked pending, for decodeField to decode when needed; otherwise every
// data field is decoded at once and nothing is left pending.
void TMemDataSet::readRecord(std::uint32_t id, RecordBuffer &buffer) const
{
    // Has to run before m_pendingRow is looked at below, because dataSlots fills that too.
    const std::vector<DataSlot> &all = m_slotsReady ? m_slots : dataSlots();
    if (buffer.values.size() == m_pendingRow.size()) {
        // Most reads use a few fields, or none (the read after a post).
        if (buffer.row.size() != qsizetype(m_store->rowBytes()))
            buffer.row.resize(qsizetype(m_store->rowBytes()));
        m_store->copyRow(id, reinterpret_cast<std::byte *>(buffer.row.data()));
        if (buffer.pending.size() == m_pendingRow.size())
            std::memcpy(buffer.pending.data(), m_pendingRow.data(), m_pendingRow.size());
        else
            buffer.pending = m_pendingRow;
        // Text columns are read now, as the copied row bytes do not hold their text; m_pendingRow
        // leaves them unmarked for the same reason.
        if (!m_eagerSlots.empty())
            m_store->readRow(id, m_eagerSlots, buffer.values);
    } else {
        buffer.pending.clear();
        m_store->readRow(id, all, buffer.values);
    }
    // Reuses the buffer's own bytes unless a bookmark handed out shares them.
    if (buffer.bookmark.size() != qsizetype(sizeof id))
        buffer.bookmark.resize(sizeof id);
    std::memcpy(buffer.bookmark.data(), &id, sizeof id);
}

// Decodes one field from the bytes readRecord copied, not from the store's row, so the value is
// the one the row had when it was read.
void TMemDataSet::decodeField(RecordBuffer &buffer, int index) const
{
    int slot = -1;
    if (m_store) {
        dataSlots();
        if (size_t(index) < m_slotOfField.size())
            slot = m_slotOfField[size_t(index)];
    }
    // Without a store the slot stays -1, and the test stops before m_store is used. A field
    // without a column, or bytes of a different row size, give Null.
    if (slot < 0 || size_t(buffer.row.size()) != m_store->rowBytes()) [[unlikely]] {
        buffer.values[size_t(index)] = Variant::Null();
        return;
    }
    m_store->readStored(reinterpret_cast<const std::byte *>(buffer.row.constData()), m_slots[size_t(slot)].column,
                        buffer.values[size_t(index)]);
}

bool TMemDataSet::readPendingNumber(const RecordBuffer &buffer, int index, StoredNumber &out) const
{
    // Where decodeField gives Null (no slot, bytes of another layout), it is left to do so.
    if (!m_store || !m_slotsReady || size_t(index) >= m_slotOfField.size()
        || size_t(buffer.row.size()) != m_store->rowBytes()) [[unlikely]]
        return false;
    const int slot = m_slotOfField[size_t(index)];
    return slot >= 0
           && m_store->readStoredNumber(reinterpret_cast<const std::byte *>(buffer.row.constData()),
                                        m_slots[size_t(slot)].column, out);
}

void TMemDataSet::writeRecord(std::uint32_t id, const RecordBuffer &buffer)
{
    writeSlots(id, buffer, dataSlots());
}

// Writes the given slots of a row. The callback returns true when it has stored the column itself,
// and false to let writeRow store the buffer's value.
void TMemDataSet::writeSlots(std::uint32_t id, const RecordBuffer &buffer, const std::vector<DataSlot> &targets)
{
    m_store->writeRow(id, targets, buffer.values, [&](const DataSlot &slot) {
        if (!slot.autoInc)
            return false;
        const Variant &value = buffer.values[slot.buffer];
        // An auto-increment field left blank gets the store's next number. A number given by the
        // user is kept, but reported to the store's counter first.
        if (value.isNull() || value.isEmpty()) {
            m_store->setValue(id, slot.column, Variant(m_store->nextAutoInc(slot.column)));
            return true;
        }
        m_store->noteAutoInc(slot.column, value.toInt64());
        return false;
    });
}

// Records which columns take part in an index key, stamped with the number of keyed indexes at the
// time. Opening and closing set the stamp to -1, which no count equals, to force a fresh look.
void TMemDataSet::noteKeyColumns() const
{
    m_keyColumn.resize(size_t(m_store->columnCount()));
    for (int c = 0; c < m_store->columnCount(); ++c)
        m_keyColumn[size_t(c)] = m_store->isKeyColumn(c);
    m_keyColumnsFor = std::ptrdiff_t(m_store->keyedIndexCount());
}

int TMemDataSet::rankOfCurrent() const
{
    // A row has one place in an index: when the remembered rank still holds
    // the row, it is the row's rank, without a search.
    if (m_rank >= 0 && m_rank < m_index->size() && m_index->at(m_rank) == m_id)
        return m_rank;
    return m_index->rankOf(m_id);
}

// Reads the current, next or prior row that the range lets through and moves the cursor there.
// Next and prior work on ranks within [lo, hi); when they run out, the cursor rests before the
// first or after the last row and the buffer is left untouched.
TGetResult TMemDataSet::InternalGetRecord(RecordBuffer &buffer, TGetMode mode)
{
    if (mode == gmCurrent) {
        // The row's own keys say whether it is in the range: no search for its ends.
        if (m_position != Position::OnRecord || !m_store->isLive(m_id) || !inRange(m_id))
            return grError;
        readRecord(m_id, buffer);
        return grOK;
    }
    int lo = 0;
    int hi = 0;
    bounds(lo, hi);
    int rank = 0;
    switch (mode) {
    case gmCurrent: break;
    case gmNext:
        switch (m_position) {
        case Position::BeforeFirst: rank = lo; break;
        case Position::AfterLast: return grEOF;
        case Position::OnRecord:
        case Position::BeforeRecord:
            rank = rankOfCurrent();
            // Steps on only if the row is still at that rank. From rank 4 the next is 5; but if
            // the row at 4 was deleted, by this cursor or another, its follower now holds rank 4
            // and must not be skipped.
            if (m_position == Position::OnRecord && rank < m_index->size() && m_index->at(rank) == m_id)
                ++rank;
            // A cursor standing below the range enters it at its first row.
            rank = std::max(rank, lo);
            break;
        }
        if (rank >= hi) {
            m_position = Position::AfterLast;
            return grEOF;
        }
        break;
    case gmPrior:
        switch (m_position) {
        case Position::BeforeFirst: return grBOF;
        case Position::AfterLast: rank = hi - 1; break;
        case Position::OnRecord:
        // One less is right in both cases: the row before rank 4 is at 3 whether the row at 4 is
        // still there or was deleted. The minimum brings a cursor above the range back to its last
        // row.
        case Position::BeforeRecord: rank = std::min(rankOfCurrent() - 1, hi - 1); break;
        }
        // Also covers an empty range, where hi - 1 is below lo.
        if (rank < lo) {
            m_position = Position::BeforeFirst;
            return grBOF;
        }
        break;
    }
    m_id = m_index->at(rank);
    reachedAt(rank);
    m_position = Position::OnRecord;
    readRecord(m_id, buffer);
    return grOK;
}

bool TMemDataSet::InternalGetCurrentOver(RecordBuffer &buffer)
{
    // InternalGetRecord(gmCurrent), with no virtual call.
    if (m_position != Position::OnRecord || !m_store->isLive(m_id) || (RangeActive() && !inRange(m_id)))
        return false;
    readRecord(m_id, buffer);
    return true;
}

// The return value says the read was handled here; whether a row came is told by read.
bool TMemDataSet::InternalGetNextOver(RecordBuffer &buffer, bool &read)
{
    // At the end the read leaves buffer as it was and the cursor after the last row.
    read = TMemDataSet::InternalGetRecord(buffer, gmNext) == grOK;
    return true;
}

void TMemDataSet::InternalInitRecord(RecordBuffer &buffer)
{
    // The bookmark keeps its bytes as well as its size: a new record's is
    // read only once it holds a row's (an insert's, the record it goes
    // before, is set by the dataset), and the read after the post writes
    // the row's id over it.
    blankValues(buffer);
}

// Puts the cursor where a buffer's record stands. Liveness is not checked here: a row deleted
// since shows up when it is next read as the current one.
void TMemDataSet::InternalSetToRecord(const RecordBuffer &buffer)
{
    std::uint32_t id = 0;
    switch (buffer.flag) {
    case bfCurrent:
        if (idOf(buffer.bookmark, id)) {
            sentTo(id);
            m_position = Position::OnRecord;
        }
        break;
    case bfInserted:
        if (idOf(buffer.bookmark, id)) {
            sentTo(id);
            // For an inserted record the bookmark names the row it goes before. BeforeRecord makes
            // the next read return that row itself instead of the one after it.
            m_position = Position::BeforeRecord;
        } else {
            m_position = Position::AfterLast;
        }
        break;
    case bfBOF: m_position = Position::BeforeFirst; break;
    case bfEOF: m_position = Position::AfterLast; break;
    }
}

// The row is checked before anything moves, so a failed jump leaves the cursor where it was. The
// range is not consulted.
void TMemDataSet::InternalGotoBookmark(const TBookmark &bookmark)
{
    std::uint32_t id = 0;
    if (!idOf(bookmark, id) || !m_store->isLive(id))
        DatabaseError(DataMessages::RecordNotFound, this);
    sentTo(id);
    m_position = Position::OnRecord;
}

// Stores the active buffer as a new row or over the current one. In both cases a failed write or
// index update is undone before the exception goes on.
void TMemDataSet::InternalPost()
{
    TDataSet::InternalPost();
    const RecordBuffer &buffer = activeBuffer();
    if (State() == dsInsert) {
        std::uint32_t before = 0;
        // A chosen place means something only in the natural order; under any other index the keys
        // decide where the row comes. If the row to insert before is gone, the new one is
        // allocated without a place.
        const bool placed = !insertAppends() && m_index == &m_store->naturalOrder()
                            && idOf(insertBookmark(), before) && m_store->isLive(before);
        const std::uint32_t id = placed ? m_store->allocateBefore(before) : m_store->allocate();
        try {
            writeRecord(id, buffer);
            m_store->addToIndexes(id);
        } catch (...) {
            m_store->release(id);
            throw;
        }
        // The cursor takes the new row only after it is written and indexed, so a failed insert
        // leaves m_id alone.
        m_id = id;
        m_store->touch();
    } else {
        if (m_position != Position::OnRecord || !m_store->isLive(m_id))
            DatabaseError(DataMessages::RecordNotFound, this);
        // Only the fields the edit assigned are written: the others still
        // hold what the row holds. The row leaves the indexes only when one
        // of their key fields is among them.
        const std::uint32_t id = m_id;
        // This call also builds m_slotOfField, which the loop below reads.
        const std::vector<DataSlot> &all = dataSlots();
        m_edited.clear();
        bool keyChanged = false;
        bool longText = false;
        for (const int field : editedFields()) {
            const int slot = m_slotOfField[size_t(field)];
            if (slot < 0)
                continue;
            const DataSlot &edited = all[size_t(slot)];
            m_edited.push_back(edited);
            keyChanged = keyChanged || isKeyColumn(edited.column);
            longText = longText || m_store->columnKind(edited.column) == MemRecordStore::ColumnKind::Text;
        }
        // The values before, to put back when a write fails: the row's
        // bytes hold them, but for long texts, read beforehand.
        m_rowBefore.resize(m_store->rowBytes());
        m_store->copyRow(id, m_rowBefore.data());
        std::vector<Variant> &old = m_editedBefore;
        old.resize(m_edited.size());
        if (longText) [[unlikely]]
            for (std::size_t i = 0; i < m_edited.size(); ++i)
                if (m_store->columnKind(m_edited[i].column) == MemRecordStore::ColumnKind::Text)
                    m_store->readValue(id, m_edited[i].column, old[i]);
        // The row leaves the indexes while it still holds its old key: an index finds a row by its
        // stored values, and would look in the wrong place once they are overwritten.
        if (keyChanged)
            m_store->removeFromIndexes(id, true);
        try {
            writeSlots(id, buffer, m_edited);
            if (keyChanged)
                m_store->addToKeyedIndexes(id);
        } catch (...) {
            // Puts each edited column back, from the copied bytes or, for Text, from the value
            // read beforehand. This comes before the row is indexed again, so that it is filed
            // under its old key.
            for (std::size_t i = 0; i < m_edited.size(); ++i) {
                const int column = m_edited[i].column;
                if (m_store->columnKind(column) != MemRecordStore::ColumnKind::Text)
                    m_store->readStored(m_rowBefore.data(), column, old[i]);
                m_store->setValue(id, column, old[i]);
            }
            if (keyChanged)
                m_store->addToKeyedIndexes(id);
            throw;
        }
        // Without a key change no rank moves, so the store's version is left alone and cached
        // range bounds stay usable.
        if (keyChanged)
            m_store->touch();
    }
    m_position = Position::OnRecord;
}

void TMemDataSet::InternalDelete()
{
    if (m_position != Position::OnRecord || !m_store->isLive(m_id))
        DatabaseError(DataMessages::RecordNotFound, this);
    // The row is taken out of the indexes before it is released, and m_id keeps pointing at it so
    // that the next read can start from its former place.
    m_store->removeFromIndexes(m_id, false);
    m_store->release(m_id);
    // The freed row keeps its values, so the cursor finds the row after it.
    m_position = Position::BeforeRecord;
    m_store->touch();
}

// --- counts, positions, bookmarks ---------------------------------------------------------------

void TMemDataSet::readRowAt(int rank, RecordBuffer &buffer) const
{
    readRecord(m_index->at(rank), buffer);
}

int TMemDataSet::rankOf(const TBookmark &bookmark) const
{
    std::uint32_t id = 0;
    return idOf(bookmark, id) ? m_index->rankOf(id) : -1;
}

void TMemDataSet::setCursor(int rank)
{
    if (rank == UnrankedRow) {
        // The row rankOfKey found; when it is gone since, the read that follows says so.
        m_id = m_found.id;
        // The rank is not known here; -1 makes rankOfCurrent search for it if a later move needs
        // it.
        m_rank = -1;
        m_position = Position::OnRecord;
        return;
    }
    // When rank, index and store version all match the last search, its id is used and the index
    // need not be asked for the row.
    const bool found = rank == m_found.rank && m_index == m_found.index && m_store->version() == m_found.version;
    m_id = found ? m_found.id : m_index->at(rank);
    reachedAt(rank);
    m_position = Position::OnRecord;
}

bool TMemDataSet::BookmarkValid(const TBookmark &bookmark) const
{
    std::uint32_t id = 0;
    return m_store && idOf(bookmark, id) && m_store->isLive(id);
}

// Orders two bookmarks by rank in the current index: ranks 2 and 5 give -1. Different rows with
// equal ranks, as can happen when one was deleted, are ordered by id, so 0 means the same row.
int TMemDataSet::CompareBookmarks(const TBookmark &a, const TBookmark &b) const
{
    std::uint32_t ia = 0;
    std::uint32_t ib = 0;
    if (!m_index || !idOf(a, ia) || !idOf(b, ib))
        return TDataSet::CompareBookmarks(a, b);
    if (ia == ib)
        return 0;
    const int ra = m_index->rankOf(ia);
    const int rb = m_index->rankOf(ib);
    return ra < rb ? -1 : (ra > rb ? 1 : (ia < ib ? -1 : 1));
}

// --- keys ---------------------------------------------------------------------------------------------

QString TMemDataSet::keyFieldName(int i) const
{
    return FieldDefs().Items(m_index->fields()[size_t(i)].column).Name();
}

// Turns a key buffer into the cells the index compares, stopping at the first unset field. With
// City set, Name unset and Zip set, the key is City alone and count is 1. A new range key makes
// the cached bounds worthless, so they go first.
void TMemDataSet::prepareKey(KeyKind kind)
{
    if (kind != KeyLookup)
        forgetRangeBounds();
    KeyState &key = m_keys[kind];
    const RecordBuffer &buffer = keyBuffer(kind);
    key.count = 0;
    const std::vector<TField *> &fields = keyFieldObjects();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const MemIndex::KeyField &field = m_index->fields()[i];
        const TField *f = fields[i];
        if (f->Index() >= static_cast<int>(buffer.values.size()))
            break;
        const Variant &value = buffer.values[f->Index()];
        if (value.isEmpty())
            break;
        if (key.cells.size() <= i)
            key.cells.emplace_back();
        m_store->toCell(field.column, value, key.cells[i]);
        ++key.count;
    }
    // Cells are reused from the previous key, so any left over from a longer one are cut off here.
    key.cells.resize(key.count);
}

// Only the start key's lower bound and the end key's upper bound are cached, being the two ends of
// a range; other bounds are searched for on each call.
int TMemDataSet::lowerBound(KeyKind kind) const
{
    if (kind == KeyRangeStart)
        return rangeBound(m_rangeStart, kind, false);
    return m_index->lowerBound(m_keys[kind].cells, m_keys[kind].count);
}

int TMemDataSet::upperBound(KeyKind kind) const
{
    if (kind == KeyRangeEnd)
        return rangeBound(m_rangeEnd, kind, true);
    return m_index->upperBound(m_keys[kind].cells, m_keys[kind].count);
}

// Returns a cached bound, searching again when the index or the store's version has changed. If a
// one-key range of three rows starts at rank 120, the search for its end sets out from 120 and
// stops at 123.
int TMemDataSet::rangeBound(RangeBound &bound, KeyKind kind, bool upper) const
{
    if (bound.index != m_index || bound.version != m_store->version()) {
        const KeyState &key = m_keys[kind];
        // The search starts near the answer: a range of one key (its rows,
        // say) ends a few rows after its start; otherwise a range set around
        // the cursor's row (its article, say) lies a few rows from it, not
        // half an index away. The rank searched from only saves comparisons.
        const RangeBound &start = m_rangeStart;
        int hint = m_rank >= 0 && m_rank < m_index->size() && m_index->at(m_rank) == m_id ? m_rank : -1;
        if (upper && start.index == m_index && start.version == m_store->version()
            && sameKey(m_keys[KeyRangeStart], key))
            hint = start.rank;
        bound.rank = upper ? m_index->upperBoundNear(hint, key.cells, key.count)
                           : m_index->lowerBoundNear(hint, key.cells, key.count);
        bound.index = m_index;
        bound.version = m_store->version();
    }
    return bound.rank;
}

// Compares cells exactly, so texts differing in case count as different even under a
// case-insensitive index. That costs only the hint in rangeBound, not a wrong bound.
bool TMemDataSet::sameKey(const KeyState &a, const KeyState &b)
{
    if (a.count != b.count)
        return false;
    for (int i = 0; i < a.count; ++i) {
        const MemRecordStore::Cell &x = a.cells[size_t(i)];
        const MemRecordStore::Cell &y = b.cells[size_t(i)];
        if (x.null != y.null || x.i != y.i || !(x.f == y.f) || x.s != y.s)
            return false;
    }
    return true;
}

// Needed whenever a range key is replaced: rangeBound checks the index and the version, and would
// not notice that the key is another.
void TMemDataSet::forgetRangeBounds()
{
    m_rangeStart = RangeBound();
    m_rangeEnd = RangeBound();
}

// Finds the first row with the lookup key inside [lo, hi) and remembers it in m_found, so that
// setCursor need not look it up again.
int TMemDataSet::rankOfKey(int lo, int hi) const
{
    const KeyState &key = m_keys[KeyLookup];
    // A whole key with no range: the index's look-ups give the row, not its rank.
    std::uint32_t id = 0;
    if (!RangeActive() && m_index->findWhole(key.cells, key.count, id)) {
        if (id == MemKeyHash::NoRow)
            return -1;
        m_store->prefetch(id);
        m_found = {m_index, m_store->version(), UnrankedRow, id};
        return UnrankedRow;
    }
    const RecordOrder::Entry *entry = nullptr;
    bool matches = false;
    int rank = m_index->find(key.cells, key.count, entry, matches);
    // The first match may lie before the range while later ones are inside. For a key matching
    // ranks 2 to 9 and a range [5, 8), the search gives 2, and the row at 5 is tested instead. An
    // empty range leaves no entry and so no match.
    if (rank < lo) {
        rank = lo;
        entry = rank < hi ? &m_index->order().entryAt(rank) : nullptr;
        matches = entry && m_index->keyMatches(*entry, key.cells, key.count);
    }
    if (rank >= hi || !matches)
        return -1;
    m_found = {m_index, m_store->version(), rank, entry->id};
    return rank;
}
