#pragma once
// Registers the report model's classes with the class registry, so that
// report streams and create-by-name find them. Harmless when called again.
void RegisterReportModelClasses();
