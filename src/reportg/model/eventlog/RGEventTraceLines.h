#pragma once
// The lines of the event trace (".lg2"): pairs of a name, "=" and a value,
// joined by "#Eot", one line per answer. Wordings, styles and labels are
// escaped as in the log, so that a line break stays inside its line.
#include "reportg/model/base/RGDataType.h"
#include "reportg/model/base/TRGInterfaceField.h"

#include <QString>
#include <cstdint>

class TRGGraphicStyle;

// Left of the array's first cell and current top (-1 when none), the array
// line counted from 1, the answer.
QString rgTraceArrayLine(int Left, int Top, std::uint32_t ArrayLine, bool Result);
// The wording appears only with a true answer.
QString rgTraceDetailLine(int Top, std::uint32_t DetailLine, const QString &Wording, bool Result);
// ValueText as in the log.
QString rgTraceFieldLine(const TRGInterfaceField &Field, const QString &ValueText);
// Only the part of IterationId after its first "#Toeot", when it holds one.
QString rgTraceIterationLine(const TRGInterfaceIteration &Iteration, std::uint32_t OccurrenceNumber, bool Result);
QString rgTraceDisplayFormatStyleLine(TRGDataType DataType, bool Accept, const QString &Style, const QString &Libelle);
// Each element the style does not set as "-1"; null: no style.
QString rgTraceGraphicStyleLine(const TRGGraphicStyle *Style);
