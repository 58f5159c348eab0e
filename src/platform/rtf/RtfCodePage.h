#pragma once
// Windows code page 1252, the code page of the RTF the system writes and reads
// (\ansicpg1252): "\'80" is "€".
#include <QChar>

class RtfCodePage
{
public:
    static QChar decode(unsigned char byte);
    // The byte of ch in the code page; false when the code page lacks it.
    static bool encode(QChar ch, unsigned char &byte);
};
