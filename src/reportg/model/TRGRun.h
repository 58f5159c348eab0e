#pragma once
// The run that loaded a report, as the report model sees it. The run
// component (engine) implements it.
class TRGGraphicStyleList;

class TRGRun
{
public:
    virtual ~TRGRun() = default;

    // The graphic styles obtained from the host, which shapes hand to the
    // generation interface.
    virtual TRGGraphicStyleList *GraphicStyles() = 0;
};
