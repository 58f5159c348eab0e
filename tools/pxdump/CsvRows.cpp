#include "CsvRows.h"

#include "platform/paradox/ParadoxTable.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/IsoDateTimeText.h"
#include "platform/rtl/ShortestDoubleText.h"

#include <QStringEncoder>
#include <charconv>
#include <cstdint>
#include <string>

namespace {

constexpr std::size_t FlushAt = 64 * 1024;

class CsvBuffer
{
public:
    explicit CsvBuffer(std::FILE *out) : m_out(out) { m_bytes.reserve(FlushAt + 4096); }

    // Room for count more bytes at the end, to be given back by commit.
    char *reserve(std::size_t count)
    {
        const std::size_t used = m_bytes.size();
        m_bytes.resize(used + count);
        return m_bytes.data() + used;
    }
    void commit(const char *end) { m_bytes.resize(std::size_t(end - m_bytes.data())); }
    void append(char c) { m_bytes.push_back(c); }
    void append(const char *text, std::size_t count) { m_bytes.append(text, count); }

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
            m_bytes.push_back('"');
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
                m_bytes.resize(std::size_t(at - m_bytes.data()));
                m_bytes += doubled;
            }
        }
        if (quote)
            m_bytes.push_back('"');
    }

    // The end of a row: what is whole goes out when the buffer is full.
    void endRow()
    {
        m_bytes.push_back('\n');
        m_rowStart = m_bytes.size();
        if (m_bytes.size() >= FlushAt)
            flush();
    }
    // Drops the row begun and writes the rows before it.
    void abandonRow()
    {
        m_bytes.resize(m_rowStart);
        flush();
    }
    void flush()
    {
        std::fwrite(m_bytes.data(), 1, m_bytes.size(), m_out);
        m_bytes.clear();
        m_rowStart = 0;
    }

private:
    std::FILE *m_out;
    std::string m_bytes;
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
    Variant value;
    try {
        for (int i = 0; i < count; ++i) {
            const int record = order ? (*order)[size_t(i)] : i;
            for (int f = 0; f < fieldCount; ++f) {
                if (f > 0)
                    buffer.append(',');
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
