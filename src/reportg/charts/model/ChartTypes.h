#pragma once
// The chart platform's enumerations, in the order of their identifiers: a
// stream names a value by its identifier and an editor lists the values in
// this order, so the ordinal is the index (ChartIdentNames.h).
#include "platform/rtl/Color.h"

#include <cstdint>

enum TLegendAlignment { laLeft, laRight, laTop, laBottom };
// What the legend lists: automatic, the series' titles, the first series'
// values, each series' last value.
enum TLegendStyle { lsAuto, lsSeries, lsValues, lsLastValues };
enum TLegendTextStyle { ltsPlain, ltsLeftValue, ltsRightValue, ltsLeftPercent, ltsRightPercent, ltsXValue };
enum TAxisLabelStyle { talAuto, talNone, talValue, talMark, talText };
enum TTeeBackImageMode { pbmStretch, pbmTile, pbmCenter };
enum TGradientDirection {
    gdTopBottom, gdBottomTop, gdLeftRight, gdRightLeft, gdFromCenter, gdFromTopLeft, gdFromBottomLeft
};
enum TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };
enum THorizAxis { aTopAxis, aBottomAxis, aBothHorizAxis };
enum TVertAxis { aLeftAxis, aRightAxis, aBothVertAxis };
enum TSeriesMarksStyle {
    smsValue, smsPercent, smsLabel, smsLabelPercent, smsLabelValue, smsLegend, smsPercentTotal,
    smsLabelPercentTotal, smsXValue
};
enum TSeriesPointerStyle {
    psRectangle, psCircle, psTriangle, psDownTriangle, psCross, psDiagCross, psStar, psDiamond, psSmallDot
};
enum TBarStyle { bsRectangle, bsPyramid, bsInvPyramid, bsCilinder, bsEllipse, bsArrow, bsRectGradient };
enum TMultiBar { mbNone, mbSide, mbStacked, mbStacked100 };
enum TMultiArea { maNone, maStacked, maStacked100 };
enum TPieOtherStyle { poNone, poBelowPercent, poBelowValue };
enum TChartListOrder { loNone, loAscending, loDescending };
// Which of a chart's axes, in the order the scales are saved.
enum TChartAxisKind : std::uint8_t { akLeft, akRight, akTop, akBottom, akDepth };
// User interaction flags, kept for the editors; nothing acts on them here.
enum TPanningMode { pmNone, pmHorizontal, pmVertical, pmBoth };

// The colour value that stands for "the series' colour" in a point colour
// or a brush colour (536870912, the platform's default colour).
constexpr std::int32_t clTeeColor = clDefault;
