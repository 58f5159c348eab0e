#pragma once
// Names and paths of the XML the report generator writes.
#include <QString>

// The separator of XML context paths.
inline constexpr QChar rgXMLPathSeparator = u'/';

// An XML-safe name: Text in upper case, accented letters folded to their
// base letter, anything but A-Z, 0-9, "-" and "." made "_", the "_" at
// both ends dropped, and "_" put first when the result is empty or does
// not start with a letter.
QString rgToXMLName(const QString &Text);
// Head "/" Tail, or the non-empty one alone.
QString rgJoinXMLPath(const QString &Head, const QString &Tail);
