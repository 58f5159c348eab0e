#pragma once
// The icon of a series type: a small flat chart of one series of the class
// with sample values, drawn by the chart renderer. Null for a class that
// is no series.
#include <QPixmap>

class TClass;

// Size in pixels.
constexpr int rgSeriesTypeIconSize = 22;

QPixmap rgSeriesTypeIcon(const TClass *seriesClass);
