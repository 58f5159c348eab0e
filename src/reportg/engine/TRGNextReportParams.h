#pragma once
// The managed host's answer to a next-report request: the next report's
// stream file and output options. The run uses the file, StartSide,
// NoFileSplit, TwoPass and PDFFileName; the rest is read and kept.
#include <QString>

struct TRGNextReportParams
{
    // False: the host has no further report.
    bool HasNext = true;
    QString ReportFileName;
    int FirstNumber = 0;
    int SecondNumber = 0;
    // 0 any side, 1 front, 2 back.
    int StartSide = 0;
    bool NoFileSplit = false;
    bool TwoPass = false;
    QString PDFFileName;
    // 0 text, 1 XML, 2 other.
    int ExportKind = 0;
};
