#include "TKeyedDataSet.h"

#include "DataMessages.h"
#include "DatabaseError.h"
#include "TField.h"

#include <algorithm>

TKeyedDataSet::TKeyedDataSet(TComponent *owner) : TDataSet(owner) {}

// --- the current index ----------------------------------------------------------------------------

void TKeyedDataSet::changeIndex(const QString &name, const QString &fieldNames)
{
    if (Active())
        CheckBrowseMode();
    const QString oldName = m_indexName;
    const QString oldFields = m_indexFieldNames;
    m_indexName = name;
    m_indexFieldNames = fieldNames;
    if (!Active())
        return;
    try {
        selectIndex();
    } catch (...) {
        m_indexName = oldName;
        m_indexFieldNames = oldFields;
        selectIndex();
        throw;
    }
    m_rangeActive = false;
    // Ranks changed with the order: the cursor finds its row again by bookmark.
    CursorPosChanged();
    UpdateCursorPos();
    Resync(false, false);
}

void TKeyedDataSet::SetIndexName(const QString &name)
{
    changeIndex(name, QString());
}

void TKeyedDataSet::SetIndexFieldNames(const QString &fieldNames)
{
    changeIndex(QString(), fieldNames);
}

// --- the cursor and the range --------------------------------------------------------------------

void TKeyedDataSet::InternalFirst() { m_position = Position::BeforeFirst; }
void TKeyedDataSet::InternalLast() { m_position = Position::AfterLast; }

// --- counts and positions within the range ----------------------------------------------------

void TKeyedDataSet::bounds(int &lo, int &hi) const
{
    lo = 0;
    hi = rowCount();
    if (!m_rangeActive)
        return;
    lo = lowerBound(KeyRangeStart);
    hi = std::max(lo, upperBound(KeyRangeEnd));
}

int TKeyedDataSet::countAccepted(int fromRank, int toRank) const
{
    auto *self = const_cast<TKeyedDataSet *>(this);
    RecordBuffer buffer;
    buffer.values.assign(bufferFieldCount(), Variant::Null());
    int count = 0;
    for (int rank = fromRank; rank < toRank; ++rank) {
        readRowAt(rank, buffer);
        self->calculateFields(buffer);
        if (self->recordAccepted(buffer))
            ++count;
    }
    return count;
}

int TKeyedDataSet::RecordCount() const
{
    CheckActive();
    int lo = 0;
    int hi = 0;
    bounds(lo, hi);
    return hasFilter() ? countAccepted(lo, hi) : hi - lo;
}

int TKeyedDataSet::RecNo() const
{
    if (!Active() || IsEmpty() || State() == dsInsert)
        return -1;
    const int rank = rankOf(activeBuffer().bookmark);
    if (rank < 0)
        return -1;
    int lo = 0;
    int hi = 0;
    bounds(lo, hi);
    return (hasFilter() ? countAccepted(lo, rank) : rank - lo) + 1;
}

void TKeyedDataSet::SetRecNo(int value)
{
    CheckBrowseMode();
    int lo = 0;
    int hi = 0;
    bounds(lo, hi);
    if (hi <= lo)
        return;
    int rank = lo + std::clamp(value, 1, hi - lo) - 1;
    if (hasFilter()) {
        RecordBuffer buffer;
        buffer.values.assign(bufferFieldCount(), Variant::Null());
        int seen = 0;
        rank = -1;
        for (int r = lo; r < hi && seen < value; ++r) {
            readRowAt(r, buffer);
            calculateFields(buffer);
            if (recordAccepted(buffer)) {
                ++seen;
                rank = r;
            }
        }
        if (rank < 0)
            return;
    }
    gotoRank(rank);
}

void TKeyedDataSet::gotoRank(int rank)
{
    DoBeforeScroll();
    setCursor(rank);
    Resync(true, true);
    DoAfterScroll();
}

// --- key buffers --------------------------------------------------------------------------------------

