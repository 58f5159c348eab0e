#include "MemRecordStore.h"

#include <algorithm>
#include <cstring>

namespace {
// Room left between natural-order sequence numbers for rows inserted later.
constexpr std::int64_t SequenceGap = std::int64_t(1) << 20;

MemRecordStore::ColumnKind kindOf(TFieldType type)
{
    switch (type) {
    case ftString:
    case ftMemo:
    case ftBlob:
        return MemRecordStore::ColumnKind::Text;
    case ftFloat:
    case ftCurrency:
    case ftDate:
    case ftTime:
    case ftDateTime:
        return MemRecordStore::ColumnKind::Float;
    default:
        return MemRecordStore::ColumnKind::Int;
    }
}

bool isDateType(TFieldType type) { return type == ftDate || type == ftTime || type == ftDateTime; }

template <class T>
int threeWay(const T &a, const T &b) { return a < b ? -1 : (b < a ? 1 : 0); }
} // namespace

MemRecordStore::MemRecordStore(const TFieldDefs &defs)
{
    for (int i = 0; i < defs.Count(); ++i) {
        Column column;
        column.type = defs.Items(i).DataType();
        column.kind = kindOf(column.type);
        m_columns.push_back(std::move(column));
    }
    m_natural = std::make_unique<MemIndex>(*this, std::vector<MemIndex::KeyField>{}, false);
}

// Rows are added one at a time: the columns grow together, a chunk at a time.
void MemRecordStore::growTo(std::uint32_t id)
{
    if (id < m_rowCount)
        return;
    m_rowCount = id + 1;
    if (m_rowCount <= m_live.size())
        return;
    const std::size_t size = m_rowCount;
    m_live.resize(size, 0);
    m_sequence.resize(size, 0);
    for (Column &column : m_columns) {
        column.nulls.resize(size, 1);
        switch (column.kind) {
        case ColumnKind::Int: column.ints.resize(size, 0); break;
        case ColumnKind::Float: column.floats.resize(size, 0); break;
        case ColumnKind::Text: column.texts.resize(size); break;
        }
    }
}

std::uint32_t MemRecordStore::allocate()
{
    std::uint32_t id;
    if (!m_free.empty()) {
        id = m_free.back();
        m_free.pop_back();
        for (Column &column : m_columns) {
            column.nulls[id] = 1;
            if (column.kind == ColumnKind::Text)
                column.texts[id] = QString();
        }
    } else {
        id = static_cast<std::uint32_t>(m_rowCount);
        growTo(id);
    }
    m_live[id] = 1;
    ++m_liveCount;
    m_lastSequence += SequenceGap;
    m_sequence[id] = m_lastSequence;
    return id;
}

std::uint32_t MemRecordStore::allocateBefore(std::uint32_t before)
{
    const std::uint32_t id = allocate();
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int rank = m_natural->rankOf(before);
        const std::int64_t next = m_sequence[before];
        const std::int64_t prev = rank > 0 ? m_sequence[m_natural->at(rank - 1)] : next - 2 * SequenceGap;
        const std::int64_t middle = prev + (next - prev) / 2;
        if (middle != prev && middle != next) {
            m_sequence[id] = middle;
            return id;
        }
        renumberSequence();
    }
    return id;
}

// Spreads the natural order's sequence numbers out again; the order stays.
void MemRecordStore::renumberSequence()
{
    std::int64_t sequence = 0;
    for (int rank = 0; rank < m_natural->size(); ++rank) {
        sequence += SequenceGap;
        m_sequence[m_natural->at(rank)] = sequence;
    }
    m_lastSequence = sequence + SequenceGap;
    m_natural->refreshPrefixes();
}

void MemRecordStore::release(std::uint32_t id)
{
    if (!isLive(id))
        return;
    m_live[id] = 0;
    --m_liveCount;
    m_free.push_back(id);
}

