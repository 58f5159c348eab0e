/*
 * Turns expression text into lexemes on demand. Each call of Next skips blanks, notes where the
 * lexeme starts, measures the number and the identifier that could begin there, and only then
 * tries quoted forms and symbols. The measuring methods leave the position alone and advance alone
 * moves it, so line and offset stay in step with it. Errors are raised while the position still
 * stands on the refused character, because the message is built from there. String bodies go
 * through a separate decoder that uses no lexer state.
 */
#include "TRGExprLexer.h"

#include "platform/rtl/CodePage.h"
#include "reportg/model/base/RGExceptions.h"

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Digits and dots count even in first place, so a number also passes as an identifier and Next has
// to compare the two lengths. Only ASCII letters match: an accented name must stand between single
// quotes.
bool isIdentifierChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' || u == '.';
}

// A no-break space is not among these, so Next refuses it like an unknown symbol.
bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

struct Keyword
{
    const char *word;
    TRGExprToken token;
};

// Next compares these without regard to case and only with a whole unquoted identifier: "And" is
// an operator, "android" is a name, and so is and between single quotes.
constexpr Keyword keywords[] = {{"and", rgtkAnd}, {"et", rgtkAnd},  {"or", rgtkOr},
                                {"ou", rgtkOr},   {"not", rgtkNot}, {"non", rgtkNot}};

// Gives -1 both for a character that is no digit and for a digit too large for the base: 'A' is
// 10, accepted in base 16 and refused in base 10.
int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int v = -1;
    if (u >= '0' && u <= '9')
        v = u - '0';
    else if (u >= 'a' && u <= 'f')
        v = u - 'a' + 10;
    else if (u >= 'A' && u <= 'F')
        v = u - 'A' + 10;
    return v < base ? v : -1;
}

} // namespace

QString rgDecodeExprString(const QString &body)
{
    QString out;
    out.reserve(body.size());
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        // A backslash in last place has nothing to escape and is kept as it stands; the test also
        // keeps the read of the next character inside the body.
        if (c != QLatin1Char('\\') || i + 1 >= body.size()) {
            out += c;
            continue;
        }
        const QChar e = body[++i];
        switch (e.toLower().unicode()) {
        case 'a': out += QChar(7); break;
        case 'b': out += QChar(8); break;
        case 'f': out += QChar(12); break;
        case 'n': out += QChar(10); break;
        case 'r': out += QChar(13); break;
        case 't': out += QChar(9); break;
        case 'v': out += QChar(11); break;
        case 'd':
        case 'h': {
            const int base = e.toLower() == QLatin1Char('d') ? 10 : 16;
            int code = 0;
            int digits = 0;
            // At most three digits belong to a code, so \d0651 gives "A" followed by "1". In base
            // 16 a letter can be taken by mistake: \h41B is read as one code, 1051, which ends as
            // 255, while \h041B gives "A" and "B".
            while (digits < 3 && i + 1 < body.size() && digitValue(body[i + 1], base) >= 0) {
                code = code * base + digitValue(body[++i], base);
                ++digits;
            }
            // Codes are code-page bytes: \d128 is the euro sign.
            out += digits == 0 ? e : CodePage::cp1252().decode(static_cast<unsigned char>(qMin(code, 255)));
            break;
        }
        default: out += e; break;
        }
    }
    return out;
}

TRGExprLexer::TRGExprLexer(const QString &text) : m_text(text)
{
}

// count must not go past the end of the text, as characters are read without a test. In a CR LF
// pair the CR only adds to the offset and the LF starts the new line, so the pair counts once.
// Line breaks inside constants are counted here too.
void TRGExprLexer::advance(qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i, ++m_pos) {
        const QChar c = m_text[m_pos];
        // CR LF, CR and LF each end a line.
        if (c == QLatin1Char('\n') || (c == QLatin1Char('\r') && (m_pos + 1 >= m_text.size() || m_text[m_pos + 1] != QLatin1Char('\n')))) {
            ++m_line;
            m_offset = 0;
        } else {
            ++m_offset;
        }
    }
}

void TRGExprLexer::skipBlanks()
{
    qsizetype n = 0;
    while (m_pos + n < m_text.size() && isBlank(m_text[m_pos + n]))
        ++n;
    advance(n);
}

// Gives 0 unless the text starts with a digit: "1." is a number, ".5" is not and is read as an
// identifier.
qsizetype TRGExprLexer::numberLength() const
{
    qsizetype i = m_pos;
    const qsizetype end = m_text.size();
    while (i < end && isDigit(m_text[i]))
        ++i;
    if (i == m_pos)
        return 0;
    if (i < end && m_text[i] == QLatin1Char('.')) {
        ++i;
        while (i < end && isDigit(m_text[i]))
            ++i;
    }
    if (i < end && (m_text[i] == QLatin1Char('e') || m_text[i] == QLatin1Char('E'))) {
        // The exponent is taken only if a digit follows it. "2e+5" measures 4, but "2e+" stays at
        // 1.
        qsizetype j = i + 1;
        if (j < end && (m_text[j] == QLatin1Char('+') || m_text[j] == QLatin1Char('-')))
            ++j;
        const qsizetype digitsStart = j;
        while (j < end && isDigit(m_text[j]))
            ++j;
        if (j > digitsStart)
            i = j;
    }
    return i - m_pos;
}

qsizetype TRGExprLexer::identifierLength() const
{
    qsizetype i = m_pos;
    while (i < m_text.size() && isIdentifierChar(m_text[i]))
        ++i;
    return i - m_pos;
}

