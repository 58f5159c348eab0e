#pragma once
// The rows of an in-memory dataset, shared by the dataset and its clone
// cursors. A row is one block of bytes: its natural-order sequence number,
// its flags (live, then one null flag per column), then each value in its
// natural machine form (64-bit integers for integer, Boolean and fixed-point
// types, doubles for floats and dates, the characters themselves for strings
// of up to 32, a QString for longer texts). A row id is the
// row's number in the store. Per row, beyond the values: 16 bytes for the
// sequence and the flags (more past 63 columns), and 16 bytes or a little
// more in each index. Reading or comparing a row touches one or two cache
// lines, whatever the number of columns.
#include "ChunkedRows.h"
#include "DataTypes.h"
#include "MemIndex.h"
#include "StoredNumber.h"
#include "TFieldDefs.h"
#include "platform/rtl/Variant.h"

#include <QString>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

class MemRecordStore
{
public:
    enum class ColumnKind : std::uint8_t { Int, Float, Text, ShortText };

    // A key value converted once to the column's form, for comparisons.
    struct Cell
    {
        bool null = true;
        std::int64_t i = 0;
        double f = 0;
        QString s;
    };

    explicit MemRecordStore(const TFieldDefs &defs);
    ~MemRecordStore();
    MemRecordStore(const MemRecordStore &) = delete;
    MemRecordStore &operator=(const MemRecordStore &) = delete;

    int columnCount() const { return static_cast<int>(m_columns.size()); }
    TFieldType columnType(int column) const { return m_columns[column].type; }
    ColumnKind columnKind(int column) const { return m_columns[column].kind; }
    int liveCount() const { return m_liveCount; }
    // Ids handed out so far: rows 0 .. idCount() - 1, live or not.
    std::uint32_t idCount() const { return static_cast<std::uint32_t>(m_rowCount); }
    bool isLive(std::uint32_t id) const { return id < m_rowCount && (flags(id)[0] & LiveBit); }

    // A new row with every value Null, at the end of the natural order.
    std::uint32_t allocate();
    // A new row placed just before `before` in the natural order.
    std::uint32_t allocateBefore(std::uint32_t before);
    // Frees a row that is no longer in any index; its values stay readable
    // until the id is reused, so cursors can find their way past it.
    void release(std::uint32_t id);
    void clearRows();

    // Asks for a row's memory ahead of reading it.
    void prefetch(std::uint32_t id) const
    {
        const std::byte *row = m_rows[id];
        __builtin_prefetch(row);
        __builtin_prefetch(row + m_rows.stride() - 1);
    }
    Variant value(std::uint32_t id, int column) const;
    // value() into out, reusing out's own memory where it can.
    void readValue(std::uint32_t id, int column, Variant &out) const { readCell(m_rows[id], column, out); }
    // readValue of several columns of one row: each target's column into values[target.buffer].
    template <class Targets>
    void readRow(std::uint32_t id, const Targets &targets, std::vector<Variant> &values) const
    {
        const std::byte *row = m_rows[id];
        for (const auto &to : targets)
            readCell(row, to.column, values[to.buffer]);
    }
    // A row's bytes, as they stand, for reading later with readStored: a
    // copy is a snapshot of the row. Long texts (ColumnKind::Text) are not
    // in the bytes: read them with readValue.
    std::size_t rowBytes() const { return m_rows.stride(); }
    void copyRow(std::uint32_t id, std::byte *to) const { std::memcpy(to, m_rows[id], m_rows.stride()); }
    // readValue from bytes copyRow gave; not for a long text.
    void readStored(const std::byte *row, int column, Variant &out) const { readCell(row, column, out); }
    // A number, float or date column read from bytes copyRow gave, with no
    // variant made: what readStored's variant holds (an integer only when
    // it fits an int, as the variant keeps it); false for any other column.
    bool readStoredNumber(const std::byte *row, int column, StoredNumber &out) const;
    // Raises the variant conversion error when value does not fit the column.
    void setValue(std::uint32_t id, int column, const Variant &value);
    // setValue of several columns of one row: values[target.buffer] into each
    // target's column; own(target) may write a target itself and return
    // true, to leave it out (an auto-increment number, say).
    template <class Targets, class Own>
    void writeRow(std::uint32_t id, const Targets &targets, const std::vector<Variant> &values, Own own)
    {
        std::byte *row = m_rows[id];
        for (const auto &to : targets)
            if (!own(to))
                writeCell(row, to.column, values[to.buffer]);
    }
    bool isNull(std::uint32_t id, int column) const
    {
        const unsigned bit = static_cast<unsigned>(column) + 1;
        return (flags(id)[bit / 64] >> (bit % 64)) & 1;
    }
    // Into a cell already made, reusing its text's memory.
    void toCell(int column, const Variant &value, Cell &cell) const;
    int compareCell(std::uint32_t id, int column, const Cell &key, bool caseInsensitive) const;
    int compareRows(std::uint32_t a, std::uint32_t b, int column, bool caseInsensitive) const;
    std::int64_t sequence(std::uint32_t id) const { return *slot<std::int64_t>(id, 0); }
    // An order-preserving 64-bit summary of a value (0 for Null): when two
    // summaries differ they order the values as the full comparison does;
    // when they are equal, prefixIsWhole says whether the values are too.
    std::uint64_t prefix(std::uint32_t id, int column, bool caseInsensitive) const;
    std::uint64_t cellPrefix(int column, const Cell &cell, bool caseInsensitive) const;
    bool prefixIsWhole(int column, std::uint64_t prefix) const;
    // A hash of a value, the same for a row's value and a cell that compare
    // equal, for columns whose equality is exact (integers and texts compared
    // with case; see isHashable).
    bool isHashable(int column) const;
    std::uint64_t hash(std::uint32_t id, int column) const;
    std::uint64_t cellHash(int column, const Cell &cell) const;
    // A 32-bit summary made from a prefix, ordered the same way; for integers
    // it is the whole value within about plus or minus two thousand million.
    std::uint32_t shortSummary(int column, std::uint64_t prefix) const;
    bool shortSummaryIsWhole(int column, std::uint32_t summary) const;
    // Next number of an auto-increment column (numbers given by hand move it on).
    int nextAutoInc(int column);
    void noteAutoInc(int column, std::int64_t value);

