#pragma once
// Value types of the table builder's properties.
#include <QString>

#include <functional>

class TObject;

// Maps to the report's alphanumeric, numeric and date-time data types.
enum TRTDataType { rtdtAlphanumeric, rtdtNumeric, rtdtDateTime };
// rtfaDefault: right for numeric values, left for the others.
enum TRTFieldAlignment { rtfaDefault, rtfaLeftJustify, rtfaCenter, rtfaRightJustify };
// Horizontal placement of the table inside DesignWidth.
enum TRTAlignment { rtaLeftAlign, rtaCenter, rtaRightAlign };
enum TRTGroupType { rtgtHighGroup, rtgtLowGroup };
enum TRTLowMode { rtlmFixFrame, rtlmFixWhite, rtlmMobile };

// Progress of a build, one call per step; clearing bContinue aborts silently.
using TRTStepExecuteEvent =
    std::function<void(TObject *Sender, const QString &Msg, int CurrentStep, int TotalStep, bool &bContinue)>;
