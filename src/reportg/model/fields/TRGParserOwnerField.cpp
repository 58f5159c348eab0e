/*
 * Passes load and removal events on to the owned expressions, after the base class has handled
 * them.
 */
#include "TRGParserOwnerField.h"

#include "reportg/model/expr/TRGParser.h"

void TRGParserOwnerField::Loaded()
{
    TRGCustomField::Loaded();
    for (TRGParser *parser : ownedParsers())
        parser->ResolveFields();
}

void TRGParserOwnerField::Notification(TComponent *component, TOperation operation)
{
    TRGCustomField::Notification(component, operation);
    // The field's own removal is skipped; only other components matter.
    if (operation != opRemove || !component || component == this)
        return;
    for (TRGParser *parser : ownedParsers())
        forgetRemovedField(parser, component);
}
