/*
 * Parses the text form and writes the binary stream as it goes. TextFormParser cuts the text into
 * tokens and holds one current token; TextFormReader follows the grammar by recursion and passes
 * what it recognises to a TWriter. Each convert method for a record, property or value expects its
 * first token to be current and leaves the token after its last one current. Because writing keeps
 * pace with parsing, a syntax error can leave the output with the start of a stream, which the
 * caller has to discard.
 */
#include "ObjectText.h"

#include "Reader.h"
#include "Writer.h"
#include "platform/rtl/Exceptions.h"

#include <cctype>
#include <charconv>

namespace {

enum class Token { End, Symbol, String, Integer, Float, Char };

// Tokens of the text form: identifiers, strings ('…' and #n pieces
// together), numbers (optionally signed, $hex, a float's suffix letter kept
// apart) and single characters.
class TextFormParser
{
public:
    // Loads the first token at once, so a malformed first token raises before the signature is
    // written.
    explicit TextFormParser(const QString &text) : m_text(text) { next(); }

    Token token() const { return m_token; }
    const QString &text() const { return m_tokenText; }
    QChar suffix() const { return m_suffix; }
    // The kind is tested too: the quoted string '+' has the same text as the character + but must
    // not count as a join.
    bool isChar(char c) const { return m_token == Token::Char && m_tokenText == QLatin1Char(c); }
    bool isSymbol(const char *word) const
    {
        return m_token == Token::Symbol && m_tokenText.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    [[noreturn]] void error(const QString &message) const
    {
        // Uses the line where the current token starts, since m_line may already be further down.
        throw EParserError(QStringLiteral("%1 à la ligne %2").arg(message).arg(m_tokenLine));
    }
    void expectChar(char c)
    {
        if (!isChar(c))
            error(QStringLiteral("'%1' attendu").arg(QLatin1Char(c)));
        next();
    }
    QString expectSymbol()
    {
        if (m_token != Token::Symbol)
            error(QStringLiteral("Identificateur attendu"));
        const QString symbol = m_tokenText;
        next();
        return symbol;
    }
    qint64 expectInteger()
    {
        if (m_token != Token::Integer)
            error(QStringLiteral("Nombre entier attendu"));
        const qint64 value = integerValue();
        next();
        return value;
    }
    qint64 integerValue() const
    {
        bool ok = false;
        qint64 value = 0;
        // Hexadecimal goes through an unsigned conversion, so all 64 bits can be given:
        // $FFFFFFFFFFFFFFFF is -1, and -$10 is -16. A lone $ has no digits and is refused.
        if (m_tokenText.startsWith(QLatin1Char('$')))
            value = qint64(m_tokenText.mid(1).toULongLong(&ok, 16));
        else if (m_tokenText.startsWith(QLatin1String("-$")))
            value = -qint64(m_tokenText.mid(2).toULongLong(&ok, 16));
        else
            value = m_tokenText.toLongLong(&ok);
        if (!ok)
            error(QStringLiteral("Nombre incorrect : %1").arg(m_tokenText));
        return value;
    }

    // The raw characters up to the closing brace, for binary values.
    QString takeUntilBrace()
    {
        // Must be called while the opening brace is the current token: m_at then stands right
        // behind it. A call of next first would cut the hex digits into numbers and identifiers.
        const qsizetype close = m_text.indexOf(QLatin1Char('}'), m_at);
        if (close < 0)
            error(QStringLiteral("'}' attendu"));
        const QString inside = m_text.mid(m_at, close - m_at);
        // These line breaks bypass skipBlanks, so they are counted here to keep later error lines
        // right.
        m_line += int(inside.count(QLatin1Char('\n')));
        m_at = close + 1;
        next();
        return inside;
    }

    void next()
    {
        skipBlanks();
        m_tokenLine = m_line;
        m_suffix = QChar();
        m_tokenText.clear();
        if (m_at >= m_text.size()) {
            m_token = Token::End;
            return;
        }
        const QChar c = m_text.at(m_at);
        if (c.isLetter() || c == QLatin1Char('_')) {
            const qsizetype start = m_at;
            while (m_at < m_text.size() && (m_text.at(m_at).isLetterOrNumber() || m_text.at(m_at) == QLatin1Char('_')))
                ++m_at;
            m_tokenText = m_text.mid(start, m_at - start);
            m_token = Token::Symbol;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('#')) {
            readString();
        } else if (c.isDigit() || c == QLatin1Char('$')
                   || (c == QLatin1Char('-') && m_at + 1 < m_text.size()
                       && (m_text.at(m_at + 1).isDigit() || m_text.at(m_at + 1) == QLatin1Char('$')))) {
            // A minus sign belongs to a number only directly before a digit or $; elsewhere it
            // becomes a Char token.
            readNumber();
        } else {
            m_tokenText = c;
            m_token = Token::Char;
            ++m_at;
        }
    }

private:
    void skipBlanks()
    {
        while (m_at < m_text.size() && m_text.at(m_at).isSpace()) {
            if (m_text.at(m_at) == QLatin1Char('\n'))
                ++m_line;
            ++m_at;
        }
    }

    void readString()
    {
        m_token = Token::String;
        // Pieces that touch form one token: 'a'#13#10'b' is four characters. A blank ends the
        // token, and the text then needs a "+" to go on.
        for (;;) {
            if (m_at < m_text.size() && m_text.at(m_at) == QLatin1Char('\'')) {
                ++m_at;
                for (;;) {
                    // A quoted piece may not cross a line end, so m_line needs no update in here.
                    if (m_at >= m_text.size() || m_text.at(m_at) == QLatin1Char('\n'))
                        error(QStringLiteral("Chaîne non terminée"));
                    if (m_text.at(m_at) == QLatin1Char('\'')) {
                        // A doubled quote stands for one quote: '''' gives a single quote
                        // character, while '' is the empty string.
                        if (m_at + 1 < m_text.size() && m_text.at(m_at + 1) == QLatin1Char('\'')) {
                            m_tokenText += QLatin1Char('\'');
                            m_at += 2;
                            continue;
                        }
                        ++m_at;
                        break;
                    }
                    m_tokenText += m_text.at(m_at++);
                }
            } else if (m_at < m_text.size() && m_text.at(m_at) == QLatin1Char('#')) {
                ++m_at;
                const bool hex = m_at < m_text.size() && m_text.at(m_at) == QLatin1Char('$');
                if (hex)
                    ++m_at;
                const qsizetype start = m_at;
                // Eight digits at most keep the number within a uint in either base, so the range
                // test below sees its true value.
                while (m_at < m_text.size() && m_at - start < 8
                       && (hex ? isHexDigit(m_text.at(m_at)) : m_text.at(m_at).isDigit()))
                    ++m_at;
                bool ok = false;
                const uint code = m_text.mid(start, m_at - start).toUInt(&ok, hex ? 16 : 10);
                // Also refuses a # without digits. Each #n is one UTF-16 unit; a character beyond
                // 0xFFFF takes two, such as #55357#56832.
                if (!ok || code > 0xFFFF)
                    error(QStringLiteral("Caractère incorrect dans une chaîne"));
                m_tokenText += QChar(char16_t(code));
            } else {
                return;
            }
        }
    }

    static bool isHexDigit(QChar c)
    {
        return c.isDigit() || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
               || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
    }

    void readNumber()
    {
        const qsizetype start = m_at;
        if (m_text.at(m_at) == QLatin1Char('-'))
            ++m_at;
        if (m_at < m_text.size() && m_text.at(m_at) == QLatin1Char('$')) {
            ++m_at;
            while (m_at < m_text.size() && isHexDigit(m_text.at(m_at)))
                ++m_at;
            m_tokenText = m_text.mid(start, m_at - start);
            // Returns before the suffix test, because c and d are hex digits: $1c is 28, not a
            // Currency.
            m_token = Token::Integer;
            return;
        }
        m_token = Token::Integer;
        while (m_at < m_text.size() && m_text.at(m_at).isDigit())
            ++m_at;
        if (m_at < m_text.size() && m_text.at(m_at) == QLatin1Char('.')) {
            m_token = Token::Float;
            ++m_at;
            while (m_at < m_text.size() && m_text.at(m_at).isDigit())
                ++m_at;
        }
        if (m_at < m_text.size() && (m_text.at(m_at) == QLatin1Char('e') || m_text.at(m_at) == QLatin1Char('E'))) {
            m_token = Token::Float;
            ++m_at;
            if (m_at < m_text.size() && (m_text.at(m_at) == QLatin1Char('+') || m_text.at(m_at) == QLatin1Char('-')))
                ++m_at;
            // An exponent without digits, as in 1e, stays in the token; convertFloat refuses it
            // because from_chars stops before the e.
            while (m_at < m_text.size() && m_text.at(m_at).isDigit())
                ++m_at;
        }
        m_tokenText = m_text.mid(start, m_at - start);
        if (m_at < m_text.size()) {
            const QChar s = m_text.at(m_at).toLower();
            // The letter must touch the number and makes it a Float even without a point: 15000c
            // is the text "15000" with the suffix c.
            if (s == QLatin1Char('s') || s == QLatin1Char('c') || s == QLatin1Char('d')) {
                m_suffix = s;
                m_token = Token::Float;
                ++m_at;
            }
        }
    }

    // A reference, not a copy: the string must outlive the parser.
    const QString &m_text;
    qsizetype m_at = 0;
    int m_line = 1;
    int m_tokenLine = 1;
    Token m_token = Token::End;
    QString m_tokenText;
    QChar m_suffix;
};

class TextFormReader
{
public:
    TextFormReader(const QString &text, TStream &output) : m_parser(text), m_writer(output) {}

