#pragma once
#include <QChar>

// 0 to 15 for a hexadecimal digit of either case; -1 for any other character.
int HexDigitValue(QChar c);
