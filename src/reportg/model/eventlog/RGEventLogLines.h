#pragma once
// The lines of the event log, one per answer, fields separated by "|",
// texts escaped (RGEventLogText.h), numbers with "." whatever the settings.
#include "reportg/model/base/TRGData.h"
#include "reportg/model/base/TRGIGAParams.h"

#include <QString>

class TRGGraphicStyle;

// "A|A" when the occurrence exists, "A|F" when not.
QString rgLogArrayLine(bool Result);
// The answer as 1 or 0, "|", the wording.
QString rgLogDetailLine(bool Result, const QString &Wording);
// The answer as 1 or 0, "|", the occurrence currency as a number.
QString rgLogIterationLine(bool Result, TRGReportCurrency Currency);
// The value text by type: the text; a number or a date's serial number with
// "."; empty for images and no type; the list-box code, "|", the wording.
QString rgLogFieldValueText(const TRGData &Data);
// The value text, the display format, CurrencyGeneration and DecimalNumber,
// then "EA" when EditAllowed.
QString rgLogFieldLine(const TRGData &Data, const QString &DisplayFormat, const TRGIGAFieldParams &Params);
// "D", "T" or "F", the style, the label.
QString rgLogDisplayFormatStyleLine(bool Accept, const QString &Style, const QString &Libelle);
// "GS|T|id|label|" and the line style, line colour, shape style, shape
// colour and corner curve separated by ";" (empty when the style does not
// set it); "GS|F|||" for no style (null).
QString rgLogGraphicStyleLine(const TRGGraphicStyle *Style);
