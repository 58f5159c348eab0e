/*
 * Holds the identifier text of the chart enumerations, one list per enumeration, built on first
 * use and then shared by callers. A list is indexed by the enumeration's ordinal, so the text and
 * the enum must keep the same order: maStacked has ordinal 1 and its text is at index 1 of
 * MultiArea(). PublishProperties of the axis and of the area series pass these lists to the
 * publisher with the getter and setter of the property.
 */
#include "ChartIdentNames.h"

namespace ChartIdentNames {

// Defines a function returning a list that is built once. The list is a local static, so it exists
// from the first call, whatever the order in which other files initialise their statics, and the
// returned reference stays valid afterwards.
#define CHART_IDENTS(Function, ...)                                                          \
    const QStringList &Function()                                                            \
    {                                                                                        \
        static const QStringList names = {__VA_ARGS__};                                      \
        return names;                                                                        \
    }

// Position is the only link to the enum: inserting or swapping a name here without the same change
// in the enum makes later ordinals give the wrong text.
CHART_IDENTS(LegendAlignment, "laLeft", "laRight", "laTop", "laBottom")
CHART_IDENTS(LegendStyle, "lsAuto", "lsSeries", "lsValues", "lsLastValues")
CHART_IDENTS(LegendTextStyle, "ltsPlain", "ltsLeftValue", "ltsRightValue", "ltsLeftPercent", "ltsRightPercent",
             "ltsXValue")
CHART_IDENTS(AxisLabelStyle, "talAuto", "talNone", "talValue", "talMark", "talText")
CHART_IDENTS(BackImageMode, "pbmStretch", "pbmTile", "pbmCenter")
CHART_IDENTS(GradientDirection, "gdTopBottom", "gdBottomTop", "gdLeftRight", "gdRightLeft", "gdFromCenter",
             "gdFromTopLeft", "gdFromBottomLeft")
CHART_IDENTS(PanelBevel, "bvNone", "bvLowered", "bvRaised", "bvSpace")
CHART_IDENTS(BorderStyle, "bsNone", "bsSingle")
CHART_IDENTS(Alignment, "taLeftJustify", "taRightJustify", "taCenter")
CHART_IDENTS(HorizAxis, "aTopAxis", "aBottomAxis", "aBothHorizAxis")
CHART_IDENTS(VertAxis, "aLeftAxis", "aRightAxis", "aBothVertAxis")
CHART_IDENTS(MarksStyle, "smsValue", "smsPercent", "smsLabel", "smsLabelPercent", "smsLabelValue", "smsLegend",
             "smsPercentTotal", "smsLabelPercentTotal", "smsXValue")
CHART_IDENTS(PointerStyle, "psRectangle", "psCircle", "psTriangle", "psDownTriangle", "psCross", "psDiagCross",
             "psStar", "psDiamond", "psSmallDot")
CHART_IDENTS(BarStyle, "bsRectangle", "bsPyramid", "bsInvPyramid", "bsCilinder", "bsEllipse", "bsArrow",
             "bsRectGradient")
CHART_IDENTS(MultiBar, "mbNone", "mbSide", "mbStacked", "mbStacked100")
CHART_IDENTS(MultiArea, "maNone", "maStacked", "maStacked100")
CHART_IDENTS(PieOtherStyle, "poNone", "poBelowPercent", "poBelowValue")
CHART_IDENTS(ListOrder, "loNone", "loAscending", "loDescending")
CHART_IDENTS(BrushStyle, "bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal", "bsBDiagonal",
             "bsCross", "bsDiagCross")
CHART_IDENTS(DragMode, "dmManual", "dmAutomatic")

#undef CHART_IDENTS

} // namespace ChartIdentNames
