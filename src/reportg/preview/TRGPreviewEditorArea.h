#pragma once
// A field area of the page in edit mode, as the control kinds making its
// editor see it (IRGEditorArea): the page control as parent, the print's
// help wish and currency, the area's value, width and editor slot, the
// placing of its editor, and the paint's canvas to measure text on (null
// outside a paint, where nothing is measured).
#include "reportg/model/core/IRGControlEditor.h"

#include <functional>

class QPainter;
class TRGComponentInfo;
class TRGPrint;

class TRGPreviewEditorArea : public IRGEditorArea
{
public:
    // parent: the page control; place: places the area's editor at the
    // page's zoom.
    TRGPreviewEditorArea(QWidget *parent, const TRGPrint &print, TRGComponentInfo &info, QPainter *canvas,
                         std::function<void()> place)
        : m_parent(parent), m_print(print), m_info(info), m_canvas(canvas), m_place(std::move(place))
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
    QWidget *m_parent;
    const TRGPrint &m_print;
    TRGComponentInfo &m_info;
    QPainter *m_canvas;
    std::function<void()> m_place;
};
