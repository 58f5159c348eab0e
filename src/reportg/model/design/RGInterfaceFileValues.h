#pragma once
// The values of the interface file: pieces cut at "|", the type letters and
// the field descriptions they make up.
#include "reportg/model/base/TRGInterfaceField.h"
#include "reportg/model/base/RGDataType.h"

#include <QStringList>

// Value cut at every "|", each piece trimmed of spaces.
QStringList rgInterfaceValuePieces(const QString &Value);
// Piece Index, empty past the last one.
QString rgInterfaceValuePiece(const QStringList &Pieces, int Index);
// "A", "N", "D", "I", "C", "L"; any other text gives rgdtNone.
TRGDataType rgDataTypeFromLetter(const QString &Letter);
// A field described by a value's pieces: description, type, display format,
// length (alphanumeric only; not a number gives 0), edit, allows rich text,
// rich-text kind. Name, kind and iteration are the caller's.
void rgReadInterfaceFieldPieces(const QStringList &Pieces, TRGInterfaceField &Field);