void MemRecordStore::clearRows()
{
    for (Column &column : m_columns) {
        column.ints.clear();
        column.floats.clear();
        column.texts.clear();
        column.nulls.clear();
    }
    m_live.clear();
    m_sequence.clear();
    m_rowCount = 0;
    m_free.clear();
    m_liveCount = 0;
    m_lastSequence = 0;
    m_natural->clear();
    for (auto &index : m_indexes)
        index->clear();
    touch();
}

Variant MemRecordStore::value(std::uint32_t id, int column) const
{
    const Column &c = m_columns[column];
    if (c.nulls[id])
        return Variant::Null();
    switch (c.kind) {
    case ColumnKind::Int:
        if (c.type == ftBoolean)
            return Variant(c.ints[id] != 0);
        if (c.type == ftBCD)
            return Variant(Currency::fromRaw(c.ints[id]));
        return Variant(static_cast<int>(c.ints[id]));
    case ColumnKind::Float:
        return isDateType(c.type) ? Variant::fromDateTime(c.floats[id]) : Variant(c.floats[id]);
    case ColumnKind::Text:
        return Variant(c.texts[id]);
    }
    return Variant::Null();
}

void MemRecordStore::setValue(std::uint32_t id, int column, const Variant &value)
{
    Column &c = m_columns[column];
    if (value.isNull() || value.isEmpty()) {
        c.nulls[id] = 1;
        if (c.kind == ColumnKind::Text)
            c.texts[id] = QString();
        return;
    }
    switch (c.kind) {
    case ColumnKind::Int:
        c.ints[id] = c.type == ftBoolean ? (value.toBool() ? 1 : 0)
                     : c.type == ftBCD   ? value.toCurrency().raw()
                                         : value.toInt64();
        break;
    case ColumnKind::Float:
        c.floats[id] = isDateType(c.type) ? value.toDateTime() : value.toDouble();
        break;
    case ColumnKind::Text:
        c.texts[id] = value.toString();
        break;
    }
    c.nulls[id] = 0;
}

MemRecordStore::Cell MemRecordStore::toCell(int column, const Variant &value) const
{
    const Column &c = m_columns[column];
    Cell cell;
    if (value.isNull() || value.isEmpty())
        return cell;
    cell.null = false;
    switch (c.kind) {
    case ColumnKind::Int:
        cell.i = c.type == ftBoolean ? (value.toBool() ? 1 : 0)
                 : c.type == ftBCD   ? value.toCurrency().raw()
                                     : value.toInt64();
        break;
    case ColumnKind::Float:
        cell.f = isDateType(c.type) ? value.toDateTime() : value.toDouble();
        break;
    case ColumnKind::Text:
        cell.s = value.toString();
        break;
    }
    return cell;
}

