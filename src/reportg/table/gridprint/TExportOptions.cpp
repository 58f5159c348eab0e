/*
 * Copies export settings between objects and builds the shared default set.
 */
#include "TExportOptions.h"

void TExportOptions::Assign(const TPersistent *source)
{
    const auto *other = dynamic_cast<const TExportOptions *>(source);
    // A source of another class, or null, fails the cast and is left to the base class.
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    FormatType = other->FormatType;
    Lib = other->Lib;
    FldPrefix = other->FldPrefix;
    FldSuffix = other->FldSuffix;
    FldSeparator = other->FldSeparator;
    RcrdSeparator = other->RcrdSeparator;
    FileSuffix = other->FileSuffix;
    RcrdSize = other->RcrdSize;
    DoOverride = other->DoOverride;
    DoHeader = other->DoHeader;
}

const TExportOptions &DefaultExportOptions()
{
    // Built by the first call and never deleted, so the reference stays valid until the process
    // ends. FormatType, Lib and DoOverride keep their member defaults.
    static const TExportOptions *const options = [] {
        auto *made = new TExportOptions;
        made->FldPrefix = QStringLiteral("\"");
        made->FldSuffix = QStringLiteral("\"");
        made->FldSeparator = QStringLiteral("»");
        made->RcrdSeparator = QStringLiteral("¶");
        made->FileSuffix.clear();
        made->RcrdSize = ersVariable;
        made->DoHeader = true;
        return made;
    }();
    return *options;
}
