#pragma once
// The texts of the table builder's resources.
#include <QString>

// The application name of the per-record background colour field.
inline QString rtBackColorFieldName() { return QStringLiteral("RG_BACK_COLOR"); }
// Application name of the built iteration when IterationName is blank.
inline QString rtDefaultIterationName() { return QStringLiteral("Iteration1"); }
// Report title when both the template's and ReportTitle are blank.
inline QString rtDefaultReportTitle() { return QString::fromUtf8("Description par défaut."); }
// The width warning; "\r" is a line break in the box.
inline QString rtColumnWidthOverText()
{
    return QString::fromUtf8("La largeur totale des colonnes dépasse \rla largeur de description.");
}
