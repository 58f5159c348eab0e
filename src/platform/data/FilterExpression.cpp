/*
 * Turns a filter text into a tree of nodes and tests records against it. The constructor runs the
 * parser, a recursive descent over one position: parseOr calls parseAnd, which calls parseNot,
 * which calls parseComparison or returns to parseOr for a parenthesis. The tree is then fixed, and
 * evaluate walks it from m_root, reading field values from the dataset by name and handing
 * comparisons to compareNode. A text that cannot be read raises during construction; field names
 * are looked up only in evaluate.
 */
#include "FilterExpression.h"

#include "DataMessages.h"
#include "DatabaseError.h"
#include "TDataSet.h"
#include "TField.h"

// Which members count depends on kind: And and Or use both sides, Not uses left alone, the null
// tests use fieldName, and Compare uses fieldName, op and literal.
struct FilterExpression::Node
{
    enum Kind { And, Or, Not, Compare, IsNull, IsNotNull } kind = Compare;
    QString op;
    QString fieldName;
    Variant literal;
    std::unique_ptr<Node> left;
    std::unique_ptr<Node> right;
};

struct FilterExpression::Parser
{
    QString text;
    int pos = 0;

    [[noreturn]] void fail() const { DatabaseError(DataMessages::FilterError.arg(text)); }

    void skipSpaces()
    {
        while (pos < text.size() && text.at(pos).isSpace())
            ++pos;
    }

    // Matches a whole word in any case and moves pos past it; on failure only spaces are skipped.
    // The check of the next character keeps OR from matching the start of ORDER.
    bool keyword(const char *word)
    {
        skipSpaces();
        const QString w = QString::fromLatin1(word);
        if (text.mid(pos, w.size()).compare(w, Qt::CaseInsensitive) != 0)
            return false;
        const int end = pos + w.size();
        if (end < text.size() && (text.at(end).isLetterOrNumber() || text.at(end) == QLatin1Char('_')))
            return false;
        pos = end;
        return true;
    }

    bool symbol(const QString &s)
    {
        skipSpaces();
        if (text.mid(pos, s.size()) != s)
            return false;
        pos += s.size();
        return true;
    }

    std::unique_ptr<Node> parseOr()
    {
        auto left = parseAnd();
        // AND binds tighter since each side comes from parseAnd: A=1 OR B=2 AND C=3 becomes
        // Or(A=1, And(B=2, C=3)).
        while (keyword("OR")) {
            auto node = std::make_unique<Node>();
            node->kind = Node::Or;
            node->left = std::move(left);
            node->right = parseAnd();
            left = std::move(node);
        }
        return left;
    }

    std::unique_ptr<Node> parseAnd()
    {
        auto left = parseNot();
        while (keyword("AND")) {
            auto node = std::make_unique<Node>();
            node->kind = Node::And;
            node->left = std::move(left);
            node->right = parseNot();
            left = std::move(node);
        }
        return left;
    }

    std::unique_ptr<Node> parseNot()
    {
        if (keyword("NOT")) {
            auto node = std::make_unique<Node>();
            node->kind = Node::Not;
            // Recursing here, not into parseOr, makes NOT cover one term: NOT A=1 AND B=2 reads as
            // (NOT A=1) AND B=2.
            node->left = parseNot();
            return node;
        }
        if (symbol(QStringLiteral("("))) {
            auto inner = parseOr();
            if (!symbol(QStringLiteral(")")))
                fail();
            return inner;
        }
        return parseComparison();
    }

    QString parseName()
    {
        skipSpaces();
        // Brackets allow names with spaces or such as NOT, which the plain form could not read.
        if (symbol(QStringLiteral("["))) {
            const int end = text.indexOf(QLatin1Char(']'), pos);
            if (end < 0)
                fail();
            const QString name = text.mid(pos, end - pos);
            pos = end + 1;
            return name;
        }
        const int start = pos;
        while (pos < text.size() && (text.at(pos).isLetterOrNumber() || text.at(pos) == QLatin1Char('_')))
            ++pos;
        if (pos == start)
            fail();
        return text.mid(start, pos - start);
    }

