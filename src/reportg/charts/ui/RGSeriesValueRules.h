#pragma once
// The rules the series value editor applies to a field it is given: the
// data type a chart accepts, and where a calculated or total field's
// iterate fields come from.
#include "reportg/model/base/RGDataType.h"
#include "reportg/model/base/TRGInterfaceField.h"

#include <QString>
#include <QStringList>

class TChartSeries;
class TRGCustomField;

// Empty when a field of that type may feed the source; else the message to
// show: labels take alphanumeric fields, axes numeric, currency or date
// fields.
QString rgSeriesValueTypeError(TRGDataType DataType, bool LabelMode);

// The names of the report iterations that contain the series' chart, from
// the outermost to the innermost; none when the chart is not in a report.
QStringList rgChartContainerIterations(const TChartSeries *Series);

// Walks the fields Field refers to, depth first through every referenced
// field but iterate fields. An iterate field without iteration, or iterate
// fields of two iterations (names ignoring case) outside Containers, give
// the error; the first one ends the walk. Outer receives the iteration
// outside the containers (name, description, alias the control's name),
// empty when there is none. Empty answer: valid.
QString rgValidateFieldReferences(TRGCustomField *Field, const QStringList &Containers, TRGInterfaceIteration &Outer);
