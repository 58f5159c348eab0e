#include "RGPageTitle.h"

#include "platform/rtl/SysUtils.h"

namespace {
const QString titleSeparator = QStringLiteral(" - ");
}

QString rgNextPageTitle(const QString &runningTitle, int pageCount)
{
    QString rest = runningTitle;
    QString prefix;
    int number = 0;
    bool isNumber = false;
    int position = -1;
    do {
        position = rest.indexOf(titleSeparator);
        if (position >= 0) {
            prefix += rest.left(position + titleSeparator.size());
            rest = rest.mid(position + titleSeparator.size());
        } else {
            prefix += rest;
        }
        isNumber = TryStrToInt(rest, number);
        if (!isNumber)
            number = 0;
    } while (!isNumber && position >= 0);

    if (number > 0)
        return prefix + QString::number(number + 1);
    if (pageCount > 0)
        return prefix + titleSeparator + QStringLiteral("2");
    return prefix;
}

QString rgPageTitle(const QString &runningTitle, int pageCount)
{
    if (pageCount <= 0 || runningTitle.isEmpty())
        return runningTitle;
    if (runningTitle.contains(titleSeparator))
        return rgNextPageTitle(runningTitle, pageCount);
    return runningTitle + titleSeparator + QStringLiteral("2");
}

QString rgGenerationWaitMessage(int pass)
{
    switch (pass) {
    case 1:
        return QStringLiteral("Veuillez patienter, génération de la page %d de la première passe en cours ...");
    case 2:
        return QStringLiteral("Veuillez patienter, génération de la page %d de la deuxième passe en cours ...");
    default:
        return QStringLiteral("Veuillez patienter, génération de la page %d en cours ...");
    }
}