    Variant parseLiteral()
    {
        skipSpaces();
        if (symbol(QStringLiteral("'"))) {
            QString value;
            for (;;) {
                if (pos >= text.size())
                    fail();
                if (text.at(pos) == QLatin1Char('\'')) {
                    // A doubled quote stands for one: 'l''eau' gives l'eau.
                    if (pos + 1 < text.size() && text.at(pos + 1) == QLatin1Char('\'')) {
                        value += QLatin1Char('\'');
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    return Variant(value);
                }
                value += text.at(pos++);
            }
        }
        if (keyword("NULL"))
            return Variant::Null();
        const int start = pos;
        while (pos < text.size() && (text.at(pos).isDigit() || text.at(pos) == QLatin1Char('.')
                                     || (pos == start && (text.at(pos) == QLatin1Char('-') || text.at(pos) == QLatin1Char('+')))))
            ++pos;
        bool ok = false;
        const double number = text.mid(start, pos - start).toDouble(&ok);
        if (!ok)
            fail();
        return Variant(number);
    }

    std::unique_ptr<Node> parseComparison()
    {
        auto node = std::make_unique<Node>();
        node->fieldName = parseName();
        if (keyword("IS")) {
            node->kind = keyword("NOT") ? Node::IsNotNull : Node::IsNull;
            if (!keyword("NULL"))
                fail();
            return node;
        }
        // Two-character operators come first: if < were tried before <=, A<=5 would leave =5 for
        // parseLiteral, which fails.
        static const char *const ops[] = {"<>", "<=", ">=", "=", "<", ">"};
        for (const char *op : ops) {
            if (symbol(QString::fromLatin1(op))) {
                node->op = QString::fromLatin1(op);
                node->literal = parseLiteral();
                return node;
            }
        }
        fail();
    }
};

FilterExpression::FilterExpression(const QString &text)
{
    Parser parser{text, 0};
    m_root = parser.parseOr();
    parser.skipSpaces();
    // Text left over is an error: A=1 B=2 stops at B.
    if (parser.pos != text.size())
        parser.fail();
}

// Defined here, where Node is complete, as unique_ptr needs to delete it.
FilterExpression::~FilterExpression() = default;

namespace {

bool compareNode(const Variant &value, const QString &op, const Variant &literal, TFilterOptions options)
{
    const bool valueNull = value.isNull() || value.isEmpty();
    if (literal.isNull())
        return op == QLatin1String("=") ? valueNull : (op == QLatin1String("<>") ? !valueNull : false);
    // A null value differs from a real literal and is neither equal to, below nor above it.
    if (valueNull)
        return op == QLatin1String("<>");
    int c = 0;
    if (literal.type() == VarType::String) {
        QString key = literal.toString();
        const QString have = value.toString();
        const Qt::CaseSensitivity cs = options.testFlag(foCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        // With = 'Par*' the key becomes Par and Paris matches; with other operators the star is an
        // ordinary character.
        if (op == QLatin1String("=") && !options.testFlag(foNoPartialCompare) && key.endsWith(QLatin1Char('*'))) {
            key.chop(1);
            return have.startsWith(key, cs);
        }
        c = have.compare(key, cs);
    } else {
        c = Variant::compare(value, literal);
    }
    if (op == QLatin1String("="))
        return c == 0;
    if (op == QLatin1String("<>"))
        return c != 0;
    if (op == QLatin1String("<"))
        return c < 0;
    if (op == QLatin1String(">"))
        return c > 0;
    if (op == QLatin1String("<="))
        return c <= 0;
    // Only >= is left, since op comes from the list in parseComparison.
    return c >= 0;
}

} // namespace


bool FilterExpression::evaluate(const TDataSet &dataSet, TFilterOptions options) const
{
    struct Walker
    {
        const TDataSet &dataSet;
        TFilterOptions options;
        bool run(const Node &node) const
        {
            switch (node.kind) {
            // && and || stop early, so fields on the skipped side are not looked up.
            case Node::And: return run(*node.left) && run(*node.right);
            case Node::Or: return run(*node.left) || run(*node.right);
            case Node::Not: return !run(*node.left);
            case Node::IsNull: return dataSet.FieldByName(node.fieldName)->IsNull();
            case Node::IsNotNull: return !dataSet.FieldByName(node.fieldName)->IsNull();
            case Node::Compare:
                return compareNode(dataSet.FieldByName(node.fieldName)->Value(), node.op, node.literal, options);
            }
            return false;
        }
    };
    return Walker{dataSet, options}.run(*m_root);
}
