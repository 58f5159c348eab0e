/*
 * Converts an expression tree to bytes and back with two recursions that mirror each other, so a
 * change to writeNode needs its match in TreeReader::node. A node starts with a kind byte and a
 * type byte, followed by what its kind needs; a 0 in place of the kind stands for an absent child.
 * Field links, places in the text, currency dimensions and computed values are not written. A tree
 * read back therefore has to be linked by its parser before its identifiers refer to fields.
 */
#include "TRGExprTreeStream.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Extended.h"
#include "platform/rtl/Exceptions.h"
#include "RGExprFunctions.h"

#include <QtEndian>

#include <cstring>

namespace {

void writeInt32(QByteArray &out, qint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// The length counts encoded bytes and no terminator follows: "AB" is written as 2, 0, 0, 0, 65,
// 66.
void writeText(QByteArray &out, const QString &text)
{
    const QByteArray bytes = CodePage::cp1252().encode(text);
    writeInt32(out, qint32(bytes.size()));
    out.append(bytes);
}

void writeNode(QByteArray &out, const TRGExprNode *node)
{
    if (!node) {
        out.append('\0');
        return;
    }
    out.append(char(node->Kind));
    out.append(char(node->ResultType));
    switch (node->Kind) {
    // Both children are written in every case, so a negation is its code as 13, 0, then a 0 for
    // the absent left operand, then the right operand.
    case rgnkOperator: {
        char code[2];
        qToLittleEndian(quint16(node->Operator), code);
        out.append(code, 2);
        writeNode(out, node->Left.get());
        writeNode(out, node->Right.get());
        break;
    }
    case rgnkFunction:
        // The index has a single byte, so function indexes must stay below 256.
        out.append(char(node->FunctionIndex));
        writeNode(out, node->Left.get());
        break;
    // A constant of any other type is written as kind and type alone, and the reader expects no
    // value for it either.
    case rgnkConstant:
        if (node->ResultType == rgdtAlphanumeric) {
            writeText(out, node->Text);
        } else if (node->ResultType == rgdtNumeric) {
            const ExtendedBytes bytes = ExtendedToBytes(node->Number);
            out.append(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
        } else if (node->ResultType == rgdtDateTime) {
            char bytes[8];
            qToLittleEndian(double(node->Number), bytes);
            out.append(bytes, 8);
        }
        break;
    case rgnkIdentifier: writeText(out, node->Name); break;
    }
}

class TreeReader
{
public:
    explicit TreeReader(const QByteArray &bytes) : m_bytes(bytes) {}

    // The root is level 1. The depth is tested before anything is read, so the 0 of an absent
    // child counts as a level too.
    std::unique_ptr<TRGExprNode> node(int depth)
    {
        if (depth > RGMaxExprDepth)
            fail(QStringLiteral("imbrication de plus de %1 niveaux").arg(RGMaxExprDepth));
        const quint8 kind = byte();
        if (kind == 0)
            return nullptr;
        if (kind > rgnkIdentifier)
            fail(QStringLiteral("genre de nœud %1 inconnu").arg(kind));
        auto out = std::make_unique<TRGExprNode>();
        out->Kind = TRGExprNodeKind(kind);
        const quint8 type = byte();
        // This takes rgdtListBox as the highest type value; a type numbered after it would be
        // refused.
        if (type > rgdtListBox)
            fail(QStringLiteral("type %1 inconnu").arg(type));
        out->ResultType = TRGDataType(type);
        switch (out->Kind) {
        case rgnkOperator: {
            const quint16 code = qFromLittleEndian<quint16>(take(2));
            if (!rgIsExprOperator(code))
                fail(QStringLiteral("opérateur %1 inconnu").arg(code));
            out->Operator = TRGExprOperator(code);
            out->Left = node(depth + 1);
            out->Right = node(depth + 1);
            // A unary operator has its operand on the right and must have none on the left. A
            // binary one needs both, and only the separator may go without its left one.
            const bool unary = code == rgopNegate || code == rgopNot;
            // The evaluator relies on each operator having its operands.
            if (!out->Right || (unary ? bool(out->Left) : (!out->Left && code != rgopSeparator)))
                fail(QStringLiteral("opérandes manquants"));
            break;
        }
        case rgnkFunction: {
            const quint8 index = byte();
            if (index >= rgfnCount)
                fail(QStringLiteral("fonction %1 inconnue").arg(index));
            out->FunctionIndex = index;
            out->Left = node(depth + 1);
            break;
        }
        case rgnkConstant:
            if (type == rgdtAlphanumeric) {
                out->Text = text();
            } else if (type == rgdtNumeric) {
                // Ten bytes are the extended format; the count has to match what ExtendedToBytes
                // gave the writer.
                out->Number = ExtendedFromBytes(reinterpret_cast<const std::uint8_t *>(take(10)));
            } else if (type == rgdtDateTime) {
                out->Number = qFromLittleEndian<double>(take(8));
            }
            break;
        case rgnkIdentifier: out->Name = text(); break;
        }
        return out;
    }

private:
    [[noreturn]] void fail(const QString &why) const
    {
        throw EReadError(QStringLiteral("Propriété ExprTree incorrecte : %1").arg(why));
    }

    // Comparing with the bytes left, instead of adding count to the position, cannot overflow. The
    // pointer leads into the caller's array, so nothing is copied here.
    const char *take(qsizetype count)
    {
        if (count > m_bytes.size() - m_pos)
            fail(QStringLiteral("fin des données inattendue"));
        const char *at = m_bytes.constData() + m_pos;
        m_pos += count;
        return at;
    }

    quint8 byte() { return quint8(*take(1)); }

    QString text()
    {
        const qint32 length = qFromLittleEndian<qint32>(take(4));
        // The sign is tested here because take would let a negative length through and move the
        // position backwards.
        if (length < 0 || length > m_bytes.size() - m_pos)
            fail(QStringLiteral("longueur %1 hors des données").arg(length));
        return CodePage::cp1252().decode(take(length), length);
    }

    const QByteArray &m_bytes;
    qsizetype m_pos = 0;
};

} // namespace

// Codes 16 to 29 follow each other without a gap, while 15 is no operator.
bool rgIsExprOperator(int code)
{
    return code == rgopSeparator || code == rgopNegate || code == rgopNot || (code >= rgopPower && code <= rgopOr);
}

QByteArray rgWriteExprTree(const TRGExprNode *tree)
{
    QByteArray out;
    writeNode(out, tree);
    return out;
}

std::unique_ptr<TRGExprNode> rgReadExprTree(const QByteArray &bytes)
{
    TreeReader reader(bytes);
    return reader.node(1);
}
