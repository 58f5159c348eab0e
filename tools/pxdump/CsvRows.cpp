#include "CsvRows.h"

#include "platform/data/PrefaultedBlock.h"
#include "platform/paradox/ParadoxTable.h"
#include "platform/paradox/ParadoxValueCodec.h"
#include "platform/paradox/TableCodePage.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/HugePages.h"
#include "platform/rtl/IsoDateTimeText.h"
#include "platform/rtl/ShortestDoubleText.h"

#include <QStringEncoder>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::size_t FlushAt = 256 * 1024;

// The buffer's room, its rows flushed at FlushAt: enough for most rows past that.
constexpr std::size_t BufferBytes = FlushAt + 4096;

class CsvBuffer
{
public:
    // Writes at room (size bytes, owned by the caller) until a row needs
    // more, then in memory of its own.
    CsvBuffer(std::FILE *out, char *room, std::size_t size) : m_out(out), m_bytes(room), m_size(size) {}

    // Room for count more bytes at the end, to be given back by commit.
    char *reserve(std::size_t count)
    {
        if (m_used + count > m_size) [[unlikely]]
            grow(std::max(m_size * 2, m_used + count));
        char *at = m_bytes + m_used;
        m_used += count;
        return at;
    }
    void commit(const char *end) { m_used = std::size_t(end - m_bytes); }
    void append(char c) { *reserve(1) = c; }
    void append(const char *text, std::size_t count) { std::memcpy(reserve(count), text, count); }

    // A text cell, quoted when it holds a comma, a quote or a line break.
    void appendText(QStringView text)
    {
        bool quote = false;
        bool ascii = true;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            quote = quote || u == ',' || u == '"' || u == '\n' || u == '\r';
            ascii = ascii && u < 0x80;
        }
        if (quote)
            append('"');
        if (ascii && !quote) {
            char *at = reserve(std::size_t(text.size()));
            for (const QChar c : text)
                *at++ = char(c.unicode());
        } else {
            char *at = reserve(std::size_t(m_utf8.requiredSpace(text.size())));
            char *end = m_utf8.appendToBuffer(at, text);
            commit(end);
            if (quote) {
                // Each quote doubled, as the quoting rule asks.
                std::string doubled;
                for (const char *p = at; p < end; ++p) {
                    doubled.push_back(*p);
                    if (*p == '"')
                        doubled.push_back('"');
                }
                commit(at);
                append(doubled.data(), doubled.size());
            }
        }
        if (quote)
            append('"');
    }

    // The end of a row, its line's end written: what is whole goes out
    // when the buffer is full.
    void endRow()
    {
        m_rowStart = m_used;
        if (m_used >= FlushAt)
            flush();
    }
    // Drops the row begun and writes the rows before it.
    void abandonRow()
    {
        m_used = m_rowStart;
        flush();
    }
    void flush()
    {
        std::fwrite(m_bytes, 1, m_used, m_out);
        m_used = 0;
        m_rowStart = 0;
    }

private:
    void grow(std::size_t size)
    {
        std::string larger(size, '\0');
        std::memcpy(larger.data(), m_bytes, m_used);
        m_grown = std::move(larger);
        m_bytes = m_grown.data();
        m_size = m_grown.size();
    }

    std::FILE *m_out;
    char *m_bytes;
    std::size_t m_size;
    std::string m_grown; // the buffer once it outgrew its room
    std::size_t m_used = 0; // the bytes of m_bytes written so far
    std::size_t m_rowStart = 0;
    QStringEncoder m_utf8{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
};

