#pragma once
// The language drivers the engine can give a Paradox table: the name a
// table header stores after its field names (and the framework reads as
// "LANGDRIVER"), the sort-order byte of the header (0x29) and the code page
// of its text (0x6A). The engine orders keys on their stored bytes whatever
// the driver, as it keeps every table's indexes; it gives a table only the
// drivers whose header bytes it knows, and reads the text of the others.
#include <QByteArray>
#include <QString>

struct ParadoxLanguageDriver
{
    QByteArray name;  // as stored, "ascii", "ANSII850" ...
    int sortOrder = 0; // header byte 0x29; -1 when the engine cannot give it to a table
    int codePage = 0;  // DOS code page; 0 for one the name implies (HP Roman-8)

    // The driver named name, compared without regard to case; nullptr for
    // one the engine does not know.
    static const ParadoxLanguageDriver *find(const QString &name);
};
