#pragma once
// The run that loaded a report, as the report model sees it. The engine's
// run component (TRGRun) implements it; the model never includes the engine.
#include <QString>

class TRGGraphicStyleList;

class IRGRun
{
public:
    virtual ~IRGRun() = default;

    // The graphic styles obtained from the host, which shapes hand to the
    // generation interface.
    virtual TRGGraphicStyleList *GraphicStyles() = 0;
    // Where the last XML export of the run ended, as a context path: an
    // export appending to its file goes on there.
    virtual QString LastXMLContext() const = 0;
    virtual void SetLastXMLContext(const QString &context) = 0;
};
