#pragma once
// Around the drawing of a chart on a page: an axis whose data all lie at
// one value gets fixed limits one below and one above it, and gets its
// own settings back afterwards.
#include <QStringList>

class TCustomChart;

// One line per axis (left, right, top, bottom, depth): "|||||" for an
// axis left alone (invisible, or its data spread), else its former
// Maximum, Minimum, Automatic, AutomaticMaximum and AutomaticMinimum
// joined by "|"; limits are written so that they read back exactly.
QStringList SaveAxisScales(TCustomChart &chart);
// Puts back what SaveAxisScales wrote; a list that has not five lines is
// ignored, a limit that is not a number becomes 0.
void RestoreAxisScales(TCustomChart &chart, const QStringList &scales);
