#pragma once
// The parser of export file names: an expression that must give a text.
#include "TRGParser.h"

class TRGAlphaNumericParser : public TRGParser
{
    DECLARE_CLASS(TRGAlphaNumericParser, TRGParser)
public:
    explicit TRGAlphaNumericParser(TComponent *owner, bool linkFields = true);

    // As TRGParser; then, unless the owner is loading, a result that is not
    // a text is refused without an exception: the previous text is set again
    // and the user is told "L'expression doit être du type alphanumérique".
    void SetExpression(const QString &value) override;
};
