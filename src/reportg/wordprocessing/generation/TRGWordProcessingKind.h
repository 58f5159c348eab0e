#pragma once
// The word-processing control's kind: its document is generated on first
// meeting from the report's fields, iterations and conditions by name, then
// printed one page per report page; an export run gets its RTF.
#include "reportg/model/core/IRGControlDraw.h"
#include "reportg/model/core/IRGControlLayout.h"

class TRGWordProcessingKind final : public IRGControlLayout, public IRGControlDraw
{
public:
    TRGWalk LayOut(IRGLayoutWalk &walk) override;
    // The document's current page at the canvas's origin, in its own size.
    void Draw(TControl &control, TRGCanvas &canvas, const QRect &area, int shownHeight, double scale) override;
};
