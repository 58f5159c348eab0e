/*
 * Answers a control kind's questions from the area's record and the print, and writes the editor
 * and width back into that record. Both are held by reference, so they must outlive this object.
 */
#include "TRGPreviewEditorArea.h"

#include "reportg/editors/RGAreaEditorWidget.h"
#include "reportg/engine/TRGComponentInfos.h"
#include "reportg/engine/TRGPrint.h"

#include <QFontMetrics>
#include <QPainter>

QWidget *TRGPreviewEditorArea::EditorParent() const
{
    return m_parent;
}

bool TRGPreviewEditorArea::FieldHelpWanted() const
{
    return m_print.FieldHelpWanted;
}

const TRGData &TRGPreviewEditorArea::Data() const
{
    return m_info.Data;
}

void TRGPreviewEditorArea::SetEditor(QWidget *editor)
{
    m_info.SetEditControl(rgAreaEditor(editor));
}

void TRGPreviewEditorArea::PlaceEditor()
{
    // An empty function is allowed here; calling one would throw std::bad_function_call.
    if (m_place)
        m_place();
}

int TRGPreviewEditorArea::Width() const
{
    return m_info.Width;
}

void TRGPreviewEditorArea::SetWidth(int width)
{
    m_info.Width = width;
}

int TRGPreviewEditorArea::TextWidth(const QFont &font, const QString &text) const
{
    return m_canvas ? QFontMetrics(font, m_canvas->device()).horizontalAdvance(text) : 0;
}

TRGReportCurrency TRGPreviewEditorArea::Currency() const
{
    return m_print.GetCurrency();
}