// Money with four decimals, as QString::number(value, 'f', 4) writes the
// value as a double. Below 2^38 the double is within 2^-15 of the amount,
// so its four decimals are the amount's own, written from the integer.
void appendCurrency(CsvBuffer &out, Currency value)
{
    constexpr std::int64_t ExactBelow = (std::int64_t(1) << 38) * Currency::Scale;
    const std::int64_t raw = value.raw();
    if (raw > -ExactBelow && raw < ExactBelow) {
        char *at = out.reserve(32);
        if (raw < 0)
            *at++ = '-';
        const std::int64_t magnitude = raw < 0 ? -raw : raw;
        at = std::to_chars(at, at + 24, magnitude / Currency::Scale).ptr;
        *at++ = '.';
        std::int64_t fraction = magnitude % Currency::Scale;
        for (int i = 3; i >= 0; --i) {
            at[i] = char('0' + fraction % 10);
            fraction /= 10;
        }
        out.commit(at + 4);
        return;
    }
    const QByteArray text = QString::number(double(value.toExtended()), 'f', 4).toLatin1();
    out.append(text.constData(), std::size_t(text.size()));
}

void appendCell(CsvBuffer &out, const ParadoxTable &table, int record, int field, Variant &value)
{
    const ParadoxField &f = table.fields().at(field);
    if (table.isNull(record, field))
        return;
    if (f.isBinary()) {
        const std::string text = "<" + std::to_string(table.rawValue(record, field).size()) + " octets>";
        out.append(text.data(), text.size());
        return;
    }
    table.readValue(record, field, value);
    switch (value.type()) {
    case VarType::Boolean:
        if (value.toBool())
            out.append("True", 4);
        else
            out.append("False", 5);
        return;
    case VarType::Integer: {
        char *at = out.reserve(24);
        out.commit(std::to_chars(at, at + 24, value.toInt64()).ptr);
        return;
    }
    case VarType::Date: {
        char *at = out.reserve(IsoDateTimeMaxLength);
        out.commit(writeIsoDateTime(at, value.toDateTime(), f.dateTimePart()));
        return;
    }
    case VarType::Currency:
        appendCurrency(out, value.toCurrency());
        return;
    case VarType::Extended: {
        char *at = out.reserve(ShortestDoubleMaxLength);
        out.commit(writeShortestDouble(at, value.toDouble()));
        return;
    }
    case VarType::String:
        out.appendText(*value.stringIfText());
        return;
    default:
        out.appendText(value.toString());
        return;
    }
}

// Room for any number, date or time text.
constexpr std::size_t TextRoom = 24;
static_assert(TextRoom >= std::size_t(ShortestDoubleMaxLength) && TextRoom >= std::size_t(IsoDateTimeMaxLength));

// How a field's cells are written, worked out once per table: text of a
// single-byte code page, numbers, dates and times straight from the
// record's bytes; the other fields (and a value they refuse) as appendCell
// writes them.
struct Column
{
    enum class Kind { Other, Text, Number };
    Kind kind = Kind::Other;
    int offset = 0;
    int size = 0;
    ParadoxValueCodec::NumberLayout layout = ParadoxValueCodec::NumberLayout::None;
    IsoDateTimePart part = IsoDateTimePart::Date;
    // A number cell's text depends on its stored bytes alone: the texts
    // written last, by bytes, give a value met again (a price, a rate or a
    // date repeated down the rows) without decoding or formatting it.
    struct Written
    {
        std::uint64_t bits;
        int end; // the text's length plus one; 0: none yet
        char text[TextRoom];
    };
    // Zeroed before use (none yet); not owned.
    Written *written = nullptr;
    unsigned writtenMask = 0;
    // The text of the cell above, when there is one: most often the same.
    const Written *last = nullptr;

    // How many texts a number column keeps: floats by their mixed bits;
    // whole numbers (dates) by their low bits, which their stored bytes
    // hold last: the days of nearly three years, or as many numbers in a
    // row, each have their own.
    unsigned textCount() const { return kind != Kind::Number ? 0 : size == 8 ? 256 : 1024; }
    // Keeps them at texts, zeroed, textCount() of them.
    void keepTexts(Written *texts)
    {
        written = texts;
        writtenMask = textCount() - 1;
    }
    // The places a text of these bits may be kept (Places of them), the
    // one kept last first: with one place, values met by turns that land
    // on it (a few among a hundred prices) would push each other out.
    static constexpr unsigned Places = 4;
    Written *placesFor(std::uint64_t bits)
    {
        // A float's bits mixed, so that round numbers, all zeros at the end, spread.
        const std::uint64_t slot = size == 8 ? (bits * 0x9E3779B97F4A7C15ULL) >> 54
                                             : __builtin_bswap32(std::uint32_t(bits << (size == 2 ? 16 : 0)));
        return &written[size_t(slot & writtenMask & ~(Places - 1))];
    }
};

