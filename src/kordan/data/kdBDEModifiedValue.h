#pragma once
// The engine settings the framework wants, and what each configuration
// parameter becomes under them: the rule both the configuration-file copy
// and the engine registry settings follow.
#include "platform/rtl/Variant.h"

#include <QString>

struct TKDBDEWantedParams
{
    // Null leaves "LOCAL SHARE" alone; else True or False.
    Variant LocalShare = Variant::Null();
    // -1 leaves the value alone.
    int MemSize = -1;
    int MaxBufSize = -1;
    int MinBufSize = -1;
    // Empty leaves the driver alone.
    QString DbaseLangDriver;
    QString ParadoxLangDriver;
    QString SystemLangDriver;
};

// The new value of the parameter name under path (compared exactly, case
// included), or oldValue when no rule applies:
//   \DRIVERS\DBASE\INIT\    LANGDRIVER      DbaseLangDriver when set
//   \DRIVERS\PARADOX\INIT\  LANGDRIVER      ParadoxLangDriver when set
//   \SYSTEM\INIT\           MAXFILEHANDLES  "250" when empty or below 250
//   \SYSTEM\INIT\           LANGDRIVER      SystemLangDriver when set
//   \SYSTEM\INIT\           LOCAL SHARE     "TRUE"/"FALSE" when not Null
//   \SYSTEM\INIT\           MEMSIZE, MAXBUFSIZE, MINBUFSIZE   the number when not -1
QString GetModifiedValue(const TKDBDEWantedParams &wanted, const QString &path, const QString &name,
                         const QString &oldValue);
