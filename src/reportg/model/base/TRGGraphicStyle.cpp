/*
 * Keeps each style element as a value with an assigned mark. The setters store the value and raise
 * the mark, Clear lowers the marks, and AssignStyle uses both, so the receiver ends with the same
 * elements assigned as its source. A new element needs its place in all three.
 */
#include "TRGGraphicStyle.h"

#include "platform/rtl/Exception.h"

TRGGraphicStyle::TRGGraphicStyle(TComponent *owner) : TComponent(owner), m_font(std::make_unique<TFont>())
{
}

TRGGraphicStyle::~TRGGraphicStyle() = default;

void TRGGraphicStyle::SetId(const QString &id)
{
    // Setting an empty identifier does not use up the one chance, as the test looks at the stored
    // text.
    if (!m_id.isEmpty())
        throw Exception(QStringLiteral("Identifiant non modifiable"));
    m_id = id;
}

void TRGGraphicStyle::SetLineStyle(TPenStyle value)
{
    m_lineStyle = value;
    m_lineStyleAssigned = true;
}

void TRGGraphicStyle::SetLineColor(TColor value)
{
    m_lineColor = value;
    m_lineColorAssigned = true;
}

void TRGGraphicStyle::SetShapeStyle(TBrushStyle value)
{
    m_shapeStyle = value;
    m_shapeStyleAssigned = true;
}

void TRGGraphicStyle::SetShapeColor(TColor value)
{
    m_shapeColor = value;
    m_shapeColorAssigned = true;
}

void TRGGraphicStyle::SetShapeCornerCurve(int value)
{
    m_shapeCornerCurve = value;
    m_shapeCornerCurveAssigned = true;
}

void TRGGraphicStyle::SetFont(const TFont *value)
{
    m_font->Assign(value);
    // Only this call raises the mark; a change made through the pointer from Font() does not.
    m_fontAssigned = true;
}

void TRGGraphicStyle::Clear()
{
    m_lineStyleAssigned = false;
    m_lineColorAssigned = false;
    m_shapeStyleAssigned = false;
    m_shapeColorAssigned = false;
    m_shapeCornerCurveAssigned = false;
    m_fontAssigned = false;
}

void TRGGraphicStyle::AssignStyle(const TRGGraphicStyle *source)
{
    // Marks are lowered before source is read, so source must be another object: a style given
    // itself would end with nothing assigned. The label is not copied.
    Clear();
    if (!source)
        return;
    if (source->m_lineStyleAssigned)
        SetLineStyle(source->m_lineStyle);
    if (source->m_lineColorAssigned)
        SetLineColor(source->m_lineColor);
    if (source->m_shapeStyleAssigned)
        SetShapeStyle(source->m_shapeStyle);
    if (source->m_shapeColorAssigned)
        SetShapeColor(source->m_shapeColor);
    if (source->m_shapeCornerCurveAssigned)
        SetShapeCornerCurve(source->m_shapeCornerCurve);
    if (source->m_fontAssigned)
        SetFont(source->m_font.get());
}
