#pragma once
// The text of an axis increment as the axis property page shows it: a
// number in the axis's format, or for a date-time axis the name of a
// standard step or a length in days and time.
#include "reportg/charts/model/ChartDateTimeSteps.h"

#include <QString>

// The French name of a standard step ("Une seconde" to "Un an"); empty
// for dtNone.
QString GetIncrementText(TDateTimeStep step);
// Not isDateTime: value in format (FormatFloat). isDateTime: the step's
// name when exactStep and value is a standard step; else value <= 0 reads
// as one second, up to a day as a time, beyond as whole days and the time
// of the rest.
void FormatAxisIncrement(bool isDateTime, bool exactStep, QString &text, const QString &format, double value);
