#pragma once
// The pieces of a word-processing body's RTF that name the report's parts:
// a bookmark (iterations, conditions, page breaks), a merge field, and a
// table row of one cell.
#include <QByteArray>

inline QByteArray wpMark(const QByteArray &name)
{
    return "{\\*\\bkmkstart " + name + "}{\\*\\bkmkend " + name + "}";
}

inline QByteArray wpField(const QByteArray &name)
{
    return "{\\field{\\*\\fldinst MERGEFIELD " + name + "}{\\fldrslt <" + name + ">}}";
}

inline QByteArray wpRow(const QByteArray &cell)
{
    return "\\trowd\\cellx3000 \\pard\\intbl " + cell + "\\cell\\row\n";
}
