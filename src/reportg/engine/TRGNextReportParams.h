#pragma once
// The managed host's answer to a next-report request: the next report's
// stream file and output options.
#include <QString>

struct TRGNextReportParams
{
    QString ReportFileName;
    QString PDFFileName;
    int StartSide = 0;
    bool NoFileSplit = false;
    bool TwoPass = false;
};
