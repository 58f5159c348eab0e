/*
 * Gives read-only access to shared lists of enumeration identifiers. The functions return
 * references to lists that live on after the call, so a caller may keep the reference. The index
 * is the ordinal: PanelBevel().at(2) is "bvRaised", the text of bvRaised.
 */
#pragma once
// The identifiers of the chart enumerations (ChartTypes.h), by ordinal, as
// streams write them.
#include <QStringList>

namespace ChartIdentNames {

const QStringList &LegendAlignment();
const QStringList &LegendStyle();
const QStringList &LegendTextStyle();
const QStringList &AxisLabelStyle();
const QStringList &BackImageMode();
const QStringList &GradientDirection();
const QStringList &PanelBevel();
const QStringList &BorderStyle();
const QStringList &Alignment();
const QStringList &HorizAxis();
const QStringList &VertAxis();
const QStringList &MarksStyle();
const QStringList &PointerStyle();
const QStringList &BarStyle();
const QStringList &MultiBar();
const QStringList &MultiArea();
const QStringList &PieOtherStyle();
const QStringList &ListOrder();
const QStringList &BrushStyle();
const QStringList &DragMode();

} // namespace ChartIdentNames
