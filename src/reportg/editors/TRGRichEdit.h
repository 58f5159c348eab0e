#pragma once
// The preview's editor of rich-text fields: the framework rich edit, its
// data link off, that keeps at most MaxLines lines, puts the caret back at the start when left
// and leaves Tab to the grid it may sit in. With field help its formatting
// menu ends with "Aide".
#include "RGTextEditorValue.h"
#include "kordan/controls/kdRichEdit.h"

class TRGRichEdit : public TKDRichEdit, public RGTextEditorValue
{
    Q_OBJECT

public:
    explicit TRGRichEdit(QWidget *parent = nullptr, bool FieldHelp = false);

    // The greatest number of lines kept; 0 keeps every line.
    int MaxLines() const { return m_maxLines; }
    void SetMaxLines(int value) { m_maxLines = value; }
    // The greatest number of characters kept; 0 keeps every one.
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int value) { m_maxLength = value; }
    // Enter types a line break (off in a grid cell).
    bool WantReturns = true;

    void KeyPress(QChar &Key) override;

    // --- IRGEditorValue ---------------------------------------------------
    TRGEditorReading Read(TRGDataType type, const TRGField *field, const QString &stored) const override;
    void Restore(const TRGData &stored, const TRGField *field, const QString &text) override;
    void SelectOnEntry() override;

protected:
    QString EditorText() const override;
    void SetEditorText(const QString &text) override { SetRichText(text); }
    void focusOutEvent(QFocusEvent *event) override;

private:
    void textChanged();

    int m_maxLines = 0;
    int m_maxLength = 0;
    bool m_trimming = false;
};
