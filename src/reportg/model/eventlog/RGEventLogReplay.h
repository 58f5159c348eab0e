#pragma once
// The replay readers: each answers one question from the next line of a
// recorded event log. A line that belongs to another question is pushed
// back for the next reader (or dropped, for the array and iteration
// readers, which look for their own line). The end of the log answers
// false and leaves values as they were.
#include "reportg/model/base/RGDataType.h"
#include "reportg/model/base/TRGData.h"
#include "reportg/model/base/TRGIGAParams.h"

#include <QString>

class TRGEventLogReader;
class TRGGraphicStyle;

// True for "A|A"; other lines are dropped until "A|A" or "A|F".
bool rgReplayArray(TRGEventLogReader &Log);
// Lines are dropped until "0" or "1", "|", "0", "1" or "2"; true for "1",
// the currency being the second field.
bool rgReplayIteration(TRGEventLogReader &Log, TRGIGAIterationParams &Params);
// A detail line is any line whose rest after its first "|" is none of "0",
// "1", "2" and that is no array line: true when its first field is "1",
// with the rest as wording. Other lines are pushed back.
bool rgReplayDetail(TRGEventLogReader &Log, QString &Wording);
// A field line, told as a detail line is: the value read by DataType, then
// the display format, the currency generation and the decimals when
// present, and EditAllowed when the rest is exactly "EA". Other lines are
// pushed back with Data as it was. True when a field line was read. Raise
// EInOutError naming the file and the line for a number that does not
// parse.
bool rgReplayField(TRGEventLogReader &Log, TRGDataType DataType, TRGData &Data, QString &DisplayFormat,
                   TRGIGAFieldParams &Params);
// "D|T|style|label" or "D|F|..."; Accept for "T". Other lines are pushed
// back and the answer is false.
bool rgReplayDisplayFormatStyle(TRGEventLogReader &Log, QString &Style, QString &Libelle);
// "GS|T|id|label|numbers": Style (cleared first, without identifier) takes
// them; true for "T" with an identifier. A number that does not parse
// clears the style and gives false. Other lines are pushed back.
bool rgReplayGraphicStyle(TRGEventLogReader &Log, TRGGraphicStyle *Style);
