#pragma once
// The input grid's cell editor of rich-text columns. An emptied text stores
// an empty string, never an empty RTF document; a cell left as it was shown
// writes nothing (a plain text stays plain).
#include "TRGGridEditPanel.h"
#include "TRGRichEdit.h"

class TRGGridRichEdit : public TRGGridEditOf<TRGRichEdit>
{
    Q_OBJECT

public:
    explicit TRGGridRichEdit(QWidget *parent);
    explicit TRGGridRichEdit(TKDCustomGrid *grid);

protected:
    QWidget *CreateEdit(bool FieldHelp) override;
    void EnterColumn(TField &Field, TKDColumn *Column) override;
    void ShowFieldValue(TField *Field) override;
    void WriteFieldValue(TField &Field) override;

private:
    // The rich text as the field's value was last shown.
    QString m_shownText;
};
