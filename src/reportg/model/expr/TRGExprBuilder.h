#pragma once
// Builds the typed tree of an expression by precedence climbing over the
// lexer's tokens. Errors come in the order a bottom-up parser meets them:
// left to right, a call's arguments before its name.
#include "TRGExprLexer.h"
#include "TRGExprNode.h"

#include <memory>

class IRGParserOwner;
class TRGCustomParser;

class TRGExprBuilder
{
public:
    // owner answers the field look-ups (none: every name is unknown); parser
    // is the one being set, for the rule on compteurpage.
    TRGExprBuilder(IRGParserOwner *owner, const TRGCustomParser *parser);

    // text is parsed as it stands, its final ";" included. Returns nullptr
    // for a text that is only ";". Raises ERGTypeError "Erreur de syntaxe"
    // on a syntax error, ERGSyntaxError on a character that begins no token
    // or nesting past RGMaxExprDepth, ERGUnknownFieldError and
    // ERGFunctionError on unknown names.
    std::unique_ptr<TRGExprNode> Build(const QString &text);
    // Where the last token read starts (line and column from 1): after a
    // failed Build, where the parse stopped.
    int CurrentLine() const { return m_current.Line + 1; }
    int CurrentColumn() const { return m_current.Offset + 1; }

private:
    struct Built
    {
        std::unique_ptr<TRGExprNode> node;
        int depth = 0;
    };

    void shift();
    void expect(TRGExprToken token);
    [[noreturn]] void syntaxError() const;
    void enter();
    void leave() { --m_nesting; }

    Built expression(int minLevel);
    Built unary();
    Built primary();
    Built call(const TRGExprLexeme &name);
    Built identifier(const TRGExprLexeme &name);
    Built constant(const TRGExprLexeme &lexeme);
    Built binary(TRGExprOperator op, Built left, Built right);

    IRGParserOwner *m_owner;
    const TRGCustomParser *m_parser;
    std::unique_ptr<TRGExprLexer> m_lexer;
    TRGExprLexeme m_current;
    int m_nesting = 0;
};
