#pragma once
#include <QString>

// The two ways a correspondence applies to articles (texts of the program's
// string table, stored as is in the parameter file).
inline const QString ModeCertains = QStringLiteral("Certains");
inline const QString ModeTous = QStringLiteral("Tous");
