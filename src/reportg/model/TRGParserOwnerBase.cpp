#include "TRGParserOwnerBase.h"

#include "IRGExpressionField.h"
#include "TRGParser.h"
#include "platform/component/Component.h"

bool TRGParserOwnerBase::IsLoading() const
{
    return parserOwnerComponent()->ComponentState().testFlag(csLoading);
}

bool TRGParserOwnerBase::IsFormDestroying() const
{
    for (const TComponent *c = parserOwnerComponent(); c; c = c->Owner())
        if (c->ComponentState().testFlag(csDestroying))
            return true;
    return false;
}

IRGExpressionField *TRGParserOwnerBase::FindField(const QString &, bool)
{
    return nullptr;
}

void TRGParserOwnerBase::forgetRemovedField(TRGParser *parser, TComponent *component)
{
    // A field announces its removal while whole (its own destructor leaves
    // its owner first); a part-destroyed component is no field any more.
    if (auto *field = dynamic_cast<IRGExpressionField *>(component))
        parser->ForgetField(field);
}
