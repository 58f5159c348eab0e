#include "CsvRows.h"

#include "platform/paradox/ParadoxTable.h"
#include "platform/paradox/ParadoxValueCodec.h"
#include "platform/paradox/TableCodePage.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/IsoDateTimeText.h"
#include "platform/rtl/ShortestDoubleText.h"

#include <QStringEncoder>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t FlushAt = 64 * 1024;

class CsvBuffer
{
public:
    // The buffer is zeroed once, when it grows, not at each cell.
    explicit CsvBuffer(std::FILE *out) : m_out(out) { m_bytes.resize(FlushAt + 4096); }

    // Room for count more bytes at the end, to be given back by commit.
    char *reserve(std::size_t count)
    {
        if (m_used + count > m_bytes.size()) [[unlikely]]
            m_bytes.resize(std::max(m_bytes.size() * 2, m_used + count));
        char *at = m_bytes.data() + m_used;
        m_used += count;
        return at;
    }
    void commit(const char *end) { m_used = std::size_t(end - m_bytes.data()); }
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

    // The end of a row: what is whole goes out when the buffer is full.
    void endRow()
    {
        append('\n');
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
        std::fwrite(m_bytes.data(), 1, m_used, m_out);
        m_used = 0;
        m_rowStart = 0;
        ++m_flushes;
    }
    // Where the next byte goes, and the bytes from an earlier place: what
    // is written stays there until the next flush.
    std::size_t used() const { return m_used; }
    std::uint64_t flushes() const { return m_flushes; }
    const char *written(std::size_t offset) const { return m_bytes.data() + offset; }

private:
    std::FILE *m_out;
    std::string m_bytes;
    std::size_t m_used = 0; // the bytes of m_bytes written so far
    std::size_t m_rowStart = 0;
    std::uint64_t m_flushes = 0;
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
    // A number cell's text depends on its stored bytes alone: the cell
    // above, when its bytes are the same (a price or a rate repeated down
    // the rows), gives its text again without decoding or formatting. Its
    // text is read where it was written, while no flush has come between.
    std::uint64_t lastBits = 0;
    std::size_t lastOffset = 0;
    std::uint64_t lastFlushes = 0;
    int lastLength = -1; // none yet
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
        else if (column.layout != ParadoxValueCodec::NumberLayout::None)
            column.kind = Column::Kind::Number;
        columns.push_back(column);
    }
    return columns;
}

// An alpha cell: the characters before the first zero byte.
void appendTextBytes(CsvBuffer &out, const unsigned char *bytes, int size, const TextBytes &text)
{
    char *at = out.reserve(std::size_t(size) * 3 + 2); // three bytes a character at most, two quotes
    // Most cells are plain bytes: copied as they are read, and done.
    int length = 0;
    bool plain = true;
    while (length < size && bytes[length] != 0) {
        const unsigned char b = bytes[length];
        plain = plain && text.plain[b];
        at[length++] = char(b);
    }
    if (plain) [[likely]] {
        out.commit(at + length);
        return;
    }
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
    out.commit(at);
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

// A number, date or time cell; false for a value decoding refuses (a date
// out of range), left to appendCell, which raises as reading it does.
bool appendNumber(CsvBuffer &out, Column &column, const unsigned char *bytes)
{
    const std::uint64_t bits = storedBits(bytes, column.size);
    const std::size_t offset = out.used();
    char *at = out.reserve(TextRoom);
    if (column.lastLength >= 0 && bits == column.lastBits && column.lastFlushes == out.flushes()) {
        // Read whole before at is written: the text may end less than
        // TextRoom bytes before it.
        char text[TextRoom];
        std::memcpy(text, out.written(column.lastOffset), TextRoom);
        std::memcpy(at, text, TextRoom);
        out.commit(at + column.lastLength);
        return true;
    }
    StoredNumber number;
    if (!ParadoxValueCodec::decodeNumber(column.layout, bytes, number)) {
        out.commit(at);
        return false;
    }
    char *end = writeNumber(at, column, number);
    out.commit(end);
    column.lastBits = bits;
    column.lastOffset = offset;
    column.lastFlushes = out.flushes();
    column.lastLength = int(end - at);
    return true;
}

} // namespace

void writeCsvRows(std::FILE *out, const ParadoxTable &table, const std::vector<int> *order)
{
    CsvBuffer buffer(out);
    const QList<ParadoxField> &fields = table.fields();
    for (int f = 0; f < fields.size(); ++f) {
        if (f > 0)
            buffer.append(',');
        buffer.appendText(fields.at(f).name);
    }
    buffer.endRow();
    const int count = order ? int(order->size()) : table.recordCount();
    const int fieldCount = table.fieldCount();
    const TextBytes text(table.codePage());
    std::vector<Column> columns = columnsOf(table, text);
    Variant value;
    // Each row is copied out of the table, which checks that the file was
    // not cut under it, and its cells are read from the copy.
    QByteArray row;
    try {
        for (int i = 0; i < count; ++i) {
            const int record = order ? (*order)[size_t(i)] : i;
            table.copyRecord(record, row);
            const auto *bytes = reinterpret_cast<const unsigned char *>(row.constData());
            for (int f = 0; f < fieldCount; ++f) {
                if (f > 0)
                    buffer.append(',');
                Column &column = columns[size_t(f)];
                if (column.kind == Column::Kind::Text)
                    appendTextBytes(buffer, bytes + column.offset, column.size, text);
                else if (column.kind != Column::Kind::Number || !appendNumber(buffer, column, bytes + column.offset))
                    appendCell(buffer, table, record, f, value);
            }
            buffer.endRow();
        }
    } catch (...) {
        buffer.abandonRow();
        throw;
    }
    buffer.flush();
}
