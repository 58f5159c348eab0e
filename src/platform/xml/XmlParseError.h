#pragma once
// One error libxml2 reported while parsing: its own (English) message and
// the 1-based line of the input it stopped at.
#include <QString>

struct XmlParseError
{
    QString message;
    int line = 0;
};
