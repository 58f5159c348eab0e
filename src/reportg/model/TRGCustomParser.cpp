#include "reportg/model/TRGCustomParser.h"

#include "platform/component/Component.h"
#include "reportg/model/IRGParserOwner.h"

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
    return dynamic_cast<IRGParserOwner *>(m_owner);
}

bool TRGCustomParser::IsOwnerLoading() const
{
    const IRGParserOwner *owner = ParserOwner();
    return owner && owner->IsLoading();
}
