#include "kdCommandLine.h"

namespace {

bool isSwitchChar(QChar c)
{
    return c == QLatin1Char('-') || c == QLatin1Char('/');
}

} // namespace

bool kdFindSwitch(const QStringList &arguments, const QString &aSwitch, QString *value)
{
    if (value)
        value->clear();
    for (const QString &argument : arguments) {
        const QString arg = argument.toUpper();
        if (arg.isEmpty() || !isSwitchChar(arg.at(0)))
            continue;
        QString sw = aSwitch.toUpper();
        if (sw.isEmpty() || !isSwitchChar(sw.at(0)))
            sw.prepend(arg.at(0));
        if (arg.section(QLatin1Char(':'), 0, 0) != sw.section(QLatin1Char(':'), 0, 0))
            continue;
        if (value) {
            const qsizetype colon = argument.indexOf(QLatin1Char(':'));
            *value = colon < 0 ? QString() : argument.mid(colon + 1);
        }
        return true;
    }
    return false;
}

bool kdFindCmdLineSwitch(const QStringList &arguments, const QString &aSwitch)
{
    for (const QString &argument : arguments) {
        if (argument.size() > 1 && isSwitchChar(argument.at(0))
            && argument.mid(1).compare(aSwitch, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
