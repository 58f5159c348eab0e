#pragma once
// The enumerations of a total field. Values count from 0 in this order and
// are stored as one byte; the stream identifiers are listed beside them.
#include "reportg/model/base/RGValueKindIdents.h"
#include "reportg/model/base/RGValueKinds.h"

#include <QStringList>

#include <cstdint>

// What a total computes over the values it accumulates.
enum TRGOperation : std::uint8_t {
    rgoSum,
    rgoMin,
    rgoMax,
    rgoCount,
    rgoAverage,
    rgoStandardDeviation,
    rgoVariance,
    rgoWeightedAverage
};

// When a total starts again.
enum TRGReset : std::uint8_t { rgrNever, rgrField, rgrIteration, rgrNewPage, rgrGroup };

// When a total accumulates: when its source is printed, or at each
// occurrence of an iteration.
enum TRGUpdate : std::uint8_t { rguCustomField, rguIteration };

// Identifiers of each enumeration in the report stream, by ordinal.
const QStringList &rgOperationIdents();
const QStringList &rgResetIdents();
const QStringList &rgUpdateIdents();