void TKeyedDataSet::beginKey(KeyKind kind, bool clear)
{
    CheckBrowseMode();
    if (indexFieldCount() == 0)
        DatabaseError(DataMessages::NoIndex, this);
    m_keyKind = kind;
    KeyBuffer &key = m_keyBuffers[kind];
    resetKeyBuffer(key, clear);
    key.keyFieldsOnly = false;
    setKeyBuffer(&key.buffer);
    SetState(dsSetKey);
}

void TKeyedDataSet::resetKeyBuffer(KeyBuffer &key, bool clear) const
{
    if (key.buffer.values.size() != bufferFieldCount()) {
        key.buffer.values.assign(bufferFieldCount(), Variant());
    } else if (clear) {
        for (Variant &value : key.buffer.values)
            if (!value.isEmpty())
                value = Variant();
    }
}

void TKeyedDataSet::keyFieldsMoved()
{
    for (KeyBuffer &key : m_keyBuffers)
        key.keyFieldsOnly = false;
}

void TKeyedDataSet::takeRange(const TKeyedDataSet &source)
{
    m_keyBuffers[KeyRangeStart] = source.m_keyBuffers[KeyRangeStart];
    m_keyBuffers[KeyRangeEnd] = source.m_keyBuffers[KeyRangeEnd];
    m_rangeActive = source.m_rangeActive;
}

void TKeyedDataSet::PostKeyBuffer(bool commit)
{
    if (commit)
        prepareKey(m_keyKind);
    setKeyBuffer(nullptr);
}

void TKeyedDataSet::SetKey() { beginKey(KeyLookup, true); }
void TKeyedDataSet::EditKey() { beginKey(KeyLookup, false); }
void TKeyedDataSet::SetRangeStart() { beginKey(KeyRangeStart, true); }
void TKeyedDataSet::SetRangeEnd() { beginKey(KeyRangeEnd, true); }
void TKeyedDataSet::EditRangeStart() { beginKey(KeyRangeStart, false); }
void TKeyedDataSet::EditRangeEnd() { beginKey(KeyRangeEnd, false); }

void TKeyedDataSet::assignKeyFields(const Variant *values, std::size_t count)
{
    const std::vector<TField *> &fields = keyFieldObjects();
    for (std::size_t i = 0; i < count && i < fields.size(); ++i) {
        if (!fields[i])
            DatabaseError(DataMessages::FieldNotFound.arg(keyFieldName(int(i))), this);
        fields[i]->SetValue(values[i]);
    }
}

// Leaves the key to SetKey (false) unless nothing would see its steps nor
// those of each field's assignment: browse state (so nothing to post), no
// data source told, no OnChange handler, each value as its field stores it.
bool TKeyedDataSet::writeKeyAsGiven(KeyBuffer &key, const std::vector<const Variant *> &values)
{
    if (State() != dsBrowse || indexFieldCount() == 0 || (!ControlsDisabled() && !dataSources().empty()))
        return false;
    const std::vector<TField *> &fields = keyFieldObjects();
    // Every field and value first: a key that cannot be taken so is left
    // to SetKey before anything is written.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const TField *field = fields[i];
        if (!field || std::size_t(field->Index()) >= bufferFieldCount())
            return false;
        if (i >= values.size())
            continue;
        const Variant &value = *values[i];
        if (field->OnChange || (!value.isNull() && !value.isEmpty() && !field->storesAsGiven(value)))
            return false;
    }
    // What SetKey or EditKey left may be anywhere in the buffer.
    if (!key.keyFieldsOnly || key.buffer.values.size() != bufferFieldCount())
        resetKeyBuffer(key, true);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        Variant &held = key.buffer.values[std::size_t(fields[i]->Index())];
        if (i >= values.size()) {
            if (!held.isEmpty())
                held = Variant();
            continue;
        }
        const Variant &value = *values[i];
        if (value.isNull() || value.isEmpty()) {
            if (!held.isNull())
                held = Variant::Null(); // as Clear stores it
        } else if (const QString *text = value.stringIfText()) {
            held.assignString(*text); // in the key's own memory: the caller's text stays unshared
        } else {
            held = value;
        }
    }
    key.keyFieldsOnly = true;
    return true;
}

