#include "IRGEditorValue.h"

#include <QObject>

TRGData IRGEditorValue::DefaultAssistedValue(TRGDataType type)
{
    switch (type) {
    case rgdtNumeric:
        return TRGData::numeric(0);
    case rgdtDateTime:
        return TRGData::dateTime(0);
    default:
        return TRGData();
    }
}

void IRGEditorValue::SetAssistedValue(TRGDataType, const TRGData &) {}

void IRGEditorValue::SetListButton(bool, std::function<void(QObject *)>) {}

IRGEditorValue *rgEditorValue(QObject *editor)
{
    // The one question of type the preview asks of an editor.
    return dynamic_cast<IRGEditorValue *>(editor);
}
