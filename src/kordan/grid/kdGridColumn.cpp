#include "kdGridColumn.h"

#include "kordan/app/EKDAppli.h"
#include "kdGrid.h"
#include "kdGridColMessObject.h"
#include "kdGridColumns.h"
#include "kdGridPanel.h"
#include "kdGridPanelClasses.h"

#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"

#include <QFontMetrics>

namespace {

bool isNumericType(TFieldType type)
{
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftAutoInc:
        return true;
    default:
        return false;
    }
}

} // namespace

TKDColumn::TKDColumn(TKDColumns *collection)
    : m_collection(collection), m_context(std::make_unique<TKDColMessObject>(collection ? collection->Grid() : nullptr))
{
    if (TKDCustomGrid *grid = Grid()) {
        m_font = grid->font();
        m_titleFont = grid->font();
        m_color = grid->Color();
        m_titleColor = grid->FixedColor();
    }
}

TKDColumn::~TKDColumn() = default;

TKDCustomGrid *TKDColumn::Grid() const
{
    return m_collection ? m_collection->Grid() : nullptr;
}

int TKDColumn::Index() const
{
    return m_collection ? m_collection->IndexOf(this) : -1;
}

void TKDColumn::changed(bool layout)
{
    if (!m_collection)
        return;
    if (layout)
        m_collection->Changed();
    else if (TKDCustomGrid *grid = Grid())
        grid->viewport()->update();
}

void TKDColumn::SetAlignment(TKDColumnAlignment value)
{
    m_alignment = value;
    changed(false);
}

void TKDColumn::SetColName(const QString &value)
{
    if (value == m_colName)
        return;
    if (m_collection) {
        for (int i = 0; i < m_collection->Count(); ++i) {
            const TKDColumn *other = m_collection->GetItem(i);
            if (other != this && other->m_colName == value)
                throw EKDGrid::CreateResFmt(1002, {Variant(value)}, QStringLiteral("TKDColumn.SetColName()"), 10);
        }
    }
    m_colName = value;
}

void TKDColumn::SetColor(TColor value)
{
    m_color = value;
    changed(false);
}

void TKDColumn::SetComponentClassName(const QString &value)
{
    m_componentClassName = value;
    TKDCustomGrid *grid = Grid();
    if (!kdFindGridPanelClass(value))
        throw EKDGrid::CreateResFmt(1001, {Variant(value)}, QStringLiteral("TKDColumn.SetComponentClassName()"), 10);
    if (!grid)
        return;
    TKDCustomGridPanel *editor = grid->EditorOfClass(value);
    if (editor == m_editor)
        return;
    m_editor = editor;
    if (grid->IsEntered() && grid->GetSelectedKDColumn() == this) {
        grid->ClassChangeMark = true;
        grid->RefreshComponents(true);
    }
}

void TKDColumn::SetDisplayWidth(int value)
{
    m_displayWidth = value;
    if (Field())
        SetWidth(GetDefaultWidth());
}

void TKDColumn::SetFieldName(const QString &value)
{
    if (value == m_fieldName)
        return;
    m_fieldName = value;
    m_field = nullptr;
    if (TKDCustomGrid *grid = Grid()) {
        if (TDataSet *ds = grid->DataSet())
            if (TField *field = ds->FindField(value))
                SetField(field);
    }
    changed(false);
}

void TKDColumn::SetFont(const QFont &value)
{
    m_font = value;
    changed(false);
}

void TKDColumn::SetFontColor(TColor value)
{
    m_fontColor = value;
    changed(false);
}

void TKDColumn::SetTitleFontColor(TColor value)
{
    m_titleFontColor = value;
    changed(false);
}

void TKDColumn::SetReadOnly(bool value)
{
    m_readOnly = value;
    changed(false);
}

void TKDColumn::SetTitleAlignment(TKDColumnAlignment value)
{
    m_titleAlignment = value;
    changed(false);
}

void TKDColumn::SetTitleCaption(const QString &value)
{
    m_titleCaption = value;
    changed(false);
}

void TKDColumn::SetTitleColor(TColor value)
{
    m_titleColor = value;
    changed(false);
}

