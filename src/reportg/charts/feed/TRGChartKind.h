#pragma once
// The chart's kind: placed like a graphic control, fed from the report's
// data just before it is drawn, always drawn at its whole height. One that
// does not fit is drawn cut by the area's bottom and drawn again whole at
// the top of the next page.
#include "reportg/model/core/IRGControlDraw.h"
#include "reportg/model/core/IRGControlLayout.h"

class TRGChartKind final : public IRGControlLayout, public IRGControlDraw
{
public:
    TRGWalk LayOut(IRGLayoutWalk &walk) override;
    // The chart control at area's size, clipped when cut;
    // the axes get their own settings back after it.
    void Draw(TControl &control, TRGCanvas &canvas, const QRect &area, int shownHeight, double scale) override;
};