    void convert()
    {
        m_writer.WriteSignature();
        convertObject();
        // One root record makes up the text; a second one after its "end" is an error.
        if (m_parser.token() != Token::End)
            m_parser.error(QStringLiteral("Fin du texte attendue"));
    }

private:
    class Level
    {
    public:
        explicit Level(TextFormReader &r) : m_r(r)
        {
            // Records and values both count, which bounds the recursion of convertObject and
            // convertValue on deeply nested text.
            if (++m_r.m_depth > TReader::MaxNesting)
                m_r.m_parser.error(QStringLiteral("Imbrication trop profonde"));
        }
        ~Level() { --m_r.m_depth; }

    private:
        TextFormReader &m_r;
    };

    bool atObject() const
    {
        return m_parser.isSymbol("object") || m_parser.isSymbol("inherited") || m_parser.isSymbol("inline");
    }

    void convertObject()
    {
        const Level level(*this);
        if (!atObject())
            m_parser.error(QStringLiteral("'object' attendu"));
        quint8 flags = 0;
        if (m_parser.isSymbol("inherited"))
            flags |= ffInherited;
        else if (m_parser.isSymbol("inline"))
            flags |= ffInline;
        m_parser.next();
        QString name;
        // Whether this is the name or the class shows only at the next token: in "Button1:
        // TButton" the colon makes it the name, a lone "TButton" is a class and the name stays
        // empty.
        QString className = m_parser.expectSymbol();
        if (m_parser.isChar(':')) {
            m_parser.next();
            name = className;
            className = m_parser.expectSymbol();
        }
        int childPos = 0;
        if (m_parser.isChar('[')) {
            m_parser.next();
            flags |= ffChildPos;
            childPos = int(m_parser.expectInteger());
            m_parser.expectChar(']');
        }
        // The stream wants prefix, class, name, but the text gives the position last and the name
        // before the class, so nothing is written until the header is parsed.
        m_writer.WritePrefix(flags, childPos);
        m_writer.WriteStr(className);
        m_writer.WriteStr(name);
        // The text has no mark between properties and children; the keyword decides, so "end",
        // "object", "inherited" and "inline" cannot be property names here. At the end of the text
        // convertProperty raises, which stops the loop.
        while (!m_parser.isSymbol("end") && !atObject())
            convertProperty();
        m_writer.WriteListEnd();
        // After the first child only children may follow: a property here fails in convertObject,
        // as does a missing "end".
        while (!m_parser.isSymbol("end"))
            convertObject();
        m_writer.WriteListEnd();
        m_parser.next();
    }