// A number field's stored bytes (2, 4 or 8 of them) as one word.
std::uint64_t storedBits(const unsigned char *bytes, int size)
{
    switch (size) {
    case 2: {
        std::uint16_t v;
        std::memcpy(&v, bytes, sizeof v);
        return v;
    }
    case 4: {
        std::uint32_t v;
        std::memcpy(&v, bytes, sizeof v);
        return v;
    }
    default: {
        std::uint64_t v;
        std::memcpy(&v, bytes, sizeof v);
        return v;
    }
    }
}

// A single-byte code page's characters in UTF-8, by byte, and which of
// them make a cell quoted.
struct TextBytes
{
    char utf8[256][4];
    unsigned char length[256];
    bool quoted[256];
    // The byte is its own character in UTF-8 and needs no quoting.
    bool plain[256];
    bool usable = false;
    // Bytes below 0x80 are their own characters.
    bool asciiAsIs = false;

    explicit TextBytes(const TableCodePage &codePage)
    {
        const char16_t *characters = codePage.singleByteCharacters();
        if (!characters)
            return;
        for (int b = 0; b < 256; ++b) {
            const char16_t u = characters[b];
            // Each character on its own, as a whole text encodes it: a
            // surrogate (which no such page holds) would not be.
            if (u >= 0xD800 && u < 0xE000)
                return;
            const QByteArray bytes = QString(QChar(u)).toUtf8();
            std::memcpy(utf8[b], bytes.constData(), size_t(bytes.size()));
            length[b] = static_cast<unsigned char>(bytes.size());
            quoted[b] = u == ',' || u == '"' || u == '\n' || u == '\r';
            plain[b] = bytes.size() == 1 && static_cast<unsigned char>(bytes.at(0)) == b && !quoted[b];
        }
        usable = true;
        asciiAsIs = true;
        for (int b = 1; b < 0x80; ++b)
            asciiAsIs = asciiAsIs && characters[b] == char16_t(b);
    }
};

std::vector<Column> columnsOf(const ParadoxTable &table, const TextBytes &text)
{
    std::vector<Column> columns;
    for (const ParadoxField &f : table.fields()) {
        Column column;
        column.offset = f.offset;
        column.size = f.size;
        column.part = f.dateTimePart();
        column.layout = ParadoxValueCodec::numberLayout(f);
        if (f.type == ParadoxFieldType::Alpha && text.usable && f.size <= StoredColumn::MaxTextSize)
            column.kind = Column::Kind::Text;
        else if (column.layout != ParadoxValueCodec::NumberLayout::None) {
            column.kind = Column::Kind::Number;
        }
        columns.push_back(std::move(column));
    }
    return columns;
}

// An alpha cell: the characters before the first zero byte, at at (room
// for three bytes a character and two quotes); returns its end.
char *writeTextBytes(char *at, const unsigned char *bytes, int size, const TextBytes &text)
{
    // Most cells are plain bytes: copied as they are read, and done.
    int length = 0;
    bool plain = true;
    while (length < size && bytes[length] != 0) {
        const unsigned char b = bytes[length];
        plain = plain && text.plain[b];
        at[length++] = char(b);
    }
    if (plain) [[likely]]
        return at + length;
    bool quote = false;
    for (int i = 0; i < length; ++i)
        quote = quote || text.quoted[bytes[i]];
    if (quote)
        *at++ = '"';
    for (int i = 0; i < length; ++i) {
        const unsigned char b = bytes[i];
        if (text.length[b] == 1 && !text.quoted[b]) [[likely]] {
            *at++ = text.utf8[b][0];
            continue;
        }
        std::memcpy(at, text.utf8[b], text.length[b]);
        at += text.length[b];
        // Each quote doubled, as the quoting rule asks.
        if (text.length[b] == 1 && text.utf8[b][0] == '"')
            *at++ = '"';
    }
    if (quote)
        *at++ = '"';
    return at;
}

