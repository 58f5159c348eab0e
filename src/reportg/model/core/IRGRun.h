#pragma once
// The run that loaded a report, as the report model sees it. The engine's
// run component (TRGRun) implements it; the model never includes the engine.
class TRGGraphicStyleList;

class IRGRun
{
public:
    virtual ~IRGRun() = default;

    // The graphic styles obtained from the host, which shapes hand to the
    // generation interface.
    virtual TRGGraphicStyleList *GraphicStyles() = 0;
};