// Needs m_pos on the refused character, so it has to be called before advance. TRGParser searches
// the message for " en ligne " to know that the place is already given; those words must stay.
void TRGExprLexer::refuseCharacter() const
{
    throw ERGSyntaxError(QStringLiteral("Caractère inattendu « %1 » en ligne %2, colonne %3")
                             .arg(m_text[m_pos])
                             .arg(m_line + 1)
                             .arg(m_offset + 1));
}

TRGExprLexeme TRGExprLexer::Next()
{
    skipBlanks();
    // A fresh lexeme is already the end token, so at the end of the text only its place is filled
    // in, and further calls give the same again.
    TRGExprLexeme lexeme;
    lexeme.Line = m_line;
    lexeme.Offset = m_offset;
    if (m_pos >= m_text.size())
        return lexeme;

    const QChar c = m_text[m_pos];
    const qsizetype number = numberLength();
    const qsizetype identifier = identifierLength();
    // The sign of an exponent is no identifier character: "1.5e+3" measures 6 as a number and 4 as
    // an identifier, and stays one number. "3x" measures 1 and 2, and becomes a name.
    if (number > 0 && number >= identifier) {
        lexeme.Token = rgtkNumber;
        lexeme.Text = m_text.mid(m_pos, number);
        advance(number);
        return lexeme;
    }
    if (identifier > 0) {
        lexeme.Token = rgtkIdentifier;
        lexeme.Text = m_text.mid(m_pos, identifier);
        for (const Keyword &k : keywords)
            if (lexeme.Text.compare(QLatin1String(k.word), Qt::CaseInsensitive) == 0)
                lexeme.Token = k.token;
        advance(identifier);
        return lexeme;
    }

    // Quoted forms: an unterminated one leaves its opening mark as a
    // character that begins no token.
    if (c == QLatin1Char('\'')) {
        // There are no escapes in a quoted name: the next single quote ends it, and blanks or line
        // breaks may stand inside.
        const qsizetype close = m_text.indexOf(QLatin1Char('\''), m_pos + 1);
        if (close < 0)
            refuseCharacter();
        // Passing the quote first makes the recorded place that of the name itself.
        // TRGParser::ReplaceIdentifier cuts the text there by the length of the name, which leaves
        // the quotes standing.
        advance(1);
        lexeme.Token = rgtkIdentifier;
        lexeme.Line = m_line;
        lexeme.Offset = m_offset;
        lexeme.Text = m_text.mid(m_pos, close - m_pos);
        advance(close - m_pos + 1);
        return lexeme;
    }
    if (c == QLatin1Char('"')) {
        qsizetype i = m_pos + 1;
        while (i < m_text.size() && m_text[i] != QLatin1Char('"')) {
            // The escaped character is stepped over, so that \" does not end the string. A
            // backslash just before a line feed is refused, whereas a bare line break is accepted.
            if (m_text[i] == QLatin1Char('\\')) {
                if (i + 1 >= m_text.size() || m_text[i + 1] == QLatin1Char('\n'))
                    refuseCharacter();
                ++i;
            }
            ++i;
        }
        if (i >= m_text.size())
            refuseCharacter();
        const QString body = m_text.mid(m_pos + 1, i - m_pos - 1);
        lexeme.Token = body.isEmpty() ? rgtkEmptyString : rgtkString;
        lexeme.Text = rgDecodeExprString(body);
        advance(i - m_pos + 1);
        return lexeme;
    }
    if (c == QLatin1Char('{')) {
        qsizetype i = m_pos + 1;
        // A backslash stops the scan and so refuses the constant. Whether the content is a date is
        // not tested here.
        while (i < m_text.size() && m_text[i] != QLatin1Char('}') && m_text[i] != QLatin1Char('\\'))
            ++i;
        if (i >= m_text.size() || m_text[i] != QLatin1Char('}'))
            refuseCharacter();
        lexeme.Token = rgtkDateTime;
        lexeme.Text = m_text.mid(m_pos + 1, i - m_pos - 1);
        advance(i - m_pos + 1);
        return lexeme;
    }

    // At the end of the text a null character stands in, so the tests for a second character fail
    // without reading past the end.
    const QChar next = m_pos + 1 < m_text.size() ? m_text[m_pos + 1] : QChar();
    qsizetype length = 1;
    switch (c.unicode()) {
    case '(': lexeme.Token = rgtkOpen; break;
    case ')': lexeme.Token = rgtkClose; break;
    case '+': lexeme.Token = rgtkPlus; break;
    case '-': lexeme.Token = rgtkMinus; break;
    case '*': lexeme.Token = rgtkTimes; break;
    case '/': lexeme.Token = rgtkSlash; break;
    case '%': lexeme.Token = rgtkPercent; break;
    case '^': lexeme.Token = rgtkCaret; break;
    case '=': lexeme.Token = rgtkEqual; break;
    case ',': lexeme.Token = rgtkComma; break;
    case ';': lexeme.Token = rgtkSemicolon; break;
    case '<':
        if (next == QLatin1Char('=')) {
            lexeme.Token = rgtkLessOrEqual;
            length = 2;
        } else if (next == QLatin1Char('>')) {
            lexeme.Token = rgtkNotEqual;
            length = 2;
        } else {
            lexeme.Token = rgtkLess;
        }
        break;
    case '>':
        if (next == QLatin1Char('=')) {
            lexeme.Token = rgtkGreaterOrEqual;
            length = 2;
        } else {
            lexeme.Token = rgtkGreater;
        }
        break;
    default: refuseCharacter();
    }
    lexeme.Text = m_text.mid(m_pos, length);
    advance(length);
    return lexeme;
}
