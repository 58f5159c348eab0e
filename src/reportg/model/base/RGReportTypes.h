#pragma once
// The enumerations of the report object, its settings and its containers,
// in the order the streams number them.
#include "RGValueKinds.h"

#include <QStringList>
enum TRGDisplayField { rgdfDisplayFormat, rgdfName };
enum TRGReportKind { rgrkClassic, rgrkLabel, rgrkWordProcessing };
enum TRGLowMode { rglmFixFrame, rglmFixWhite, rglmMobile };
enum TRGConditionResult { rgcrIgnore, rgcrFrameOnly };
enum TRGUnits { rguPixels, rguHundredthCentimeters };
enum TRGWriteMode { rgwmAppend, rgwmErase };
enum TRGExportFileType { rgeftText, rgeftXML, rgeftRTF };
enum TRGXMLFieldExportMode { rgxfemDefault, rgxfemElement, rgxfemAttribut, rgxfemValue };

// Generation state of a report control, kept by the layout engine.
enum TRGGenerationState : quint8 { rgsNotGenerated = 0, rgsContinues = 1, rgsGenerated = 2 };

inline QStringList rgAlignmentNames()
{
    return {"taLeftJustify", "taRightJustify", "taCenter"};
}
