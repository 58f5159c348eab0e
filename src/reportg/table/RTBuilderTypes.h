#pragma once
// Value types of the table builder's properties.

// Maps to the report's alphanumeric, numeric and date-time data types.
enum TRTDataType { rtdtAlphanumeric, rtdtNumeric, rtdtDateTime };
// rtfaDefault: right for numeric values, left for the others.
enum TRTFieldAlignment { rtfaDefault, rtfaLeftJustify, rtfaCenter, rtfaRightJustify };
// Horizontal placement of the table inside DesignWidth.
enum TRTAlignment { rtaLeftAlign, rtaCenter, rtaRightAlign };
enum TRTGroupType { rtgtHighGroup, rtgtLowGroup };
enum TRTLowMode { rtlmFixFrame, rtlmFixWhite, rtlmMobile };
