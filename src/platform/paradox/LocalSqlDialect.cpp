/*
 * Rewrites one statement of the engine's SQL for SQLite in two passes over a single token list.
 * The tokens together hold every character of the text, so whatever is not replaced comes out as
 * it was written. The first pass, findTables, records where table names stand and which aliases
 * they get; the second, in run, copies the tokens and replaces table names, column qualifiers and
 * parameters. The order matters because a SELECT list names tables and aliases that only the later
 * FROM introduces. That state belongs to one statement, so translateLocalSql builds a new
 * Translator for each call.
 */
#include "LocalSqlDialect.h"
#include "SqlIdentifier.h"

#include "platform/rtl/Exceptions.h"

#include <QHash>
#include <QSet>
#include <vector>

namespace {

// Space covers comments as well as blanks, so one test skips both. Symbol is the fallback:
// operators, punctuation, numbers and any character no other rule takes.
enum class TokenKind { Space, Word, Quoted, String, Parameter, Symbol };

struct Token
{
    TokenKind kind;
    // Exactly as written, with its quotes or leading colon.
    QString text;
};

bool isWordStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

// A quoted run from text[i] (the opening quote) to its closing quote, doubled quotes inside.
int quotedEnd(const QString &text, int i)
{
    const QChar quote = text.at(i);
    int j = i + 1;
    while (j < text.size()) {
        if (text.at(j) == quote) {
            // In 'l''an' the quotes at 2 and 3 are a pair, so the scan resumes at 4 and the quote
            // at 6 closes the run: the answer is 7, one past it.
            if (j + 1 < text.size() && text.at(j + 1) == quote) {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
    return int(text.size()); // unterminated: SQLite reports it
}

// Each turn takes at least the character at i, so the loop ends and no character is lost, even in
// malformed text.
std::vector<Token> tokenize(const QString &text)
{
    std::vector<Token> tokens;
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        const QChar c = text.at(i);
        int j = i + 1;
        TokenKind kind = TokenKind::Symbol;
        if (c.isSpace()) {
            while (j < n && text.at(j).isSpace())
                ++j;
            kind = TokenKind::Space;
        } else if (c == QLatin1Char('-') && j < n && text.at(j) == QLatin1Char('-')) {
            while (j < n && text.at(j) != QLatin1Char('\n'))
                ++j;
            kind = TokenKind::Space;
        } else if (c == QLatin1Char('/') && j < n && text.at(j) == QLatin1Char('*')) {
            const int end = text.indexOf(QLatin1String("*/"), j + 1);
            j = end < 0 ? n : end + 2;
            kind = TokenKind::Space;
        } else if (c == QLatin1Char('\'')) {
            j = quotedEnd(text, i);
            kind = TokenKind::String;
        } else if (c == QLatin1Char('"')) {
            j = quotedEnd(text, i);
            kind = TokenKind::Quoted;
        } else if (c == QLatin1Char(':') && j < n && isWordStart(text.at(j))) {
            // A colon before anything but a letter or "_" stays a Symbol, as in ":1".
            while (j < n && isWordChar(text.at(j)))
                ++j;
            kind = TokenKind::Parameter;
        } else if (isWordStart(c)) {
            while (j < n && isWordChar(text.at(j)))
                ++j;
            kind = TokenKind::Word;
        } else if (c.isDigit()) {
            // Takes 1.5 or 1e5 whole; otherwise "e5" would become a Word that could pass for a
            // name.
            while (j < n && (text.at(j).isLetterOrNumber() || text.at(j) == QLatin1Char('.')))
                ++j;
            kind = TokenKind::Symbol;
        }
        tokens.push_back({kind, text.mid(i, j - i)});
        i = j;
    }
    return tokens;
}

// The name inside the quotes, with doubled quotes made single: "a""b" gives a"b. Other kinds of
// token come back unchanged.
QString unquoted(const Token &token)
{
    if (token.kind != TokenKind::Quoted && token.kind != TokenKind::String)
        return token.text;
    const QChar quote = token.text.front();
    // An unterminated run has no closing quote to drop, so it loses only its first character. The
    // size test keeps a lone quote from counting as both ends.
    QString inner = token.text.mid(1, token.text.size() - (token.text.endsWith(quote) && token.text.size() > 1 ? 2 : 1));
    return inner.replace(QString(2, quote), QString(quote));
}

QString withoutExtension(const QString &name)
{
    return name.endsWith(QLatin1String(".db"), Qt::CaseInsensitive) ? name.left(name.size() - 3) : name;
}

bool isKeyword(const Token &token, const char *word)
{
    return token.kind == TokenKind::Word && token.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// Words that end a table reference rather than give it an alias.
bool isClauseWord(const Token &token)
{
    // readAlias takes any other word after a table as its alias. Without WHERE here, "FROM Tva
    // WHERE" would make WHERE the alias of Tva, and Tva.Code would then be qualified with it.
    static const char *const words[] = {"WHERE", "INNER", "LEFT", "RIGHT", "FULL", "OUTER", "CROSS", "JOIN", "ON",
                                        "GROUP", "ORDER", "HAVING", "UNION", "LIMIT", "NATURAL", "USING", "EXCEPT",
                                        "INTERSECT"};
    for (const char *word : words)
        if (isKeyword(token, word))
            return true;
    return false;
}

class Translator
{
public:
    explicit Translator(const QString &text) : m_tokens(tokenize(text)) {}

    LocalSqlStatement run()
    {
        findTables();
        LocalSqlStatement result;
        for (size_t i = 0; i < m_tokens.size(); ++i) {
            if (const auto table = m_tableAt.find(int(i)); table != m_tableAt.end()) {
                result.sql += quotedSqlIdentifier(table->name);
                // A reference can span several tokens: Tva.db is three, and the loop's own step
                // then moves past the last.
                i = size_t(table->last);
                continue;
            }
            const Token &token = m_tokens[i];
            if (token.kind == TokenKind::Parameter) {
                result.sql += QLatin1Char('?') + QString::number(parameterNumber(token.text.mid(1), result.parameters));
            } else if ((token.kind == TokenKind::Word || token.kind == TokenKind::Quoted) && nextSignificant(int(i)) >= 0
                       && m_tokens[size_t(nextSignificant(int(i)))].text == QLatin1String(".")) {
                // Only a name followed by a dot is a qualifier. Blanks and comments may stand
                // between them, and they are copied in their turn.
                result.sql += qualifier(token);
            } else {
                result.sql += token.text;
            }
        }
        for (const QString &name : m_tableOrder)
            result.tables << name;
        return result;
    }

private:
    struct TableReference
    {
        QString name;
        int last; // index of its last token
    };

    // The index of the next token that is neither blank nor comment, or -1 at the end of the
    // statement.
    int nextSignificant(int i) const
    {
        for (int j = i + 1; j < int(m_tokens.size()); ++j)
            if (m_tokens[size_t(j)].kind != TokenKind::Space)
                return j;
        return -1;
    }

    // Finds the table references after FROM, JOIN and the commas of a FROM list.
    void findTables()
    {
        // A comma introduces a table only while fromList holds and the parentheses are as deep as
        // at the FROM. This keeps the commas of function arguments out.
        bool fromList = false;
        int depth = 0;
        int fromDepth = 0;
        for (int i = 0; i < int(m_tokens.size()); ++i) {
            const Token &token = m_tokens[size_t(i)];
            if (token.text == QLatin1String("(")) {
                ++depth;
            } else if (token.text == QLatin1String(")")) {
                --depth;
                // The parenthesis that held the FROM has closed: in "(SELECT a FROM Tva), b" the
                // depth falls from 1 to 0, so b is not taken for a table.
                if (depth < fromDepth)
                    fromList = false;
            }
            const bool from = isKeyword(token, "FROM");
            const bool join = isKeyword(token, "JOIN");
            const bool comma = fromList && depth == fromDepth && token.text == QLatin1String(",");
            if (!from && !join && !comma) {
                // In "FROM Tva ORDER BY a, b" the list ends at ORDER, and the comma after a
                // separates columns.
                if (isClauseWord(token) && !join)
                    fromList = false;
                continue;
            }
            if (from) {
                fromList = true;
                fromDepth = depth;
            }
            const int start = nextSignificant(i);
            if (start < 0)
                break;
            // For "FROM (SELECT ..." this answers -1 and i stays put, so the walk enters the
            // parenthesis and meets the inner FROM itself.
            const int last = readTable(start);
            if (last >= 0) {
                i = readAlias(last, m_tableAt[start].name);
                if (join)
                    fromList = false;
            }
        }
    }

    // The reference starting at start; answers its last token, -1 when it is none.
    int readTable(int start)
    {
        const Token &token = m_tokens[size_t(start)];
        // A string literal counts as a name here because the dialect allows 'Tva.db' after FROM.
        if (token.kind != TokenKind::Word && token.kind != TokenKind::Quoted && token.kind != TokenKind::String)
            return -1;
        QString name = unquoted(token);
        int last = start;
        if (token.kind == TokenKind::Word) {
            // Tva.db: the extension read as a qualifier by SQLite's grammar.
            const int dot = last + 1;
            // The dot and "db" must follow with no blank between. "db" is compared as a whole
            // word, so Tva.dbo is not read as an extension.
            if (dot + 1 < int(m_tokens.size()) && m_tokens[size_t(dot)].text == QLatin1String(".")
                && isKeyword(m_tokens[size_t(dot + 1)], "db")) {
                name += QLatin1String(".db");
                last = dot + 1;
            }
        }
        if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')))
            throw EDatabaseError(QStringLiteral("Nom de table invalide : « %1 ». Seul le nom du fichier est permis.").arg(name));
        name = withoutExtension(name.trimmed());
        m_tableAt[start] = {name, last};
        const QString key = name.toCaseFolded();
        // Tva and TVA are one table: the statement's list keeps the first spelling, while each
        // reference keeps its own in the SQL.
        if (!m_tableKeys.contains(key)) {
            m_tableKeys.insert(key);
            m_tableOrder << name;
        }
        return last;
    }

    // Reads "[AS] alias" after a table reference; answers the last token read.
    int readAlias(int last, const QString &table)
    {
        int i = nextSignificant(last);
        if (i < 0)
            return last;
        if (isKeyword(m_tokens[size_t(i)], "AS")) {
            const int next = nextSignificant(i);
            if (next < 0)
                return i;
            i = next;
        }
        const Token &token = m_tokens[size_t(i)];
        // Nothing here can be an alias, so the answer is the table's own last token and the caller
        // looks at this one again, perhaps as a comma or a JOIN.
        if ((token.kind != TokenKind::Word && token.kind != TokenKind::Quoted) || isClauseWord(token))
            return last;
        const QString alias = unquoted(token).toCaseFolded();
        m_aliases.insert(alias);
        m_aliasOf[table.toCaseFolded()].append(unquoted(token));
        return i;
    }

    // A column qualifier: the alias when it names an aliased table, the table itself otherwise.
    QString qualifier(const Token &token) const
    {
        const QString name = unquoted(token);
        const QString key = withoutExtension(name).toCaseFolded();
        // Aliases come first, so a name that is both an alias and a table keeps meaning the alias.
        if (m_aliases.contains(name.toCaseFolded()))
            return token.text;
        const auto aliases = m_aliasOf.find(key);
        // With two aliases, as when a table is joined to itself, the table name does not tell
        // which one is meant, so none is chosen.
        if (aliases != m_aliasOf.end() && aliases->size() == 1)
            return quotedSqlIdentifier(aliases->front());
        if (m_tableKeys.contains(key))
            return quotedSqlIdentifier(withoutExtension(name));
        // Neither an alias nor a table found in the statement, for example the name of a subquery:
        // left as written.
        return token.text;
    }

    // Numbers start at 1 and follow first appearance: ":Code, :Day, :code" gives ?1, ?2, ?1 and
    // the list Code, Day. Values must be bound in that list's order.
    static int parameterNumber(const QString &name, QStringList &parameters)
    {
        for (int i = 0; i < parameters.size(); ++i)
            if (parameters.at(i).compare(name, Qt::CaseInsensitive) == 0)
                return i + 1;
        parameters << name;
        return int(parameters.size());
    }

    std::vector<Token> m_tokens;
    // Keyed by the index of the reference's first token, which is where run looks it up.
    QHash<int, TableReference> m_tableAt;
    QSet<QString> m_tableKeys;
    QStringList m_tableOrder;
    QSet<QString> m_aliases;
    // From a table's case-folded name to its aliases, unquoted but in their written case.
    QHash<QString, QStringList> m_aliasOf;
};

} // namespace

LocalSqlStatement translateLocalSql(const QString &text)
{
    return Translator(text).run();
}
