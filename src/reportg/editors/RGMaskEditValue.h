#pragma once
// The value of the preview's edits of numbers, amounts and dates (over a
// framework mask edit), shared by TRGNumericEdit and TRGMaskEdit; each puts
// its generated value back its own way (Restore).
#include "IRGEditorValue.h"

class TKDCustomMaskEdit;

class RGMaskEditValue : public IRGEditorValue
{
public:
    // edit: the editor itself (not owned).
    explicit RGMaskEditValue(TKDCustomMaskEdit &edit) : m_edit(edit) {}

    TRGEditorReading Read(TRGDataType type, const TRGField *field, const QString &stored) const override;
    std::optional<QString> ShownText() const override;
    TRGData AssistedValue(TRGDataType type) const override;
    void SetAssistedValue(TRGDataType type, const TRGData &value) override;
    void SelectOnEntry() override;
    int ButtonWidth() const override;
    void SetListButton(bool assisted, std::function<void(QObject *sender)> onList) override;

private:
    TKDCustomMaskEdit &m_edit;
};