// The text of a decoded number, date or time at at; returns its end.
char *writeNumber(char *at, const Column &column, const StoredNumber &number)
{
    switch (number.kind) {
    case StoredNumber::Null: return at;
    case StoredNumber::Integer: return std::to_chars(at, at + 24, number.integer).ptr;
    case StoredNumber::Float: return writeShortestDouble(at, number.real);
    case StoredNumber::DateTime: return writeIsoDateTime(at, number.real, column.part);
    }
    return at;
}

// A number, date or time cell at at (TextRoom bytes of room); returns its
// end, or null for a value decoding refuses (a date out of range), left to
// appendCell, which raises as reading it does.
char *writeNumberCell(char *at, Column &column, const unsigned char *bytes)
{
    const std::uint64_t bits = storedBits(bytes, column.size);
    // A kept text changes with its bits, never without them.
    if (column.last && column.last->bits == bits) {
        std::memcpy(at, column.last->text, TextRoom);
        return at + column.last->end - 1;
    }
    Column::Written *places = column.placesFor(bits);
    for (unsigned i = 0; i < Column::Places; ++i) {
        const Column::Written &kept = places[i];
        if (kept.bits == bits && kept.end != 0) {
            column.last = &kept;
            std::memcpy(at, kept.text, TextRoom);
            return at + kept.end - 1;
        }
    }
    StoredNumber number;
    if (!ParadoxValueCodec::decodeNumber(column.layout, bytes, number))
        return nullptr;
    char *end = writeNumber(at, column, number);
    // The texts kept move down one place; the last one goes.
    std::memmove(places + 1, places, (Column::Places - 1) * sizeof(Column::Written));
    Column::Written &written = places[0];
    written.bits = bits;
    written.end = int(end - at) + 1;
    std::memcpy(written.text, at, TextRoom);
    column.last = &written;
    return end;
}

struct ReleaseBlock
{
    void operator()(void *block) const noexcept { PrefaultedBlock::release(block); }
};

// Bytes a text cell may read past its field: the row is copied with as
// many more.
constexpr int TextOverread = 16;

// An alpha cell of a code page that keeps ASCII as it is, 16 bytes at a
// time, at at (room for the field's size and TextOverread more); returns
// its end, or null for a cell that holds other bytes or needs quoting
// (writeTextBytes writes it). Reads up to TextOverread bytes past the field.
char *writeAsciiText(char *at, const unsigned char *bytes, int size)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    int done = 0;
    for (;;) {
        const __m128i word = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + done));
        // The text ends at its first zero byte, or at the field's end.
        unsigned ends = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(word, zero)));
        if (size - done < 16)
            ends |= 1u << (size - done);
        const int length = ends ? __builtin_ctz(ends) : 16;
        const __m128i quoted = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(word, _mm_set1_epi8(',')), _mm_cmpeq_epi8(word, _mm_set1_epi8('"'))),
                                            _mm_or_si128(_mm_cmpeq_epi8(word, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(word, _mm_set1_epi8('\r'))));
        if (unsigned(_mm_movemask_epi8(_mm_or_si128(word, quoted))) & ((1u << length) - 1))
            return nullptr;
        _mm_storeu_si128(reinterpret_cast<__m128i *>(at + done), word);
        done += length;
        if (length < 16 || done == size)
            return at + done;
    }
#else
    return nullptr;
#endif
}

