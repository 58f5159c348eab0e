/*
 * Reads a binary component stream through a TReader and appends its text form to one string.
 * convert checks the signature and starts convertObject, which writes a record's header, its
 * properties up to a list end, then its child records, by recursion, up to a second one.
 * convertValue looks at the kind of the next value and picks the conversion; a collection leads
 * back to convertProperty for the properties of its items. The text is returned only when the
 * whole root record is converted, so a read error leaves the caller with an exception and no
 * partial text.
 */
#include "ObjectText.h"

#include "Reader.h"
#include "StreamTextForMessage.h"
#include "platform/rtl/Exceptions.h"

#include <charconv>

namespace {

constexpr int LineLength = 64;

// Shortest digits that read back to the same value, with a point or an
// exponent so that they read back as a float.
template <class F>
QString floatText(F value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    bool plain = true;
    for (const QChar c : text)
        if (!c.isDigit() && c != QLatin1Char('-'))
            plain = false;
    // A float 3 comes out of to_chars as "3" and becomes "3.0"; "0.5" and "1e+20" hold a point or
    // a letter and stay as they are.
    if (plain)
        text += QLatin1String(".0");
    return text;
}

class TextFormWriter
{
public:
    explicit TextFormWriter(TStream &input) : m_reader(input) {}

    QString convert()
    {
        m_reader.ReadSignature();
        convertObject();
        return m_text;
    }

private:
    // Held for the length of one nested block: m_depth bounds the recursion, m_nesting sets the
    // indentation. Leaving the scope, by an exception too, takes both back.
    class Level
    {
    public:
        explicit Level(TextFormWriter &w) : m_w(w)
        {
            // When this throws, the destructor does not run and m_depth keeps the extra count; the
            // exception ends the conversion, so nothing uses the count afterwards.
            if (++m_w.m_depth > TReader::MaxNesting)
                throw EReadError(QStringLiteral("Imbrication trop profonde (plus de %1 niveaux)").arg(TReader::MaxNesting));
            ++m_w.m_nesting;
        }
        ~Level()
        {
            --m_w.m_depth;
            --m_w.m_nesting;
        }

    private:
        TextFormWriter &m_w;
    };

    void indent() { m_text += QString(m_nesting * 2, QLatin1Char(' ')); }
    void newLine()
    {
        m_text += QLatin1Char('\n');
        indent();
    }

    void convertObject()
    {
        quint8 flags = 0;
        int childPos = 0;
        // The header is read outside the try below, so an error in it is reported under the
        // enclosing record, or unchanged for the root.
        m_reader.ReadPrefix(flags, childPos);
        const QString className = m_reader.ReadStr();
        const QString name = m_reader.ReadStr();
        const QString record = name.isEmpty() ? className : name;
        try {
            indent();
            if (flags & ffInherited)
                m_text += QLatin1String("inherited ");
            else if (flags & ffInline)
                m_text += QLatin1String("inline ");
            else
                m_text += QLatin1String("object ");
            if (!name.isEmpty())
                m_text += name + QLatin1String(": ");
            m_text += className;
            if (flags & ffChildPos)
                m_text += QStringLiteral(" [%1]").arg(childPos);
            m_text += QLatin1Char('\n');
            {
                const Level level(*this);
                while (!m_reader.EndOfList())
                    convertProperty();
                // Two lists follow each other without a tag: the first end closes the properties,
                // the second the children.
                m_reader.ReadListEnd();
                while (!m_reader.EndOfList())
                    convertObject();
                m_reader.ReadListEnd();
            }
            indent();
            m_text += QLatin1String("end\n");
        } catch (const EReadError &e) {
            // The innermost record that catches the error names itself; the outer ones pass it on
            // unchanged, or each would put its own name in front again.
            if (m_placed)
                throw;
            m_placed = true;
            throw EReadError(QStringLiteral("Erreur de lecture de %1%2 : %3").arg(streamTextForMessage(record), streamTextForMessage(m_property), e.Message()));
        }
    }

    void convertProperty()
    {
        // Stays set when reading the value throws, which is how convertObject learns the property
        // for its message. The properties of a collection's items use the same field, so an error
        // in one names the item's property and not the collection.
        m_property = QLatin1Char('.') + m_reader.ReadStr();
        indent();
        m_text += m_property.mid(1) + QLatin1String(" = ");
        convertValue();
        m_text += QLatin1Char('\n');
        m_property.clear();
    }