void TKDColumn::SetTitleFont(const QFont &value)
{
    m_titleFont = value;
    changed(false);
}

void TKDColumn::SetVisible(bool value)
{
    if (value == m_visible)
        return;
    TKDCustomGrid *grid = Grid();
    // The only column on screen stays there.
    if (!value && grid && grid->VisibleColumnCount() == 1 && grid->GetVisibleKDColumn(0) == this) {
        m_visible = false;
        m_keptOnScreen = true;
        return;
    }
    if (!value && grid && grid->GetSelectedKDColumn() == this && m_editor && m_editor->IsShown())
        m_editor->HideEditor();
    m_visible = value;
    m_keptOnScreen = false;
    changed(true);
}

void TKDColumn::SetWidth(int value)
{
    m_width = value;
    changed(true);
}

TField *TKDColumn::Field() const
{
    if (m_field)
        return m_field;
    if (TKDCustomGrid *grid = Grid())
        if (TDataSet *ds = grid->DataSet(); ds && ds->Active() && !m_fieldName.isEmpty())
            m_field = ds->FindField(m_fieldName);
    return m_field;
}

void TKDColumn::SetField(TField *field)
{
    if (field == m_field)
        return;
    m_field = field;
    if (field)
        m_fieldName = field->FieldName();
}

int TKDColumn::GetDefaultWidth() const
{
    TField *field = Field();
    if (!field)
        return 64;
    const QFontMetrics metrics(m_font);
    const int chars = m_displayWidth > 0 ? m_displayWidth : field->DisplayWidth();
    int width = metrics.horizontalAdvance(QLatin1Char('0')) * chars + 4;
    TKDCustomGrid *grid = Grid();
    if (grid && grid->Options().testFlag(kdgoTitles))
        width = std::max(width, QFontMetrics(m_titleFont).horizontalAdvance(m_titleCaption) + 4);
    return width;
}

void TKDColumn::RestoreDefaults()
{
    TKDCustomGrid *grid = Grid();
    TField *field = Field();
    if (field) {
        m_colName = m_fieldName;
        SetComponentClassName(field->DataType() == ftBoolean ? QStringLiteral("TKDGridCheckBox")
                                                              : QStringLiteral("TKDGridEdit"));
        m_visible = field->Visible();
        m_displayWidth = field->DisplayWidth();
    }
    m_alignment = field && isNumericType(field->DataType()) ? kdcaRightJustify : kdcaLeftJustify;
    m_readOnly = false;
    Sizeable = true;
    TabStop = true;
    Tag = 0;
    m_titleAlignment = kdcaLeftJustify;
    m_titleCaption = field ? field->DisplayName() : m_colName;
    if (grid) {
        m_color = grid->Color();
        m_font = grid->font();
        m_titleColor = grid->FixedColor();
        m_titleFont = grid->font();
    }
    m_width = GetDefaultWidth();
    changed(true);
}

void TKDColumn::Assign(const TKDColumn &source)
{
    if (m_collection)
        m_collection->BeginUpdate();
    try {
        SetFieldName(source.m_fieldName);
        SetVisible(source.m_visible);
        SetAlignment(source.m_alignment);
        SetColName(source.m_colName);
        SetColor(source.m_color);
        if (!source.m_componentClassName.isEmpty())
            SetComponentClassName(source.m_componentClassName);
        SetFont(source.m_font);
        SetFontColor(source.m_fontColor);
        FooterTexts = source.FooterTexts;
        SetReadOnly(source.m_readOnly);
        Sizeable = source.Sizeable;
        TabStop = source.TabStop;
        Tag = source.Tag;
        SetTitleAlignment(source.m_titleAlignment);
        SetTitleCaption(source.m_titleCaption);
        SetTitleColor(source.m_titleColor);
        SetTitleFont(source.m_titleFont);
        SetTitleFontColor(source.m_titleFontColor);
        m_displayWidth = source.m_displayWidth;
        SetWidth(source.m_width);
        m_context->SetMess(source.m_context->Mess());
        m_context->SetDll(source.m_context->Dll());
    } catch (...) {
        if (m_collection)
            m_collection->EndUpdate();
        throw;
    }
    if (m_collection)
        m_collection->EndUpdate();
}
