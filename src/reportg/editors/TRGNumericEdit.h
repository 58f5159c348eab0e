#pragma once
// The preview's editor of numeric and currency fields: a framework edit with
// its data link off, of data type float, that lets through only what the
// display format can show (RGNumericKeyFilter) and pastes only numbers.
#include "RGMaskEditValue.h"
#include "kordan/controls/kdEdit.h"

class QMenu;

class TRGNumericEdit : public TKDEdit, public RGMaskEditValue
{
public:
    // FieldHelp: the report has a field-help handler; the editor then has
    // its edit menu with "Aide".
    explicit TRGNumericEdit(QWidget *parent = nullptr, bool FieldHelp = false);

    // Null without field help.
    QMenu *PopupMenu() const { return m_menu; }

    void KeyDown(Word &Key, TShiftState Shift) override;
    // A refused character beeps (Tab quietly) and is dropped before the
    // framework's key handling.
    void KeyPress(QChar &Key) override;
    // A text that does not read as a number beeps and pastes nothing.
    void PasteText(const QString &text) override;

    // text: the number as the field's display format shows it.
    void Restore(const TRGData &stored, const TRGField *field, const QString &text) override;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QMenu *m_menu = nullptr;
    // The key being typed is the numeric pad's decimal key.
    bool m_decimalKey = false;
};
