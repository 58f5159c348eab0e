/*
 * Composes report expressions as plain text; nothing is evaluated here. The linked break formula
 * grows from group to group, and the take-back formula is derived from its finished text, so both
 * depend on terms being joined by a plus sign.
 */
#include "RTTableFormulas.h"

#include "reportg/model/expr/TRGParser.h"
#include "reportg/model/fields/TRGCalculField.h"
#include "reportg/model/fields/TRGCustomField.h"

QString rtGrayedLineCondition(const QString &iterationName)
{
    // The space in "% 2" keeps it from being read as a second place marker by arg().
    return QStringLiteral("NumeroOccurrenceGenere(\"%1\") % 2").arg(iterationName);
}

QString rtUserColorFormula(const QString &backColorField, const QString &iterationName, bool grayedLines)
{
    // An odd occurrence leaves remainder 1, which picks white; an even one leaves 0 and picks
    // grey.
    const QString white = QString::number(rtWhiteLineColor);
    const QString otherwise =
        grayedLines ? QStringLiteral("Si(%1, %2, %3)")
                          .arg(rtGrayedLineCondition(iterationName), white, QString::number(rtGrayLineColor))
                    : white;
    // Both arguments go in with one arg() call, so percent signs inside the inserted condition are
    // left alone.
    return QStringLiteral("si(%1 <> -1, %1, %2)").arg(backColorField, otherwise);
}

QString rtLinkedBreakTerm(const QString &iterationName, const TRGCustomField &field)
{
    const QString value = iterationName + QLatin1Char('.') + field.ApplicationName();
    switch (field.DataType()) {
    case rgdtNumeric:
    case rgdtDateTime:
        return QStringLiteral("Chaine(") + value + QLatin1Char(')');
    default:
        return value;
    }
}

QString rtLinkedBreakFormula(const QString &iterationName, const TRGCustomField &previousBreak,
                             const TRGCustomField &field)
{
    // For fields A, B and C of iteration T, all text, the second group gets "T.A + T.B" and the
    // third extends that to "T.A + T.B + T.C".
    const auto *calculated = dynamic_cast<const TRGCalculField *>(&previousBreak);
    const QString previous =
        calculated ? calculated->Formula()->Expression() : rtLinkedBreakTerm(iterationName, previousBreak);
    return previous + QStringLiteral(" + ") + rtLinkedBreakTerm(iterationName, field);
}

QString rtNewPageCondition(const QString &countName, bool firstGroup)
{
    return countName + (firstGroup ? QStringLiteral("> 1") : QStringLiteral("> 0"));
}

QString rtTakeBackFormula(const QString &breakFormula)
{
    QString shown = breakFormula;
    // "T.A + T.B" becomes T.A + " / " + T.B; each plus sign in the text is taken as a join.
    return shown.replace(QLatin1Char('+'), QStringLiteral("+ \" / \" +"));
}

QString rtAppendCaptionPath(const QString &path, const QString &caption)
{
    QString joined = path;
    // Replacing before appending keeps the new caption's own colon: "Country:" and "City:" give
    // "Country/ City:".
    return joined.replace(QLatin1Char(':'), QStringLiteral("/ ")) + caption;
}

QString rtTakeBackCondition()
{
    return QStringLiteral("Page() > 1");
}
