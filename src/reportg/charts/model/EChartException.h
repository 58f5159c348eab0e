#pragma once
// Refusals of the chart model: a value a chart, an axis or a series cannot
// take. The message is French and names what was refused.
#include "platform/rtl/Exception.h"

RTL_DECLARE_EXCEPTION(EChartException, Exception)
