#pragma once
// The preview's editor of text fields: a framework memo with its data link
// off that keeps at most MaxLines lines, puts the caret back at the start
// when left and leaves Tab to the grid it may sit in.
#include "RGTextEditorValue.h"
#include "kordan/controls/kdMemo.h"

class QMenu;

class TRGAlphanumericEdit : public TKDMemo, public RGTextEditorValue
{
public:
    // FieldHelp: the edit menu with "Aide".
    explicit TRGAlphanumericEdit(QWidget *parent = nullptr, bool FieldHelp = false);

    // The greatest number of lines kept; 0 keeps every line.
    int MaxLines() const { return m_maxLines; }
    void SetMaxLines(int value) { m_maxLines = value; }
    // The greatest number of characters kept; 0 keeps every one.
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int value) { m_maxLength = value; }
    // Enter types a line break (off in a grid cell: Enter is the grid's).
    bool WantReturns = true;
    // Null without field help.
    QMenu *PopupMenu() const { return m_menu; }

    void KeyPress(QChar &Key) override;

    // --- IRGEditorValue ---------------------------------------------------
    TRGEditorReading Read(TRGDataType type, const TRGField *field, const QString &stored) const override;
    void Restore(const TRGData &stored, const TRGField *field, const QString &text) override;
    void SelectOnEntry() override;
    int ButtonWidth() const override;
    void SetListButton(bool assisted, std::function<void(QObject *sender)> onList) override;

protected:
    QString EditorText() const override { return toPlainText(); }
    void SetEditorText(const QString &text) override { setPlainText(text); }
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void textChanged();

    QMenu *m_menu = nullptr;
    int m_maxLines = 0;
    int m_maxLength = 0;
    bool m_trimming = false;
};