    void convertValue()
    {
        // NextValue leaves the kind in the stream, so each branch must consume the value together
        // with its kind.
        switch (m_reader.NextValue()) {
        case vaList: {
            m_reader.ReadValue();
            m_text += QLatin1Char('(');
            {
                const Level level(*this);
                while (!m_reader.EndOfList()) {
                    newLine();
                    convertValue();
                }
                m_reader.ReadListEnd();
            }
            m_text += QLatin1Char(')');
            return;
        }
        case vaInt8:
        case vaInt16:
        case vaInt32:
        case vaInt64:
            m_text += QString::number(m_reader.ReadInt64());
            return;
        case vaExtended:
        case vaDouble:
            // Neither kind gets a suffix, so the text does not tell which of the two the stream
            // held.
            m_text += floatText(m_reader.ReadFloat());
            return;
        case vaSingle:
            m_text += floatText(m_reader.ReadSingle()) + QLatin1Char('s');
            return;
        case vaCurrency:
            // The raw count is printed, not the amount: 1.5 becomes 15000c.
            m_text += QString::number(m_reader.ReadCurrency().raw()) + QLatin1Char('c');
            return;
        case vaDate:
            m_text += floatText(m_reader.ReadDate()) + QLatin1Char('d');
            return;
        case vaString:
        case vaLString:
            convertString(m_reader.ReadString(), false);
            return;
        case vaWString:
        case vaUTF8String:
            convertString(m_reader.ReadString(), true);
            return;
        case vaIdent:
        case vaFalse:
        case vaTrue:
        case vaNil:
        case vaNull:
            m_text += m_reader.ReadIdent();
            return;
        case vaBinary:
            convertBinary(m_reader.ReadBinary());
            return;
        case vaSet:
            m_text += QLatin1Char('[') + m_reader.ReadSet().join(QLatin1String(", ")) + QLatin1Char(']');
            return;
        case vaCollection:
            convertCollection();
            return;
        }
    }

    // Printable runs in quotes, other characters (and the quote) as #n;
    // a long text goes on lines of its own, joined by "+".
    void convertString(const QString &text, bool wide)
    {
        if (text.isEmpty()) {
            m_text += QLatin1String("''");
            return;
        }
        const Level level(*this);
        const qsizetype length = text.size();
        // A text of more than 64 characters starts below the property's name, so that its pieces
        // line up; a shorter one stays on that line.
        if (length > LineLength)
            newLine();
        qsizetype i = 0;
        qsizetype lineStart = 0;
        // Characters above 127 are escaped only in wide strings: é stays in quotes for vaString
        // but becomes #233 for vaUTF8String.
        const auto plain = [&](QChar c) {
            return c >= QLatin1Char(' ') && c != QLatin1Char('\'') && (!wide || c.unicode() <= 127);
        };
        while (i < length) {
            bool lineBreak = false;
            if (plain(text.at(i))) {
                const qsizetype start = i;
                do
                    ++i;
                while (i < length && plain(text.at(i)) && i - lineStart < LineLength);
                // The limit counts characters of the text, not of the output. Seventy letters give
                // a quoted piece of 64, " +", and a piece of 6 on the next line.
                if (i - lineStart >= LineLength)
                    lineBreak = true;
                m_text += QLatin1Char('\'') + text.mid(start, i - start) + QLatin1Char('\'');
            } else {
                m_text += QLatin1Char('#') + QString::number(text.at(i).unicode());
                ++i;
                if (i - lineStart >= LineLength)
                    lineBreak = true;
            }
            // Without the test on i, a text ending exactly at the limit (64 or 128 letters) would
            // end in a "+" with nothing after it.
            if (lineBreak && i < length) {
                m_text += QLatin1String(" +");
                newLine();
                lineStart = i;
            }
        }
    }

    void convertBinary(const QByteArray &bytes)
    {
        constexpr qsizetype BytesPerLine = 32;
        m_text += QLatin1Char('{');
        {
            const Level level(*this);
            // Up to 31 bytes stay beside the brace; 40 bytes take two lines, of 32 and 8.
            const bool multiLine = bytes.size() >= BytesPerLine;
            for (qsizetype at = 0; at < bytes.size(); at += BytesPerLine) {
                if (multiLine)
                    newLine();
                m_text += QString::fromLatin1(bytes.mid(at, BytesPerLine).toHex().toUpper());
            }
        }
        m_text += QLatin1Char('}');
    }

    void convertCollection()
    {
        m_reader.ReadValue();
        m_text += QLatin1Char('<');
        {
            const Level level(*this);
            while (!m_reader.EndOfList()) {
                newLine();
                m_text += QLatin1String("item");
                const TValueType order = m_reader.NextValue();
                // The number before an item's property list is optional; without it the list
                // begins at once.
                if (order == vaInt8 || order == vaInt16 || order == vaInt32)
                    m_text += QStringLiteral(" [%1]").arg(m_reader.ReadInteger());
                m_text += QLatin1Char('\n');
                m_reader.ReadListBegin();
                {
                    const Level inner(*this);
                    while (!m_reader.EndOfList())
                        convertProperty();
                }
                m_reader.ReadListEnd();
                // The line before is already ended, by "item" or by the last property, so only the
                // spaces are needed here.
                indent();
                m_text += QLatin1String("end");
            }
            m_reader.ReadListEnd();
        }
        m_text += QLatin1Char('>');
    }

    TReader m_reader;
    QString m_text;
    QString m_property; // ".Name" of the property being converted
    int m_nesting = 0;
    int m_depth = 0;
    // Stays set once the message names a record; a writer converts one stream.
    bool m_placed = false;
};

} // namespace

QString ObjectBinaryToText(TStream &input)
{
    TextFormWriter writer(input);
    return writer.convert();
}
