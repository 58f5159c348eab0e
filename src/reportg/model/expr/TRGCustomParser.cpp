#include "TRGCustomParser.h"

#include "IRGParserOwner.h"
#include "platform/component/Component.h"

void TRGCustomParser::PublishProperties(TPropertyPublisher<TRGCustomParser> &p)
{
    p.string("Expression", &TRGCustomParser::Expression, &TRGCustomParser::SetExpression);
}

TRGCustomParser::TRGCustomParser(TComponent *owner, bool linkFields) : m_owner(owner), m_linkFields(linkFields)
{
}

TRGCustomParser::~TRGCustomParser() = default;

IRGParserOwner *TRGCustomParser::ParserOwner() const
{
    // Kept once found: evaluation asks for every occurrence. Not kept while
    // not found, as the owner may still be under construction.
    if (!m_parserOwner)
        m_parserOwner = dynamic_cast<IRGParserOwner *>(m_owner);
    return m_parserOwner;
}

bool TRGCustomParser::IsOwnerLoading() const
{
    const IRGParserOwner *owner = ParserOwner();
    return owner && owner->IsLoading();
}