    void convertProperty()
    {
        QString name = m_parser.expectSymbol();
        while (m_parser.isChar('.')) {
            m_parser.next();
            // A dotted name such as Font.Style goes into the stream as one string; blanks around
            // the dots are dropped.
            name += QLatin1Char('.') + m_parser.expectSymbol();
        }
        m_writer.WriteStr(name);
        m_parser.expectChar('=');
        convertValue();
    }

    void convertValue()
    {
        const Level level(*this);
        switch (m_parser.token()) {
        case Token::String: {
            QString text = m_parser.text();
            m_parser.next();
            // Joins the pieces before writing, so line breaks between them leave no trace in the
            // stream: 'ab' + 'cd' is written as one string of four characters.
            while (m_parser.isChar('+')) {
                m_parser.next();
                if (m_parser.token() != Token::String)
                    m_parser.error(QStringLiteral("Chaîne attendue"));
                text += m_parser.text();
                m_parser.next();
            }
            m_writer.WriteString(text);
            return;
        }
        case Token::Integer:
            m_writer.WriteInteger(m_parser.integerValue());
            m_parser.next();
            return;
        case Token::Float:
            convertFloat();
            m_parser.next();
            return;
        case Token::Symbol: {
            // True, False and nil have no token kind of their own and go through WriteIdent like
            // other names.
            QString ident = m_parser.expectSymbol();
            while (m_parser.isChar('.')) {
                m_parser.next();
                ident += QLatin1Char('.') + m_parser.expectSymbol();
            }
            m_writer.WriteIdent(ident);
            return;
        }
        case Token::Char:
            // Opening brackets are told apart below. End needs no break, since error does not
            // return.
            break;
        case Token::End:
            m_parser.error(QStringLiteral("Valeur attendue"));
        }
        if (m_parser.isChar('[')) {
            m_parser.next();
            QStringList names;
            // An empty set is allowed, but a comma must be followed by a name.
            if (!m_parser.isChar(']')) {
                names << m_parser.expectSymbol();
                while (m_parser.isChar(',')) {
                    m_parser.next();
                    names << m_parser.expectSymbol();
                }
            }
            m_parser.expectChar(']');
            m_writer.WriteSet(names);
        } else if (m_parser.isChar('(')) {
            m_parser.next();
            m_writer.WriteListBegin();
            // Elements follow each other without a separator. If the bracket is missing,
            // convertValue raises at the end of the text.
            while (!m_parser.isChar(')'))
                convertValue();
            m_parser.next();
            m_writer.WriteListEnd();
        } else if (m_parser.isChar('{')) {
            QByteArray hex;
            // takeUntilBrace already moves on to the token after the brace, so this branch calls
            // no next. Blanks are skipped, which joins the lines of a long value.
            for (const QChar c : m_parser.takeUntilBrace()) {
                if (c.isSpace())
                    continue;
                // isxdigit is defined only for values an unsigned char can hold, so characters
                // from 128 up are replaced by 0, which is no hex digit.
                if (!std::isxdigit(c.unicode() < 128 ? c.unicode() : 0))
                    m_parser.error(QStringLiteral("Données binaires incorrectes"));
                hex += char(c.unicode());
            }
            // Two digits make a byte: {0A1} is refused.
            if (hex.size() % 2 != 0)
                m_parser.error(QStringLiteral("Données binaires incorrectes"));
            m_writer.WriteBinary(QByteArray::fromHex(hex));
        } else if (m_parser.isChar('<')) {
            m_parser.next();
            convertCollection();
        } else {
            m_parser.error(QStringLiteral("Valeur attendue"));
        }
    }