// Bytes a row's cells may take at most, apart from those appendCell writes.
std::size_t rowRoom(const std::vector<Column> &columns)
{
    std::size_t room = columns.size(); // the commas and the line's end
    for (const Column &column : columns) {
        if (column.kind == Column::Kind::Text)
            room += std::max<std::size_t>(std::size_t(column.size) * 3 + 2, std::size_t(column.size) + TextOverread);
        else if (column.kind == Column::Kind::Number)
            room += TextRoom;
    }
    return room;
}

} // namespace

void writeCsvRows(std::FILE *out, const ParadoxTable &table, const std::vector<int> *order)
{
    const TextBytes text(table.codePage());
    std::vector<Column> columns = columnsOf(table, text);
    // The kept texts and the buffer share one block, a huge page at least:
    // on a virtual machine the first touch of each of the few dozen small
    // pages they take costs more than a whole huge page's.
    std::size_t texts = 0;
    for (const Column &column : columns)
        texts += column.textCount();
    const std::size_t textBytes = texts * sizeof(Column::Written);
    const std::unique_ptr<void, ReleaseBlock> scratch(PrefaultedBlock::allocate(std::max(textBytes + BufferBytes, HugePageSize)));
    auto *kept = static_cast<Column::Written *>(scratch.get());
    std::memset(kept, 0, textBytes);
    for (Column &column : columns) {
        if (column.textCount() > 0) {
            column.keepTexts(kept);
            kept += column.textCount();
        }
    }
    CsvBuffer buffer(out, reinterpret_cast<char *>(kept), BufferBytes);
    const QList<ParadoxField> &fields = table.fields();
    for (int f = 0; f < fields.size(); ++f) {
        if (f > 0)
            buffer.append(',');
        buffer.appendText(fields.at(f).name);
    }
    buffer.append('\n');
    buffer.endRow();
    // In chain order, the rows are those the table has, found as they are read.
    const int count = order ? int(order->size()) : 0;
    const int fieldCount = table.fieldCount();
    Variant value;
    // Each row is read where the table's scan read it, when the bytes a
    // text cell reads past its field follow it there; otherwise copied out
    // of the table, which checks that the file was not cut under it, into
    // a copy made with that room (copied again when the room is gone).
    const int recordSize = table.header().recordSize;
    QByteArray row(recordSize, Qt::Uninitialized);
    row.reserve(recordSize + TextOverread);
    std::vector<unsigned char> padded(size_t(recordSize) + TextOverread);
    const bool asciiAsIs = text.asciiAsIs;
    const std::size_t room = rowRoom(columns);
    try {
        for (int i = 0; order ? i < count : table.hasRecord(i); ++i) {
            const int record = order ? (*order)[size_t(i)] : i;
            const unsigned char *bytes = table.recordInRun(record, TextOverread);
            if (!bytes) {
                table.copyRecord(record, row);
                bytes = reinterpret_cast<const unsigned char *>(row.constData());
                if (row.capacity() < recordSize + TextOverread) [[unlikely]] {
                    std::memcpy(padded.data(), bytes, size_t(recordSize));
                    bytes = padded.data();
                }
            }
            // The row is written at at, with room for all of it but the
            // cells appendCell writes, kept in a register rather than in
            // the buffer between cells.
            char *at = buffer.reserve(room);
            for (int f = 0; f < fieldCount; ++f) {
                if (f > 0)
                    *at++ = ',';
                Column &column = columns[size_t(f)];
                const unsigned char *cell = bytes + column.offset;
                if (column.kind == Column::Kind::Text) {
                    char *end = asciiAsIs ? writeAsciiText(at, cell, column.size) : nullptr;
                    at = end ? end : writeTextBytes(at, cell, column.size, text);
                    continue;
                }
                if (column.kind == Column::Kind::Number) {
                    if (char *end = writeNumberCell(at, column, cell)) {
                        at = end;
                        continue;
                    }
                }
                buffer.commit(at);
                appendCell(buffer, table, record, f, value);
                at = buffer.reserve(room);
            }
            *at++ = '\n';
            buffer.commit(at);
            buffer.endRow();
        }
    } catch (...) {
        buffer.abandonRow();
        throw;
    }
    buffer.flush();
}
