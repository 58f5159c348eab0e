#pragma once
// The enumerations of the report series, streamed by their identifiers
// (RGSeriesIdents).
#include <QStringList>

// Where a value source takes its values: nowhere; one application field of
// an iteration (one value per occurrence); a list of fields (one value per
// field); the formula of a calculated or total field of the report form.
enum TRGValueType { rgvtNone, rgvtIteratField, rgvtListField, rgvtCalTotField };

// Where a series' points come from: none, sample values, a function of
// other series, the report's value sources.
enum TTeeDataSourceStyle { dsStyle_NoData, dsStyle_Random, dsStyle_Function, dsStyle_RGSource };

const QStringList &rgValueTypeIdents();
const QStringList &rgDataSourceStyleIdents();
