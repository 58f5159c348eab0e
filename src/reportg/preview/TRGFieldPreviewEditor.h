#pragma once
// How a report field (TRGField) is edited on a page: by its custom field's
// type, a text, rich-text or word-processing editor, an edit of numbers and
// amounts in the field's display format, or an edit of dates in its mask.
// A number or an amount typed counts as changed only when it shows as
// another text in the field's format.
#include "reportg/model/core/IRGControlEditor.h"

#include <QString>

class TRGField;

class TRGFieldPreviewEditor : public IRGControlEditor
{
public:
    QWidget *CreateEditor(TRGCustomFieldControl &control, IRGEditorArea &area) const override;
    TRGData EditedValue(TRGCustomFieldControl &control, QWidget &editor, const IRGEditorArea &area,
                        bool &changed) const override;
    void ValueTaken(TRGCustomFieldControl &control, QWidget &editor, const IRGEditorArea &area) const override;
    void RestoreEditor(TRGCustomFieldControl &control, QWidget &editor, const IRGEditorArea &area) const override;

    // The rich-text and the word-processing editors of field's area; a
    // word-processing text that cannot be read leaves the area without
    // editor and raises.
    static QWidget *CreateRichEdit(TRGField &field, IRGEditorArea &area);
    static QWidget *CreateWPEdit(TRGField &field, IRGEditorArea &area);
    // The text of a numeric or currency editor, and its display format.
    static QString NumericEditorText(const TRGField &field, TRGReportCurrency currency, QString &format);
};
