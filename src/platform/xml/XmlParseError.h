#pragma once
// One error libxml2 reported while parsing: its own (English) message and
// the 1-based line and column of the input it stopped at (column 0 when it
// gave none).
#include <QString>

struct XmlParseError
{
    QString message;
    int line = 0;
    int column = 0;
};