    // The order rows were added in (inserts placed where the cursor stood).
    MemIndex &naturalOrder() { return *m_natural; }
    // The index over these key fields, built on first use and kept up to date.
    MemIndex &index(const std::vector<MemIndex::KeyField> &fields, bool unique);
    // Puts a written row into every index; raises on a key violation, leaving it in none.
    void addToIndexes(std::uint32_t id);
    void removeFromIndexes(std::uint32_t id, bool keepNatural);
    void addToKeyedIndexes(std::uint32_t id);
    // Whether a keyed index orders rows by this column.
    bool isKeyColumn(int column) const;
    // How many keyed indexes the store keeps: indexes are only ever added,
    // so a cursor's note of the key columns holds while this stays the same.
    std::size_t keyedIndexCount() const { return m_indexes.size(); }
    // Bumped by every change of the rows an index holds or of their order
    // (not by a write that leaves every key as it was); cursors compare it to
    // know that a rank they found still holds the same row.
    std::uint64_t version() const { return m_version; }
    void touch() { ++m_version; }

private:
    static constexpr std::uint64_t LiveBit = 1;

    // How a value is read back into a variant.
    enum class ReadAs : std::uint8_t { Int, Boolean, Bcd, Float, Date, Text, ShortText };

    struct Column
    {
        TFieldType type;
        ColumnKind kind;
        ReadAs readAs;
        // Where the value sits in a row, in bytes.
        std::size_t offset;
        // The field's size: the most UTF-16 units a short text holds.
        int size = 0;
        std::int64_t autoInc = 0;
        // Where the null flag sits in a row: the byte offset of its word, and its bit.
        std::size_t nullWord = 0;
        std::uint64_t nullMask = 0;
    };

    // The object at offset in row id; every slot of a row is built when the row is first handed out.
    template <class T>
    T *slot(std::uint32_t id, std::size_t offset) const
    {
        return std::launder(reinterpret_cast<T *>(m_rows[id] + offset));
    }
    std::uint64_t *flags(std::uint32_t id) const { return slot<std::uint64_t>(id, sizeof(std::int64_t)); }
    void readCell(const std::byte *row, int column, Variant &out) const;
    static ReadAs readAsOf(TFieldType type, ColumnKind kind);
    std::int64_t &intAt(std::uint32_t id, const Column &c) const { return *slot<std::int64_t>(id, c.offset); }
    double &floatAt(std::uint32_t id, const Column &c) const { return *slot<double>(id, c.offset); }
    QString &textAt(std::uint32_t id, const Column &c) const { return *slot<QString>(id, c.offset); }
    QStringView shortTextAt(std::uint32_t id, const Column &c) const;
    void setShortText(std::uint32_t id, const Column &c, QStringView text);
    static void writeShortText(std::byte *bytes, const Column &c, QStringView text)
    {
        // A string field holds at most its size; its setter already cut the text.
        const auto length = static_cast<std::uint16_t>(text.size() < c.size ? text.size() : c.size);
        std::memcpy(bytes, &length, sizeof length);
        // A null text has no characters to copy (and no pointer to give memcpy).
        if (const char16_t *characters = text.utf16(); length > 0 && characters)
            std::memcpy(bytes + sizeof length, characters, sizeof(char16_t) * length);
    }
    // A number over a number column and a text over a short text column,
    // the values a row mostly holds, are written here; the others by storeCell.
    void writeCell(std::byte *row, int column, const Variant &value)
    {
        const Column &c = m_columns[size_t(column)];
        const VarType type = value.type();
        if (c.readAs == ReadAs::Float || c.readAs == ReadAs::Date) {
            // What toDouble and toDateTime give for either type.
            if (type == VarType::Extended || type == VarType::Date) [[likely]] {
                const double f = value.toDouble();
                std::memcpy(row + c.offset, &f, sizeof f);
                clearNullFlag(row, c);
                return;
            }
        } else if (c.readAs == ReadAs::ShortText && type == VarType::String) {
            writeShortText(row + c.offset, c, *value.stringIfText());
            clearNullFlag(row, c);
            return;
        }
        // Null: the flag set, a short text emptied; a long text is let go by storeCell.
        if ((type == VarType::Null || type == VarType::Empty) && c.readAs != ReadAs::Text) {
            std::uint64_t word = 0;
            std::memcpy(&word, row + c.nullWord, sizeof word);
            word |= c.nullMask;
            std::memcpy(row + c.nullWord, &word, sizeof word);
            if (c.readAs == ReadAs::ShortText)
                writeShortText(row + c.offset, c, {});
            return;
        }
        storeCell(row, column, value);
    }
    void storeCell(std::byte *row, int column, const Variant &value);
    static void clearNullFlag(std::byte *row, const Column &c)
    {
        std::uint64_t word = 0;
        std::memcpy(&word, row + c.nullWord, sizeof word);
        word &= ~c.nullMask;
        std::memcpy(row + c.nullWord, &word, sizeof word);
    }
    void writeLongText(std::byte *at, const Variant &value);
    void writeShortTextOf(std::byte *bytes, const Column &c, const Variant &value);
    // Either kind of text.
    QStringView textViewAt(std::uint32_t id, const Column &c) const;
    void setNull(std::uint32_t id, int column, bool null);
    // Sets every value of a row to Null (and not live).
    void resetRow(std::uint32_t id);
    void buildRow(std::size_t id);
    void destroyRows();
    void growTo(std::uint32_t id);
    void renumberSequence();

