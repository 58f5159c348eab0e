#pragma once
// The input grid's cell editor of date-time columns. A value of 0 or less
// shows empty; an emptied cell clears the field; a text that is no date
// stores 0 (so that it shows empty) rather than failing. A cell left as it
// was shown writes nothing: what the format does not show (a time, a date
// of 0 or less) is kept.
#include "TRGGridEditPanel.h"
#include "TRGMaskEdit.h"

class TRGGridMaskEdit : public TRGGridEditOf<TRGMaskEdit>
{
    Q_OBJECT

public:
    explicit TRGGridMaskEdit(QWidget *parent);
    explicit TRGGridMaskEdit(TKDCustomGrid *grid);

protected:
    QWidget *CreateEdit(bool FieldHelp) override;
    void EnterColumn(TField &Field, TKDColumn *Column) override;
    void ShowFieldValue(TField *Field) override;
    void WriteFieldValue(TField &Field) override;

private:
    // The edit text as the field's value was last shown.
    QString m_shownText;
};
