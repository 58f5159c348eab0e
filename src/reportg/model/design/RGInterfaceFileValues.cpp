/*
 * Cuts a "|"-separated value into trimmed pieces and turns such pieces into a field record. A
 * missing piece reads as empty text, so a short value gives defaults rather than an index error.
 */
#include "RGInterfaceFileValues.h"

namespace {
const QString interfaceYes = QStringLiteral("Y");
}

QStringList rgInterfaceValuePieces(const QString &Value)
{
    // Empty parts are kept so that positions hold: "Nom||x" gives three pieces, the second empty.
    QStringList pieces = Value.split(QLatin1Char('|'));
    for (QString &piece : pieces)
        piece = piece.trimmed();
    return pieces;
}

QString rgInterfaceValuePiece(const QStringList &Pieces, int Index)
{
    return Index >= 0 && Index < Pieces.size() ? Pieces.at(Index) : QString();
}

TRGDataType rgDataTypeFromLetter(const QString &Letter)
{
    // The match is case-sensitive, so "a" gives rgdtNone.
    if (Letter.size() != 1)
        return rgdtNone;
    switch (Letter.at(0).unicode()) {
    case 'A':
        return rgdtAlphanumeric;
    case 'N':
        return rgdtNumeric;
    case 'D':
        return rgdtDateTime;
    case 'I':
        return rgdtImage;
    case 'C':
        return rgdtCurrency;
    case 'L':
        return rgdtListBox;
    default:
        return rgdtNone;
    }
}

void rgReadInterfaceFieldPieces(const QStringList &Pieces, TRGInterfaceField &Field)
{
    Field.Description = rgInterfaceValuePiece(Pieces, 0);
    Field.DataType = rgDataTypeFromLetter(rgInterfaceValuePiece(Pieces, 1));
    Field.DisplayFormat = rgInterfaceValuePiece(Pieces, 2);
    Field.Size = 0;
    // "Nom|A||30" gives Size 30, while "Prix|N||30" leaves it 0.
    if (Field.DataType == rgdtAlphanumeric) {
        bool ok = false;
        const uint length = rgInterfaceValuePiece(Pieces, 3).toUInt(&ok, 10);
        if (ok)
            Field.Size = length;
    }
    Field.Edit = rgInterfaceValuePiece(Pieces, 4) == interfaceYes;
    // Pieces 5 and 6 are passed over here; TRGIniReader reads them as the detail and array flags.
    Field.AllowRichText = rgInterfaceValuePiece(Pieces, 7) == interfaceYes;
    Field.RichTextKind = rgRichTextKindFromText(rgInterfaceValuePiece(Pieces, 8));
}
