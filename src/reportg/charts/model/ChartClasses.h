#pragma once
// Registers the chart platform's chart, series and function classes with the
// class registry, so that streams holding them load. Harmless when called
// again.
void RegisterChartClasses();
