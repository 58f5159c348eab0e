/*
 * Scans the arguments in order and stops at the first that matches, so a later duplicate has no
 * effect.
 */
#include "RGCmdLineSwitch.h"

bool rgGetCmdLineSwitch(const QStringList &arguments, const QString &Name, QString &Value)
{
    Value.clear();
    for (const QString &argument : arguments) {
        if (argument.isEmpty() || (argument[0] != QLatin1Char('/') && argument[0] != QLatin1Char('-')))
            continue;
        // An argument shorter than "/" plus Name fails here, which keeps the index rest below in
        // range.
        if (QStringView(argument).mid(1, Name.size()).compare(Name, Qt::CaseInsensitive) != 0)
            continue;
        const qsizetype rest = 1 + Name.size();
        if (argument.size() == rest)
            return true;
        // "/out=a=b" with Name "out" gives rest 4 and Value "a=b", since only the first "="
        // separates.
        if (argument[rest] == QLatin1Char('=')) {
            Value = argument.mid(rest + 1);
            return true;
        }
    }
    return false;
}
