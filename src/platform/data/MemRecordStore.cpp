/*
 * Keeps records as rows of one fixed size, each a sequence number, flag words and one slot per
 * column, and keeps the indexes over them. Values enter a row through storeCell and leave it
 * through readCell or readStoredNumber; toCell converts a search key the same way, so that
 * compareCell can set it against a row. The prefix, summary and hash functions condense a value
 * for the indexes, and must give the same result for a row as for an equal key. allocate hands out
 * a row that is in no index yet: addToIndexes puts it there, and release leaves the indexes alone.
 */
#include "MemRecordStore.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {
// Room left between natural-order sequence numbers for rows inserted later.
constexpr std::int64_t SequenceGap = std::int64_t(1) << 20;

// Short strings sit in the row itself: reading them then costs no visit to
// a text kept elsewhere, and no text header per value.
constexpr int ShortTextLimit = 32;

// A string of size 1 to 32 goes into the row; size 0 or 33 and up gets a QString. Types not
// listed, ftBoolean and ftBCD among them, share the 64-bit integer slot, and readAsOf tells them
// apart.
MemRecordStore::ColumnKind kindOf(TFieldType type, int size)
{
    switch (type) {
    case ftString:
        return size > 0 && size <= ShortTextLimit ? MemRecordStore::ColumnKind::ShortText
                                                  : MemRecordStore::ColumnKind::Text;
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

namespace {
// The live flag takes one bit more than there are columns: 63 columns fill one word exactly, and
// the 64th needs a second.
std::size_t flagWordsFor(const TFieldDefs &defs)
{
    // Bit 0 of the first word is the live flag; column c's null flag is bit c + 1.
    return static_cast<std::size_t>(defs.Count()) / 64 + 1;
}

// A short text's slot: its length in UTF-16 units, then the units.
std::size_t slotBytes(MemRecordStore::ColumnKind kind, int size)
{
    // Sizes are rounded up to 8 so that the slot that follows stays aligned. A short text of size
    // 10 needs 2 + 20 = 22 bytes and gets 24; one of size 32 needs 66 and gets 72.
    switch (kind) {
    case MemRecordStore::ColumnKind::Text: return sizeof(QString);
    case MemRecordStore::ColumnKind::ShortText:
        return (sizeof(std::uint16_t) + sizeof(char16_t) * size + 7) / 8 * 8;
    default: return 8;
    }
}

// Has to add up the same parts as the constructor lays out, or the last columns would run into the
// next row. An ftString of size 10 and an ftFloat give 8 + 8 + 24 + 8 = 48 bytes.
std::size_t strideFor(const TFieldDefs &defs)
{
    std::size_t stride = sizeof(std::int64_t) + flagWordsFor(defs) * sizeof(std::uint64_t);
    for (int i = 0; i < defs.Count(); ++i) {
        const TFieldDef &def = defs.Items(i);
        stride += slotBytes(kindOf(def.DataType(), def.Size()), def.Size());
    }
    return stride;
}
} // namespace

// QString objects are built inside the row at multiples of 8 bytes, and the slots after them count
// on the same alignment.
static_assert(sizeof(QString) % 8 == 0 && alignof(QString) <= 8);

MemRecordStore::MemRecordStore(const TFieldDefs &defs) : m_flagWords(flagWordsFor(defs)), m_rows(strideFor(defs))
{
    std::size_t offset = sizeof(std::int64_t) + m_flagWords * sizeof(std::uint64_t);
    for (int i = 0; i < defs.Count(); ++i) {
        const TFieldDef &def = defs.Items(i);
        const ColumnKind kind = kindOf(def.DataType(), def.Size());
        Column column{def.DataType(), kind, readAsOf(def.DataType(), kind), offset, def.Size()};
        // Column 63 has bit 64: its flag is bit 0 of the second word, 16 bytes into the row. Both
        // are worked out here once, so that reading a cell needs no division.
        const unsigned bit = static_cast<unsigned>(i) + 1;
        column.nullWord = sizeof(std::int64_t) + bit / 64 * sizeof(std::uint64_t);
        column.nullMask = std::uint64_t(1) << (bit % 64);
        offset += slotBytes(column.kind, def.Size());
        m_columns.push_back(column);
    }
    // With no key field this index follows the sequence numbers; index() returns it when asked for
    // no fields.
    m_natural = std::make_unique<MemIndex>(*this, std::vector<MemIndex::KeyField>{}, false);
    // A blank row: sequence 0, not live, every value Null (its flag set) and zero.
    m_blankRow.assign(m_rows.stride(), std::byte{0});
    for (std::size_t w = 0; w < m_flagWords; ++w) {
        // Bits beyond the last column are set too; no column reads them.
        std::uint64_t word = ~std::uint64_t(0);
        if (w == 0)
            word &= ~LiveBit;
        std::memcpy(m_blankRow.data() + sizeof(std::int64_t) + w * sizeof word, &word, sizeof word);
    }
    for (const Column &c : m_columns)
        if (c.kind == ColumnKind::Text)
            m_textOffsets.push_back(c.offset);
}

// The kind says how a slot is laid out, this says which type of value comes out of it: Int,
// Boolean and Bcd all read the same 64-bit integer.
MemRecordStore::ReadAs MemRecordStore::readAsOf(TFieldType type, ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Int: return type == ftBoolean ? ReadAs::Boolean : type == ftBCD ? ReadAs::Bcd : ReadAs::Int;
    case ColumnKind::Float: return isDateType(type) ? ReadAs::Date : ReadAs::Float;
    case ColumnKind::Text: return ReadAs::Text;
    case ColumnKind::ShortText: return ReadAs::ShortText;
    }
    return ReadAs::Int;
}

MemRecordStore::~MemRecordStore()
{
    destroyRows();
}

// Builds the slots of a row handed out for the first time: every value
// Null, not live. A row is built when it is first used, not with its chunk,
// so that its memory is written once, while in the cache.
void MemRecordStore::buildRow(std::size_t id)
{
    std::byte *row = m_rows[id];
    // The bytes of a blank row, then the objects that are more than bytes.
    std::memcpy(row, m_blankRow.data(), m_blankRow.size());
    // The copy above runs over the text slots as well, so the strings have to be constructed after
    // it.
    for (const std::size_t offset : m_textOffsets)
        new (row + offset) QString();
}

// Goes through released rows too: their strings were constructed by buildRow and stay so until
// here. The strings must be destroyed before their memory goes. m_rowCount is left as it was, so a
// caller that goes on using the store has to set it to 0, as clearRows does.
void MemRecordStore::destroyRows()
{
    for (std::size_t id = 0; id < m_rowCount; ++id)
        for (const Column &c : m_columns)
            if (c.kind == ColumnKind::Text)
                textAt(static_cast<std::uint32_t>(id), c).~QString();
    m_rows.releaseAll();
}

// Makes a released row blank for its next use. Its strings still exist, so they are assigned, not
// constructed anew. Numbers keep their old bytes, hidden by the Null flags, and the old sequence
// number stays until allocate writes a new one.
void MemRecordStore::resetRow(std::uint32_t id)
{
    std::uint64_t *words = flags(id);
    for (std::size_t w = 0; w < m_flagWords; ++w)
        words[w] = ~std::uint64_t(0);
    words[0] &= ~LiveBit;
    for (const Column &c : m_columns) {
        if (c.kind == ColumnKind::Text)
            textAt(id, c) = QString();
        else if (c.kind == ColumnKind::ShortText)
            setShortText(id, c, {});
    }
}

// The view points into the row itself: it holds only until the cell is written again or the rows
// are released. A Null cell written by storeCell gives an empty view.
QStringView MemRecordStore::shortTextAt(std::uint32_t id, const Column &c) const
{
    const std::byte *bytes = m_rows[id] + c.offset;
    std::uint16_t length = 0;
    std::memcpy(&length, bytes, sizeof length);
    return QStringView(reinterpret_cast<const char16_t *>(bytes + sizeof length), length);
}

void MemRecordStore::setShortText(std::uint32_t id, const Column &c, QStringView text)
{
    writeShortText(m_rows[id] + c.offset, c, text);
}

void MemRecordStore::writeShortTextOf(std::byte *bytes, const Column &c, const Variant &value)
{
    // The temporary string lives until the call returns, long enough for the view taken of it.
    writeShortText(bytes, c, value.toString());
}

QStringView MemRecordStore::textViewAt(std::uint32_t id, const Column &c) const
{
    return c.kind == ColumnKind::ShortText ? shortTextAt(id, c) : QStringView(textAt(id, c));
}

// Changes the flag alone; the bytes of the value stay as they are.
void MemRecordStore::setNull(std::uint32_t id, int column, bool null)
{
    const unsigned bit = static_cast<unsigned>(column) + 1;
    const std::uint64_t mask = std::uint64_t(1) << (bit % 64);
    std::uint64_t &word = flags(id)[bit / 64];
    word = null ? (word | mask) : (word & ~mask);
}

// Rows are added one at a time; the store grows a chunk at a time.
void MemRecordStore::growTo(std::uint32_t id)
{
    while (id >= m_rows.capacity())
        m_rows.addChunk();
    // Builds the rows below id as well, not just id: destroyRows counts on each row under
    // m_rowCount having its strings constructed.
    while (m_rowCount <= id)
        buildRow(m_rowCount++);
}

// Reuses the id released last before it adds a row at the end. The row comes back live, with every
// value Null, and numbered after all rows so far. The caller still has to add it to the indexes.
std::uint32_t MemRecordStore::allocate()
{
    std::uint32_t id;
    if (!m_free.empty()) {
        id = m_free.back();
        resetRow(id);
        m_free.pop_back();
    } else {
        id = static_cast<std::uint32_t>(m_rowCount);
        growTo(id);
    }
    flags(id)[0] |= LiveBit;
    ++m_liveCount;
    // After clearRows the first rows get 1048576, 2097152 and 3145728, which leaves room between
    // them for allocateBefore.
    m_lastSequence += SequenceGap;
    *slot<std::int64_t>(id, 0) = m_lastSequence;
    return id;
}

// Gives a new row a number halfway between before and the row ahead of it. Between 1048576 and
// 2097152 that is 1572864. The row before must be in the natural order; the new one is not in it
// yet, so neither the rank nor a renumbering takes it into account.
std::uint32_t MemRecordStore::allocateBefore(std::uint32_t before)
{
    const std::uint32_t id = allocate();
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int rank = m_natural->rankOf(before);
        const std::int64_t next = sequence(before);
        // Ahead of the first row there is no neighbour: one is assumed two gaps lower, so the new
        // number falls one full gap below next.
        const std::int64_t prev = rank > 0 ? sequence(m_natural->at(rank - 1)) : next - 2 * SequenceGap;
        const std::int64_t middle = prev + (next - prev) / 2;
        // Neighbours 1 apart leave no number between them. Rows put again and again before the
        // same row halve the gap each time: a gap of 2^20 lasts for 20 of them, and the next one
        // makes the store renumber. The second attempt then finds a full gap again.
        if (middle != prev && middle != next) {
            *slot<std::int64_t>(id, 0) = middle;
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
    // Going by rank is sound while the numbers change, because the index finds a rank by position
    // and not by the numbers being rewritten.
    for (int rank = 0; rank < m_natural->size(); ++rank) {
        sequence += SequenceGap;
        *slot<std::int64_t>(m_natural->at(rank), 0) = sequence;
    }
    // One gap past the last row: with three rows numbered 1, 2 and 3 gaps, this is 4 gaps, and the
    // next row added at the end gets 5.
    m_lastSequence = sequence + SequenceGap;
    // Entries hold a copy of the sequence number as their prefix; without this, searches would
    // compare new numbers with old ones.
    m_natural->refreshPrefixes();
}

void MemRecordStore::release(std::uint32_t id)
{
    // A second release of the same id stops here. Otherwise the id would be in the free list twice
    // and be handed out for two records.
    if (!isLive(id))
        return;
    flags(id)[0] &= ~LiveBit;
    --m_liveCount;
    m_free.push_back(id);
}

void MemRecordStore::clearRows()
{
    // Has to come before m_rowCount is set to 0, which tells it how many rows hold strings to
    // destroy.
    destroyRows();
    m_rowCount = 0;
    m_free.clear();
    m_liveCount = 0;
    m_lastSequence = 0;
    m_natural->clear();
    // The indexes are emptied but keep their key fields, so rows added later are sorted into them
    // as before.
    for (auto &index : m_indexes)
        index->clear();
    touch();
}

Variant MemRecordStore::value(std::uint32_t id, int column) const
{
    Variant v;
    readValue(id, column, v);
    return v;
}

namespace {
// Builds the value in place: moving a temporary in would copy its extended
// number through memory once more, and rows are read by the million.
template <class T>
void emplaceValue(Variant &out, T value)
{
    // value is a copy held by this call, so it is not lost with the old contents of out.
    std::destroy_at(&out);
    std::construct_at(&out, value);
}
} // namespace

// Takes the bytes of a row rather than its id. The Null flag is looked at first, since a number's
// slot may still hold the bytes of an earlier value.
void MemRecordStore::readCell(const std::byte *row, int column, Variant &out) const
{
    const unsigned bit = static_cast<unsigned>(column) + 1;
    std::uint64_t word = 0;
    std::memcpy(&word, row + sizeof(std::int64_t) + bit / 64 * sizeof(std::uint64_t), sizeof word);
    if ((word >> (bit % 64)) & 1) {
        // A value that is Null already is left alone, which saves an assignment for each Null cell
        // of a column read in a loop.
        if (!out.isNull())
            out = Variant::Null();
        return;
    }
    const Column &c = m_columns[column];
    const std::byte *at = row + c.offset;
    std::int64_t i = 0;
    double f = 0;
    switch (c.readAs) {
    case ReadAs::Int:
        std::memcpy(&i, at, sizeof i);
        emplaceValue(out, static_cast<int>(i));
        return;
    case ReadAs::Boolean:
        std::memcpy(&i, at, sizeof i);
        emplaceValue(out, i != 0);
        return;
    case ReadAs::Bcd:
        std::memcpy(&i, at, sizeof i);
        emplaceValue(out, Currency::fromRaw(i));
        return;
    case ReadAs::Float:
        std::memcpy(&f, at, sizeof f);
        emplaceValue(out, f);
        return;
    case ReadAs::Date:
        std::memcpy(&f, at, sizeof f);
        out = Variant::fromDateTime(f);
        return;
    case ReadAs::Text:
        out = Variant(*std::launder(reinterpret_cast<const QString *>(at)));
        return;
    case ReadAs::ShortText: {
        std::uint16_t length = 0;
        std::memcpy(&length, at, sizeof length);
        out.assignString(QStringView(reinterpret_cast<const char16_t *>(at + sizeof length), length));
        return;
    }
    }
}

// Reads a number without making a Variant. False means that the cell has to be read with readCell,
// and out is then unchanged: so it is for texts, booleans, ftBCD and integers wider than an int. A
// Null cell in a column it handles is an answer too, with kind Null.
bool MemRecordStore::readStoredNumber(const std::byte *row, int column, StoredNumber &out) const
{
    const Column &c = m_columns[column];
    if (c.readAs != ReadAs::Int && c.readAs != ReadAs::Float && c.readAs != ReadAs::Date)
        return false;
    std::uint64_t word = 0;
    std::memcpy(&word, row + c.nullWord, sizeof word);
    if (word & c.nullMask) {
        out.kind = StoredNumber::Null;
        return true;
    }
    const std::byte *at = row + c.offset;
    if (c.readAs == ReadAs::Int) {
        std::int64_t i = 0;
        std::memcpy(&i, at, sizeof i);
        // readCell keeps an int: a wider number is left to it.
        if (i != static_cast<int>(i))
            return false;
        out.kind = StoredNumber::Integer;
        out.integer = i;
        return true;
    }
    double f = 0;
    std::memcpy(&f, at, sizeof f);
    out.kind = c.readAs == ReadAs::Date ? StoredNumber::DateTime : StoredNumber::Float;
    out.real = f;
    return true;
}

void MemRecordStore::setValue(std::uint32_t id, int column, const Variant &value)
{
    writeCell(m_rows[id], column, value);
}

// Apart from writeCell: the text made here would give every write the cost of its clean-up.
void MemRecordStore::writeLongText(std::byte *at, const Variant &value)
{
    *std::launder(reinterpret_cast<QString *>(at)) = value.toString();
}

// Converts value to the type of the column and writes it with its flag. The indexes are not told:
// a row whose key column changes has to be taken out of them and put back by the caller.
void MemRecordStore::storeCell(std::byte *row, int column, const Variant &value)
{
    const Column &c = m_columns[column];
    std::byte *at = row + c.offset;
    std::uint64_t &flagWord = *std::launder(reinterpret_cast<std::uint64_t *>(row + c.nullWord));
    // A number keeps its old bytes behind the flag, while a text is emptied, which also lets go of
    // what a long text held.
    if (value.isNull() || value.isEmpty()) [[unlikely]] {
        flagWord |= c.nullMask;
        if (c.kind == ColumnKind::Text)
            *std::launder(reinterpret_cast<QString *>(at)) = QString();
        else if (c.kind == ColumnKind::ShortText)
            writeShortText(at, c, {});
        return;
    }
    // Each case stores its value whole before the flag changes: a failed
    // conversion leaves the cell as it was.
    switch (c.readAs) {
    case ReadAs::Int: {
        const std::int64_t i = value.toInt64();
        std::memcpy(at, &i, sizeof i);
        break;
    }
    // Stored as exactly 0 or 1, so that equal booleans also compare and hash as equal integers.
    case ReadAs::Boolean: {
        const std::int64_t i = value.toBool() ? 1 : 0;
        std::memcpy(at, &i, sizeof i);
        break;
    }
    // The raw integer of the currency value is kept, so comparing and hashing it involves no
    // rounding.
    case ReadAs::Bcd: {
        const std::int64_t i = value.toCurrency().raw();
        std::memcpy(at, &i, sizeof i);
        break;
    }
    case ReadAs::Float: {
        const double f = value.toDouble();
        std::memcpy(at, &f, sizeof f);
        break;
    }
    case ReadAs::Date: {
        const double f = value.toDateTime();
        std::memcpy(at, &f, sizeof f);
        break;
    }
    case ReadAs::Text: writeLongText(at, value); break;
    case ReadAs::ShortText:
        if (const QString *text = value.stringIfText())
            writeShortText(at, c, *text); // no copy of the text for the call
        else
            writeShortTextOf(at, c, value);
        break;
    }
    flagWord &= ~c.nullMask;
}

namespace {
// A key's text copied into the cell's own memory, not shared with the value:
// the key buffer's text then stays unshared too, and the next key written
// there and here allocates nothing.
void copyKeyText(const QString &text, QString &to)
{
    // A null string, one shared with another, or one too small has no memory that could be written
    // here, so it gets a fresh copy below. Resizing within the capacity keeps the memory.
    if (to.isDetached() && to.capacity() >= text.size() && !to.isNull()) {
        if (to.size() != text.size())
            to.resize(text.size());
        std::copy(text.begin(), text.end(), to.data());
    } else {
        to = QString(text.constData(), text.size());
    }
}
} // namespace

// Must convert as storeCell does for the same column; otherwise a key would not match the row that
// was given the same value.
void MemRecordStore::toCell(int column, const Variant &value, Cell &cell) const
{
    const Column &c = m_columns[column];
    cell.null = value.isNull() || value.isEmpty();
    cell.i = 0;
    cell.f = 0;
    // For a text column the old string stays, because copyKeyText writes the new key into its
    // memory. In all other cases it is emptied, so that no earlier key is left in a reused cell.
    if (cell.null || (c.kind != ColumnKind::Text && c.kind != ColumnKind::ShortText))
        cell.s = QString();
    if (cell.null)
        return;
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
    case ColumnKind::ShortText:
        if (const QString *text = value.stringIfText())
            copyKeyText(*text, cell.s);
        else
            cell.s = value.toString();
        break;
    }
}

// Null sorts before every value.
int MemRecordStore::compareCell(std::uint32_t id, int column, const Cell &key, bool caseInsensitive) const
{
    // The result is for ascending order; a descending key field is for the caller to turn round.
    const std::byte *row = m_rows[id];
    const Column &c = m_columns[column];
    std::uint64_t flagWord = 0;
    std::memcpy(&flagWord, row + c.nullWord, sizeof flagWord);
    const bool null = (flagWord & c.nullMask) != 0;
    // Two Nulls are equal, so the next key field, or the row id, decides between the rows.
    if (null || key.null)
        return null == key.null ? 0 : (null ? -1 : 1);
    const std::byte *at = row + c.offset;
    switch (c.kind) {
    case ColumnKind::Int: {
        std::int64_t i = 0;
        std::memcpy(&i, at, sizeof i);
        return threeWay(i, key.i);
    }
    case ColumnKind::Float: {
        double f = 0;
        std::memcpy(&f, at, sizeof f);
        return threeWay(f, key.f);
    }
    case ColumnKind::Text:
        return QStringView(*std::launder(reinterpret_cast<const QString *>(at)))
            .compare(key.s, caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    case ColumnKind::ShortText: {
        std::uint16_t length = 0;
        std::memcpy(&length, at, sizeof length);
        const QStringView text(reinterpret_cast<const char16_t *>(at + sizeof length), length);
        // Equal texts, the usual answer of a look-up, need no collation.
        if (!caseInsensitive && text.size() == key.s.size()
            && std::memcmp(text.utf16(), key.s.utf16(), sizeof(char16_t) * length) == 0)
            return 0;
        return text.compare(key.s, caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    }
    }
    return 0;
}

// Has to order values as compareCell does: rows sorted by one are searched for by the other.
int MemRecordStore::compareRows(std::uint32_t a, std::uint32_t b, int column, bool caseInsensitive) const
{
    // Each row is found once for its flag and its value.
    const std::byte *rowA = m_rows[a];
    const std::byte *rowB = m_rows[b];
    const Column &c = m_columns[column];
    std::uint64_t flagsA = 0;
    std::uint64_t flagsB = 0;
    std::memcpy(&flagsA, rowA + c.nullWord, sizeof flagsA);
    std::memcpy(&flagsB, rowB + c.nullWord, sizeof flagsB);
    const bool nullA = (flagsA & c.nullMask) != 0;
    const bool nullB = (flagsB & c.nullMask) != 0;
    if (nullA || nullB)
        return nullA == nullB ? 0 : (nullA ? -1 : 1);
    const std::byte *atA = rowA + c.offset;
    const std::byte *atB = rowB + c.offset;
    switch (c.kind) {
    case ColumnKind::Int: {
        std::int64_t ia = 0;
        std::int64_t ib = 0;
        std::memcpy(&ia, atA, sizeof ia);
        std::memcpy(&ib, atB, sizeof ib);
        return threeWay(ia, ib);
    }
    case ColumnKind::Float: {
        double fa = 0;
        double fb = 0;
        std::memcpy(&fa, atA, sizeof fa);
        std::memcpy(&fb, atB, sizeof fb);
        return threeWay(fa, fb);
    }
    case ColumnKind::Text:
    case ColumnKind::ShortText: {
        const auto view = [&c](const std::byte *at) {
            if (c.kind == ColumnKind::Text)
                return QStringView(*std::launder(reinterpret_cast<const QString *>(at)));
            std::uint16_t length = 0;
            std::memcpy(&length, at, sizeof length);
            return QStringView(reinterpret_cast<const char16_t *>(at + sizeof length), length);
        };
        const QStringView ta = view(atA);
        const QStringView tb = view(atB);
        // Rows added in key order mostly share their leading keys: equal
        // units are equal texts, in either case mode, with no collation.
        if (ta.size() == tb.size() && std::memcmp(ta.utf16(), tb.utf16(), sizeof(char16_t) * ta.size()) == 0)
            return 0;
        return ta.compare(tb, caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    }
    }
    return 0;
}

namespace {
// Turning the sign bit makes unsigned order follow signed order: -1 gives 0x7FFFFFFFFFFFFFFF, 0
// gives 0x8000000000000000 and 1 the number after it. The lowest integer gives 0, the same as
// Null, which is why prefixIsWhole refuses 0.
std::uint64_t intPrefix(std::int64_t value) { return static_cast<std::uint64_t>(value) ^ (std::uint64_t(1) << 63); }

std::uint64_t floatPrefix(double value)
{
    if (value == 0)
        value = 0; // -0 and +0 compare equal
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // Positive numbers get the top bit and so come after all negative ones. Negative numbers have
    // every bit inverted, since their bits grow as they get lower: -2.0 gives 0x3FFFFFFFFFFFFFFF,
    // -1.0 gives 0x400FFFFFFFFFFFFF and 1.0 gives 0xBFF0000000000000.
    return (bits & (std::uint64_t(1) << 63)) ? ~bits : bits | (std::uint64_t(1) << 63);
}

// Up to nine UTF-16 units, seven bits each, then one bit that is set when
// the summary is not the whole text. Units below 126 map to 1..126 and the
// end of the text to 0; a larger unit maps to 127 and ends the summary.
std::uint64_t textPrefix(QStringView text, bool caseInsensitive)
{
    // Nine units of 7 bits and the last bit fill the 64 bits. For "ab" the units are 98 and 99,
    // then seven zeros; "a" has 0 where "ab" has 99, so it sorts first.
    constexpr int Units = 9;
    const char16_t *units = text.utf16();
    const int size = static_cast<int>(text.size());
    const int n = size < Units ? size : Units;
    std::uint64_t p = 0;
    bool whole = true;
    int i = 0;
    for (; i < n; ++i) {
        char16_t unit = units[i];
        // Nothing below 'A' changes with case, so digits and spaces skip the folding.
        if (caseInsensitive && unit >= 'A') [[unlikely]]
            unit = QChar(unit).toCaseFolded().unicode();
        // All units from 126 up look the same here, so what follows could no longer be put in
        // order. The cleared whole makes the caller compare the texts themselves.
        if (unit >= 126) {
            p = (p << 7) | 127;
            whole = false;
            // Counts the unit just written, so that the shift after the loop fills only the places
            // still free.
            ++i;
            break;
        }
        p = (p << 7) | (unit + 1);
    }
    // A text of exactly nine units is whole. One of ten with the same first nine differs in the
    // last bit alone, 1 against 0, and so sorts after it.
    if (i == Units && size > Units)
        whole = false;
    p <<= 7 * (Units - i);
    return (p << 1) | (whole ? 0 : 1);
}
} // namespace

std::uint64_t MemRecordStore::prefix(std::uint32_t id, int column, bool caseInsensitive) const
{
    // The row's place is worked out once for the flag and the value.
    const std::byte *row = m_rows[id];
    const Column &c = m_columns[column];
    std::uint64_t flagWord = 0;
    std::memcpy(&flagWord, row + c.nullWord, sizeof flagWord);
    // No value has a lower prefix than 0, so Null comes first here as it does in compareRows.
    if (flagWord & c.nullMask)
        return 0;
    const std::byte *at = row + c.offset;
    switch (c.kind) {
    case ColumnKind::Int: {
        std::int64_t i = 0;
        std::memcpy(&i, at, sizeof i);
        return intPrefix(i);
    }
    case ColumnKind::Float: {
        double f = 0;
        std::memcpy(&f, at, sizeof f);
        return floatPrefix(f);
    }
    case ColumnKind::Text: return textPrefix(*std::launder(reinterpret_cast<const QString *>(at)), caseInsensitive);
    case ColumnKind::ShortText: {
        std::uint16_t length = 0;
        std::memcpy(&length, at, sizeof length);
        return textPrefix(QStringView(reinterpret_cast<const char16_t *>(at + sizeof length), length), caseInsensitive);
    }
    }
    return 0;
}

// Tells whether two equal prefixes prove two equal values, so that the rows need not be read.
// Integers and floats fit in the prefix entirely; a text does when its last bit is 0.
bool MemRecordStore::prefixIsWhole(int column, std::uint64_t prefix) const
{
    // 0 is also the summary of Null, and of an empty text.
    if (prefix == 0)
        return false;
    const ColumnKind kind = m_columns[column].kind;
    return (kind != ColumnKind::Text && kind != ColumnKind::ShortText) || (prefix & 1) == 0;
}

// hash and cellHash take any column that is not Int for a text, so a Float column must be turned
// away here before they are called. Its -0 and +0 also compare equal with different bits.
bool MemRecordStore::isHashable(int column) const
{
    const ColumnKind kind = m_columns[column].kind;
    return kind == ColumnKind::Int || kind == ColumnKind::Text || kind == ColumnKind::ShortText;
}

namespace {
// Null apart from every value.
constexpr std::uint64_t NullHash = 0x6A09E667F3BCC909ull;

// The text's own units, four at a time: equal texts hash alike, which is
// all the look-ups ask (the index mixes the result further).
std::uint64_t textHash(QStringView text)
{
    const char16_t *units = text.utf16();
    std::size_t left = static_cast<std::size_t>(text.size());
    // The length goes in because the tail is filled up with zeros: without it, a text and the same
    // text followed by a zero unit would hash alike.
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ left;
    // Ten units make two words of four and a tail of two. The copy through memcpy is needed
    // because the units of a short text start 2 bytes into its slot, not on an 8-byte boundary.
    for (; left >= 4; left -= 4, units += 4) {
        std::uint64_t word = 0;
        std::memcpy(&word, units, sizeof word);
        h = (h ^ word) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    std::uint64_t tail = 0;
    for (std::size_t i = 0; i < left; ++i)
        tail |= std::uint64_t(units[i]) << (16 * i);
    h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 29);
}
} // namespace

// Must equal cellHash for the same value, or a look-up would miss the row. An integer is its own
// hash and may coincide with NullHash; that does no harm as long as the look-up also compares the
// key itself.
std::uint64_t MemRecordStore::hash(std::uint32_t id, int column) const
{
    if (isNull(id, column))
        return NullHash;
    const Column &c = m_columns[column];
    return c.kind == ColumnKind::Int ? static_cast<std::uint64_t>(intAt(id, c)) : textHash(textViewAt(id, c));
}

std::uint64_t MemRecordStore::cellHash(int column, const Cell &cell) const
{
    if (cell.null)
        return NullHash;
    return m_columns[column].kind == ColumnKind::Int ? static_cast<std::uint64_t>(cell.i) : textHash(cell.s);
}

// Shrinks a prefix to 32 bits and keeps its order, though different values may end up equal. For a
// text the upper half holds the first four units and 4 bits of the fifth.
std::uint32_t MemRecordStore::shortSummary(int column, std::uint64_t prefix) const
{
    if (prefix == 0)
        return 0;
    if (m_columns[column].kind != ColumnKind::Int)
        return static_cast<std::uint32_t>(prefix >> 32);
    // Back to the value, then clamped so that 0 stays free for Null.
    constexpr std::int64_t Limit = (std::int64_t(1) << 31) - 1;
    const auto value = static_cast<std::int64_t>(prefix ^ (std::uint64_t(1) << 63));
    // 5 gives 2147483653. 3000000000 is clamped and gives 0xFFFFFFFF, as does every value from
    // 2147483647 up; -3000000000 gives 1.
    return static_cast<std::uint32_t>(std::clamp(value, -Limit, Limit) + (std::int64_t(1) << 31));
}

// Only integers strictly between the two ends are told exactly; texts and floats have lost their
// lower half, so equal summaries prove nothing for them.
bool MemRecordStore::shortSummaryIsWhole(int column, std::uint32_t summary) const
{
    // The two ends may hold clamped values.
    return m_columns[column].kind == ColumnKind::Int && summary > 1 && summary != 0xFFFFFFFFu;
}

// The counterpart of prefix for a search key. caseInsensitive has to be that of the index field,
// or key and entries would be folded differently and the search would end at a wrong rank.
std::uint64_t MemRecordStore::cellPrefix(int column, const Cell &cell, bool caseInsensitive) const
{
    if (cell.null)
        return 0;
    switch (m_columns[column].kind) {
    case ColumnKind::Int: return intPrefix(cell.i);
    case ColumnKind::Float: return floatPrefix(cell.f);
    case ColumnKind::Text:
    case ColumnKind::ShortText: return textPrefix(cell.s, caseInsensitive);
    }
    return 0;
}

int MemRecordStore::nextAutoInc(int column)
{
    // The counter holds the last number given, so it goes up first: after noteAutoInc with 41, the
    // next number is 42.
    return static_cast<int>(++m_columns[column].autoInc);
}

void MemRecordStore::noteAutoInc(int column, std::int64_t value)
{
    // Taking the larger one means that a low value stored by hand never turns the counter back to
    // numbers already used.
    m_columns[column].autoInc = std::max(m_columns[column].autoInc, value);
}

// Returns the index with exactly these fields and this uniqueness, and builds it from the live
// rows on the first request. Column order, direction and case handling all count in the
// comparison. Without fields the natural order is returned, whatever unique says.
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
        if (isLive(id))
            ids.push_back(id);
    // The index joins m_indexes only once it is filled: if rebuild raises an exception, the store
    // keeps the indexes it had.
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
        // done is the index that raised the exception, so only those before it hold the row. With
        // three indexes and a key refused by the second, done is 1 and the row is taken out of the
        // first alone.
        for (std::size_t i = 0; i < done; ++i)
            m_indexes[i]->remove(id);
        throw;
    }
}

// When this is false, a new value in the column cannot move a row in any keyed index.
bool MemRecordStore::isKeyColumn(int column) const
{
    for (const auto &index : m_indexes)
        for (const MemIndex::KeyField &field : index->fields())
            if (field.column == column)
                return true;
    return false;
}

// The row ends up in all indexes or in none: a keyed index that refuses it has it taken out of the
// natural order too, and the caller gets the exception. The row itself stays allocated.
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

// With keepNatural the row keeps its place in the natural order, as when only its key changes. It
// must then come back through addToKeyedIndexes, since addToIndexes would insert it there a second
// time.
void MemRecordStore::removeFromIndexes(std::uint32_t id, bool keepNatural)
{
    if (!keepNatural)
        m_natural->remove(id);
    for (auto &index : m_indexes)
        index->remove(id);
}
