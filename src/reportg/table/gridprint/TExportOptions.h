#pragma once
// The settings of a text export: field prefix, suffix and separator, record
// separator, file suffix and record size. Only settings: no export is made
// by this program.
#include "platform/component/Persistent.h"

#include <QString>

enum TExportFormatType { eftUserDefined, eftPredefined };
enum TExportRcrdSize { ersFixed, ersVariable };

class TExportOptions : public TPersistent
{
    DECLARE_CLASS(TExportOptions, TPersistent)
public:

    TExportOptions() = default;

    // Copies the ten settings of another TExportOptions.
    void Assign(const TPersistent *source) override;

    TExportFormatType FormatType = eftUserDefined;
    QString Lib;
    QString FldPrefix;
    QString FldSuffix;
    QString FldSeparator;
    QString RcrdSeparator;
    QString FileSuffix;
    TExportRcrdSize RcrdSize = ersVariable;
    bool DoOverride = true;
    bool DoHeader = true;
};

// The process-wide default options: a double quote around each field, "»"
// between fields, "¶" between records, no file suffix, variable records,
// a header line.
const TExportOptions &DefaultExportOptions();
