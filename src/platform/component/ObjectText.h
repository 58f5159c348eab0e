#pragma once
// The text form of a component stream, both ways, as the platform shows
// form files:
//
//   object Name: TClass
//     Left = 8
//     Caption = 'Total'
//     Font.Style = [fsBold]
//     object Child: TOther
//     end
//   end
//
// Records become "object" ("inherited", "inline" by their flags, "[n]" for a
// child position); values: integers, floats (suffix "s" Single, "c"
// Currency as its count of 1/10000, "d" Date), quoted strings with #n for
// other characters and "+" at line breaks, identifiers, sets [a, b], lists
// ( ), collections < item … end >, binary { hex }. Two spaces a level, "\n"
// line breaks. Neither way needs a registered class.
#include <QString>

class TStream;

// From the input's position. Raise EReadError, naming the record or the
// property, on a damaged stream.
QString ObjectBinaryToText(TStream &input);
// Writes the signature and the records at the output's position. Raise
// EParserError naming the line on text that is not a component.
void ObjectTextToBinary(const QString &text, TStream &output);
