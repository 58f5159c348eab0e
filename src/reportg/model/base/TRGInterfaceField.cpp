/*
 * Converts a rich text kind between its number and its text.
 */
#include "TRGInterfaceField.h"

std::uint8_t rgRichTextKindFromText(const QString &Text)
{
    return Text == QLatin1String("1") ? 1 : 0;
}

QString rgRichTextKindToText(std::uint8_t Kind)
{
    return QString::number(Kind);
}
