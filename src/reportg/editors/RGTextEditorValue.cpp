/*
 * Offers the editor's text as the assisted value of alphanumeric fields; for other types setting
 * does nothing.
 */
#include "RGTextEditorValue.h"

TRGData RGTextEditorValue::AssistedValue(TRGDataType type) const
{
    return type == rgdtAlphanumeric ? TRGData::alphanumeric(EditorText()) : DefaultAssistedValue(type);
}

void RGTextEditorValue::SetAssistedValue(TRGDataType type, const TRGData &value)
{
    if (type == rgdtAlphanumeric)
        SetEditorText(value.text());
}