    std::vector<Column> m_columns;
    std::size_t m_flagWords = 1;
    // What buildRow copies into a row, and where its long texts are.
    std::vector<std::byte> m_blankRow;
    std::vector<std::size_t> m_textOffsets;
    ChunkedRows m_rows;
    // Rows 0 .. m_rowCount - 1 have been handed out and built; the chunks have room for more.
    std::size_t m_rowCount = 0;
    std::vector<std::uint32_t> m_free;
    int m_liveCount = 0;
    std::int64_t m_lastSequence = 0;
    std::unique_ptr<MemIndex> m_natural;
    std::vector<std::unique_ptr<MemIndex>> m_indexes;
    std::uint64_t m_version = 0;
};

inline void MemIndex::prefetchRow(std::uint32_t id) const
{
    m_store.prefetch(id);
}

template <class Cells>
std::uint64_t MemIndex::keyPrefix(const Cells &key) const
{
    const KeyField &f = m_fields.front();
    const std::uint64_t p = m_store.cellPrefix(f.column, key[0], f.caseInsensitive);
    return f.descending ? ~p : p;
}

template <class Cells>
MemIndex::KeySummary MemIndex::summaryOf(const Cells &key, int count) const
{
    KeySummary summary;
    summary.prefix = keyPrefix(key);
    summary.firstWhole = prefixDecides(summary.prefix);
    if (count >= 2 && m_fields.size() >= 2) {
        const KeyField &f = m_fields[1];
        const std::uint32_t s = m_store.shortSummary(f.column, m_store.cellPrefix(f.column, key[1], f.caseInsensitive));
        summary.second = f.descending ? ~s : s;
        summary.useSecond = true;
        summary.secondWhole = secondDecides(summary.second);
    }
    return summary;
}

template <class Cells>
int MemIndex::compareEntryToKey(const RecordOrder::Entry &e, const KeySummary &k, const Cells &key, int count) const
{
    if (e.prefix != k.prefix)
        return e.prefix < k.prefix ? -1 : 1;
    if (!k.firstWhole)
        return compareKey(e.id, key, count, 0);
    if (!k.useSecond)
        return compareKey(e.id, key, count, 1);
    if (e.second != k.second)
        return e.second < k.second ? -1 : 1;
    return compareKey(e.id, key, count, k.secondWhole ? 2 : 1);
}

template <class Cells>
int MemIndex::compareKey(std::uint32_t id, const Cells &key, int count, int from) const
{
    for (int i = from; i < count && i < static_cast<int>(m_fields.size()); ++i) {
        const KeyField &f = m_fields[i];
        int c = m_store.compareCell(id, f.column, key[i], f.caseInsensitive);
        if (c != 0)
            return f.descending ? -c : c;
    }
    return 0;
}

template <class Cells>
bool MemIndex::findWhole(const Cells &key, int count, std::uint32_t &id) const
{
    if (!m_hashable || count != static_cast<int>(m_fields.size()))
        return false;
    if (!m_hashBuilt)
        buildHash();
    std::uint64_t h = 0;
    for (int i = 0; i < count; ++i)
        h = mixHash(h, m_store.cellHash(m_fields[i].column, key[i]));
    id = m_hash.find(h, [&](std::uint32_t row) { return compareKey(row, key, count) == 0; });
    return true;
}
