#pragma once
// A control that receives window messages. Controls derive from their Qt widget
// and from this class; WndProc dispatches on Message.Msg and passes the
// messages it does not handle to its base class's WndProc.
#include "platform/ui/TMessage.h"

class MessageTarget
{
public:
    virtual ~MessageTarget() = default;
    virtual void WndProc(TMessage &Message) = 0;
};
