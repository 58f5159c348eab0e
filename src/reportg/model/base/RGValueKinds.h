#pragma once
// The small enumerations that travel with report values and descriptions.
// Values count from 0 in this order; they are stored as one byte.
#include <cstdint>

// Currency of a report or of an occurrence. rgrcNone in an occurrence's
// parameters leaves the iteration's currency unchanged.
enum TRGReportCurrency : std::uint8_t { rgrcNational, rgrcEuro, rgrcNone };

// Currency a field is generated in, relative to the report's.
enum TRGFieldCurrency : std::uint8_t { rgfcReportCurrency, rgfcAntiReportCurrency, rgfcNational, rgfcEuro };

enum TRGSortFieldKind : std::uint8_t { rgsfkAscending, rgsfkDescending };

// Where the design interface takes its descriptions from.
enum TRGInterfaceKind : std::uint8_t { rgikFile, rgikEvent };

// Why a report form was not generated.
enum TRGIGAWhyFormNotGenerated : std::uint8_t { rgCFNGNoOccurrence, rgCFNGCondition };

// The kind of a report field, as every field carries it (one byte, from 1).
// rgfkSortField only occurs in descriptions exchanged with the design
// interface.
using TRGFieldKind = std::uint8_t;
constexpr TRGFieldKind rgfkText = 1;
constexpr TRGFieldKind rgfkCalculated = 2;
constexpr TRGFieldKind rgfkTotal = 3;
constexpr TRGFieldKind rgfkUnique = 4;
constexpr TRGFieldKind rgfkIterate = 5;
constexpr TRGFieldKind rgfkDetail = 6;
constexpr TRGFieldKind rgfkArray = 7;
constexpr TRGFieldKind rgfkSortField = 8;

// How report numbers are rounded: halves away from zero, towards plus
// infinity, towards minus infinity.
enum TRGRoundKind : std::uint8_t { rgrkRoundOff, rgrkRoundUp, rgrkRoundDown };