    void convertFloat()
    {
        const QString digits = m_parser.text();
        const QByteArray latin = digits.toLatin1();
        const char *first = latin.constData();
        const char *last = first + latin.size();
        const QChar suffix = m_parser.suffix();
        if (suffix == QLatin1Char('c')) {
            bool ok = false;
            // A plain integer count is taken as it stands, without a detour through floating
            // point: 15000c is the raw value 15000, an amount of 1.5.
            const qint64 raw = digits.toLongLong(&ok);
            if (ok) {
                m_writer.WriteCurrency(Currency::fromRaw(raw));
                return;
            }
        }
        if (suffix == QLatin1Char('s')) {
            float value = 0;
            // Read directly as a float, since the shortest digits printed for a float are sure to
            // give it back only when read in that type. Stopping before last means that characters
            // were left over.
            if (std::from_chars(first, last, value).ptr != last)
                m_parser.error(QStringLiteral("Nombre incorrect : %1").arg(digits));
            m_writer.WriteSingle(value);
            return;
        }
        if (suffix == QLatin1Char('d')) {
            double value = 0;
            if (std::from_chars(first, last, value).ptr != last)
                m_parser.error(QStringLiteral("Nombre incorrect : %1").arg(digits));
            m_writer.WriteDate(value);
            return;
        }
        long double value = 0;
        if (std::from_chars(first, last, value).ptr != last)
            m_parser.error(QStringLiteral("Nombre incorrect : %1").arg(digits));
        // Reached when the count is no 64-bit integer, as in 1.5e4c: 15000 is divided by Scale to
        // get the amount. EOverflow is turned into the parser's error so that the caller learns
        // the line.
        if (suffix == QLatin1Char('c')) {
            try {
                m_writer.WriteCurrency(Currency::fromExtended(value / Currency::Scale));
            } catch (const EOverflow &) {
                m_parser.error(QStringLiteral("Nombre incorrect : %1").arg(digits));
            }
            return;
        }
        m_writer.WriteFloat(value);
    }

    void convertCollection()
    {
        m_writer.WriteValue(vaCollection);
        // Entered with the "<" already consumed. At the end of the text the token is not "item",
        // so a missing ">" raises instead of looping.
        while (!m_parser.isChar('>')) {
            if (!m_parser.isSymbol("item"))
                m_parser.error(QStringLiteral("'item' attendu"));
            m_parser.next();
            if (m_parser.isChar('[')) {
                m_parser.next();
                // Written before the item's list begins, where a reader looks for it; an item
                // without a number has nothing in its place.
                m_writer.WriteInteger(m_parser.expectInteger());
                m_parser.expectChar(']');
            }
            m_writer.WriteListBegin();
            // Items hold properties but no child records, so only "end" closes them and one list
            // end is enough.
            while (!m_parser.isSymbol("end"))
                convertProperty();
            m_parser.next();
            m_writer.WriteListEnd();
        }
        m_parser.next();
        // Closes the collection itself, after the list end of its last item.
        m_writer.WriteListEnd();
    }

    TextFormParser m_parser;
    TWriter m_writer;
    int m_depth = 0;
};

} // namespace

void ObjectTextToBinary(const QString &text, TStream &output)
{
    TextFormReader reader(text, output);
    reader.convert();
}
