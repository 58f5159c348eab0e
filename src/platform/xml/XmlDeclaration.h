#pragma once
// The "<?xml ...?>" declaration of a document, held as values. An empty
// encoding means UTF-8 with no encoding named; an empty standalone means
// none written.
#include <QString>

struct XmlDeclaration
{
    QString version = QStringLiteral("1.0");
    QString encoding;
    QString standalone; // "yes", "no" or empty

    // The declaration's pseudo-attributes as they are written, as in
    // version="1.0" encoding="windows-1252" standalone="yes".
    QString text() const;
};
