#pragma once
// Registers the chart platform's classes, the chart, the seven report
// series and the value source with the class registry. Harmless when
// called again.
void RegisterReportSeriesClasses();
