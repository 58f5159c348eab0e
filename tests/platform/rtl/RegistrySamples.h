#pragma once
// Registry files shared by the registry tests: a machine file as Wine writes
// it, and the UTF-16 form the export format may take.
#include <QByteArray>
#include <QString>

inline const QByteArray kSystemReg =
    "WINE REGISTRY Version 2\n"
    ";; All keys relative to \\\\Machine\n"
    "\n"
    "#arch=win64\n"
    "\n"
    "[Software\\\\Velmor\\\\Applications\\\\KPX] 1700000000\n"
    "#time=1da2f3e4c5b6a70\n"
    "@=\"caf\\xe9\"\n"
    "\"Programs\"=\"C:\\\\Prog\\\\Outils;C:\\\\Prog\\\\KPX\"\n"
    "\"Escapes\"=\"a\\\"b\\\\c\\x00e9\\n\\tz\\101\\[\"\n"
    "\"Expand\"=str(2):\"%SystemRoot%\\\\x\"\n"
    "\"Count\"=dword:0000002a\n"
    "\"Bin\"=hex:01,02,ff,\\\n"
    "  10,20\n"
    "\"Exp2\"=hex(2):41,00,e9,00,00,00\n"
    "\n"
    "[Software\\\\Wow6432Node\\\\Velmor\\\\Applications\\\\KPX] 1700000001\n"
    "\"Programs\"=\"C:\\\\Prog32\\\\KPX\"\n"
    "\n"
    "[Software\\\\Borland\\\\Database Engine] 1700000002\n"
    "\"CONFIGFILE01\"=\"C:\\\\BDE\\\\IDAPI32.CFG\"\n";

inline QByteArray utf16le(const QString &text)
{
    QByteArray bytes("\xFF\xFE");
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}