// A range set for every group of rows (a propagation per article): when
// no one would see them, the steps of SetRangeStart, SetRangeEnd and each
// field's assignment are left out, with the same two keys.
bool TKeyedDataSet::setRangeAsGiven(const std::vector<Variant> &startValues, const std::vector<Variant> &endValues)
{
    std::vector<const Variant *> &refs = m_keyValueRefs;
    for (const KeyKind kind : {KeyRangeStart, KeyRangeEnd}) {
        const std::vector<Variant> &values = kind == KeyRangeStart ? startValues : endValues;
        refs.clear();
        for (const Variant &value : values)
            refs.push_back(&value);
        // The end's refusal leaves the start written as SetRangeStart writes it again.
        if (!writeKeyAsGiven(m_keyBuffers[kind], refs))
            return false;
    }
    for (const KeyKind kind : {KeyRangeStart, KeyRangeEnd}) {
        m_keyKind = kind;
        prepareKey(kind);
    }
    return true;
}

// --- key searches ------------------------------------------------------------------------------------

bool TKeyedDataSet::GotoKey()
{
    CheckBrowseMode();
    return gotoKey();
}

bool TKeyedDataSet::gotoKey()
{
    int lo = 0;
    int hi = 0;
    bounds(lo, hi);
    const int rank = rankOfKey(lo, hi);
    if (rank < 0)
        return false;
    gotoRank(rank);
    return true;
}

void TKeyedDataSet::GotoNearest()
{
    CheckBrowseMode();
    int lo = 0;
    int hi = 0;
    bounds(lo, hi);
    if (lo < hi)
        gotoRank(std::clamp(lowerBound(KeyLookup), lo, hi - 1));
}

// A search per row of an update: when no one would see them, the steps of
// SetKey and of each field's assignment are left out, with the same key.
bool TKeyedDataSet::findAsGiven(const std::vector<const Variant *> &values, bool &found)
{
    if (!writeKeyAsGiven(m_keyBuffers[KeyLookup], values))
        return false;
    m_keyKind = KeyLookup;
    prepareKey(KeyLookup);
    found = gotoKey();
    return true;
}

bool TKeyedDataSet::FindKey(const std::vector<const Variant *> &keyValues)
{
    bool found = false;
    if (findAsGiven(keyValues, found))
        return found;
    std::vector<Variant> values; // taken before any handler runs
    values.reserve(keyValues.size());
    for (const Variant *value : keyValues)
        values.push_back(*value);
    SetKey();
    assignKeyFields(values.data(), values.size());
    return GotoKey();
}

bool TKeyedDataSet::FindKey(const std::vector<Variant> &keyValues)
{
    return findKey(keyValues.data(), keyValues.size());
}

bool TKeyedDataSet::findKey(const Variant *values, std::size_t count)
{
    m_keyValueRefs.clear();
    for (std::size_t i = 0; i < count; ++i)
        m_keyValueRefs.push_back(values + i);
    bool found = false;
    if (findAsGiven(m_keyValueRefs, found))
        return found;
    // The caller's values, not a row's that a handler may move: no copy.
    SetKey();
    assignKeyFields(values, count);
    return GotoKey();
}

void TKeyedDataSet::FindNearest(const std::vector<Variant> &keyValues)
{
    findNearest(keyValues.data(), keyValues.size());
}

void TKeyedDataSet::findNearest(const Variant *values, std::size_t count)
{
    SetKey();
    assignKeyFields(values, count);
    GotoNearest();
}

// --- ranges ------------------------------------------------------------------------------------------

void TKeyedDataSet::ApplyRange()
{
    CheckBrowseMode();
    m_rangeActive = true;
    First();
}

void TKeyedDataSet::CancelRange()
{
    CheckBrowseMode();
    UpdateCursorPos();
    m_rangeActive = false;
    Resync(false, false);
}

void TKeyedDataSet::SetRange(const std::vector<Variant> &startValues, const std::vector<Variant> &endValues)
{
    if (setRangeAsGiven(startValues, endValues)) {
        ApplyRange();
        return;
    }
    SetRangeStart();
    assignKeyFields(startValues.data(), startValues.size());
    SetRangeEnd();
    assignKeyFields(endValues.data(), endValues.size());
    ApplyRange();
}
