#pragma once
// Splits expression text into the grammar's tokens, one at a time as the
// parser asks, longest match first (a tie goes to the number: "12e" and
// "1.2.3" are identifiers, "1.5e3" is a number).
#include <QString>

// Numbered as the language's diagnostics number them.
enum TRGExprToken {
    rgtkEof = -1,
    rgtkIdentifier = 2,
    rgtkNumber = 4,
    rgtkEmptyString = 5,
    rgtkOpen = 8,
    rgtkClose = 9,
    rgtkPlus = 10,
    rgtkMinus = 11,
    rgtkTimes = 12,
    rgtkSlash = 13,
    rgtkPercent = 14,
    rgtkCaret = 15,
    rgtkLess = 16,
    rgtkGreater = 17,
    rgtkLessOrEqual = 18,
    rgtkGreaterOrEqual = 19,
    rgtkEqual = 20,
    rgtkNotEqual = 21,
    rgtkNot = 22,
    rgtkAnd = 23,
    rgtkOr = 24,
    rgtkComma = 25,
    rgtkSemicolon = 26,
    rgtkString = 28,
    rgtkDateTime = 30
};

struct TRGExprLexeme
{
    TRGExprToken Token = rgtkEof;
    // Identifier: the name (a quoted one without its quotes); number and
    // date-time: the text; string: the decoded text.
    QString Text;
    // Line and offset from 0 of the first character (after the quote of a
    // quoted identifier).
    int Line = 0;
    int Offset = 0;
};

class TRGExprLexer
{
public:
    explicit TRGExprLexer(const QString &text);
    // The next token; rgtkEof at the end. A character that begins no token
    // raises ERGSyntaxError naming it and where it is.
    TRGExprLexeme Next();

private:
    void skipBlanks();
    void advance(qsizetype count);
    qsizetype numberLength() const;
    qsizetype identifierLength() const;
    [[noreturn]] void refuseCharacter() const;

    QString m_text;
    qsizetype m_pos = 0;
    int m_line = 0;
    int m_offset = 0;
};

// A string constant's body with its backslash escapes decoded.
QString rgDecodeExprString(const QString &body);
