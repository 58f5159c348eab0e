#pragma once
// The value of the preview's text editors (plain, rich and word-processing
// text): their text, as the field holds it, is what the host's assistance
// reads and sets and what is compared with the text they were given.
#include "IRGEditorValue.h"

class RGTextEditorValue : public IRGEditorValue
{
public:
    std::optional<QString> ShownText() const override { return EditorText(); }
    TRGData AssistedValue(TRGDataType type) const override;
    void SetAssistedValue(TRGDataType type, const TRGData &value) override;

protected:
    // Plain text, or rich text as RTF.
    virtual QString EditorText() const = 0;
    virtual void SetEditorText(const QString &text) = 0;
};
