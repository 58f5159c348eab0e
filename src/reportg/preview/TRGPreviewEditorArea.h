#pragma once
// A field area of the page in edit mode, as the control kinds making its
// editor see it (IRGEditorArea): the page control as parent, the print's
// help wish and currency, the area's value, width and editor slot, and the
// paint's canvas to measure text on (null outside a paint, where nothing is
// measured).
#include "reportg/model/core/IRGControlEditor.h"

class QPainter;
class TRGComponentInfo;
class TRGPreviewEditors;

class TRGPreviewEditorArea : public IRGEditorArea
{
public:
    TRGPreviewEditorArea(TRGPreviewEditors &editors, TRGComponentInfo &info, QPainter *canvas)
        : m_editors(editors), m_info(info), m_canvas(canvas)
    {
    }

    QWidget *EditorParent() const override;
    bool FieldHelpWanted() const override;
    const TRGData &Data() const override;
    void SetEditor(QWidget *editor) override;
    void PlaceEditor() override;
    int Width() const override;
    void SetWidth(int width) override;
    int TextWidth(const QFont &font, const QString &text) const override;
    TRGReportCurrency Currency() const override;

private:
    TRGPreviewEditors &m_editors;
    TRGComponentInfo &m_info;
    QPainter *m_canvas;
};