// Null sorts before every value.
int MemRecordStore::compareCell(std::uint32_t id, int column, const Cell &key, bool caseInsensitive) const
{
    const Column &c = m_columns[column];
    const bool null = c.nulls[id] != 0;
    if (null || key.null)
        return null == key.null ? 0 : (null ? -1 : 1);
    switch (c.kind) {
    case ColumnKind::Int: return threeWay(c.ints[id], key.i);
    case ColumnKind::Float: return threeWay(c.floats[id], key.f);
    case ColumnKind::Text:
        return c.texts[id].compare(key.s, caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    }
    return 0;
}

int MemRecordStore::compareRows(std::uint32_t a, std::uint32_t b, int column, bool caseInsensitive) const
{
    const Column &c = m_columns[column];
    const bool nullA = c.nulls[a] != 0;
    const bool nullB = c.nulls[b] != 0;
    if (nullA || nullB)
        return nullA == nullB ? 0 : (nullA ? -1 : 1);
    switch (c.kind) {
    case ColumnKind::Int: return threeWay(c.ints[a], c.ints[b]);
    case ColumnKind::Float: return threeWay(c.floats[a], c.floats[b]);
    case ColumnKind::Text:
        return c.texts[a].compare(c.texts[b], caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    }
    return 0;
}

namespace {
std::uint64_t intPrefix(std::int64_t value) { return static_cast<std::uint64_t>(value) ^ (std::uint64_t(1) << 63); }

std::uint64_t floatPrefix(double value)
{
    if (value == 0)
        value = 0; // -0 and +0 compare equal
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return (bits & (std::uint64_t(1) << 63)) ? ~bits : bits | (std::uint64_t(1) << 63);
}

// Up to eight characters, one byte each: units below 254 map to 1..254 and
// the end of the text to 0; a larger unit maps to 255 and ends the summary,
// so equal summaries fall back on the full comparison.
std::uint64_t textPrefix(const QString &text, bool caseInsensitive)
{
    std::uint64_t p = 0;
    int i = 0;
    for (; i < 8 && i < text.size(); ++i) {
        const char16_t unit = caseInsensitive ? text.at(i).toCaseFolded().unicode() : text.at(i).unicode();
        if (unit >= 254) {
            p = (p << 8) | 255;
            ++i;
            break;
        }
        p = (p << 8) | (unit + 1);
    }
    return i < 8 ? p << (8 * (8 - i)) : p;
}
} // namespace

std::uint64_t MemRecordStore::prefix(std::uint32_t id, int column, bool caseInsensitive) const
{
    const Column &c = m_columns[column];
    if (c.nulls[id])
        return 0;
    switch (c.kind) {
    case ColumnKind::Int: return intPrefix(c.ints[id]);
    case ColumnKind::Float: return floatPrefix(c.floats[id]);
    case ColumnKind::Text: return textPrefix(c.texts[id], caseInsensitive);
    }
    return 0;
}

std::uint64_t MemRecordStore::cellPrefix(int column, const Cell &cell, bool caseInsensitive) const
{
    if (cell.null)
        return 0;
    switch (m_columns[column].kind) {
    case ColumnKind::Int: return intPrefix(cell.i);
    case ColumnKind::Float: return floatPrefix(cell.f);
    case ColumnKind::Text: return textPrefix(cell.s, caseInsensitive);
    }
    return 0;
}

int MemRecordStore::nextAutoInc(int column)
{
    return static_cast<int>(++m_columns[column].autoInc);
}

void MemRecordStore::noteAutoInc(int column, std::int64_t value)
{
    m_columns[column].autoInc = std::max(m_columns[column].autoInc, value);
}

MemIndex &MemRecordStore::index(const std::vector<MemIndex::KeyField> &fields, bool unique)
{
    if (fields.empty())
        return *m_natural;
    for (auto &index : m_indexes)
        if (index->fields() == fields && index->unique() == unique)
            return *index;
    auto index = std::make_unique<MemIndex>(*this, fields, unique);
    std::vector<std::uint32_t> ids;
    ids.reserve(m_liveCount);
    for (std::uint32_t id = 0; id < m_rowCount; ++id)
        if (m_live[id])
            ids.push_back(id);
    index->rebuild(ids);
    m_indexes.push_back(std::move(index));
    return *m_indexes.back();
}

void MemRecordStore::addToKeyedIndexes(std::uint32_t id)
{
    std::size_t done = 0;
    try {
        for (; done < m_indexes.size(); ++done)
            m_indexes[done]->insert(id);
    } catch (...) {
        for (std::size_t i = 0; i < done; ++i)
            m_indexes[i]->remove(id);
        throw;
    }
}

void MemRecordStore::addToIndexes(std::uint32_t id)
{
    m_natural->insert(id);
    try {
        addToKeyedIndexes(id);
    } catch (...) {
        m_natural->remove(id);
        throw;
    }
}

void MemRecordStore::removeFromIndexes(std::uint32_t id, bool keepNatural)
{
    if (!keepNatural)
        m_natural->remove(id);
    for (auto &index : m_indexes)
        index->remove(id);
}
