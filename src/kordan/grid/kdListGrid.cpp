#include "kdListGrid.h"

#include "kordan/app/EKDAppli.h"
#include "kdGridColumn.h"
#include "kdGridColumns.h"
#include "kordan/controls/kdListLookup.h"

#include "platform/data/TField.h"
#include "platform/ui/KeyDispatcher.h"

TKDListGrid::TKDListGrid(QWidget *parent) : TKDCustomGrid(parent)
{
    SetReadOnly(true);
    SetOptions(kdgoTitles | kdgoIndicator | kdgoColumnResize | kdgoColLines | kdgoRowLines | kdgoRowSelect
               | kdgoAlwaysShowSelection);
    SetColor(0xA2FFFF);
}

TKDListGrid::~TKDListGrid() = default;

TKDListLookup *TKDListGrid::KDListLookup() const
{
    return m_lookup;
}

void TKDListGrid::SetKDListLookup(TKDListLookup *lookup)
{
    m_lookup = lookup;
    relinkLookup();
}

void TKDListGrid::SetKeyKDColumnIndex(int index)
{
    m_keyColumnIndex = index;
    m_keyColumn = GetKDColumn(index);
    for (int i = 0; i < KDColumns()->Count(); ++i) {
        TKDColumn *column = KDColumns()->GetItem(i);
        if (column->TitleFontColor() == clRed)
            column->SetTitleFontColor(clBlack);
        if (column->FontColor() == clRed)
            column->SetFontColor(clBlack);
    }
    m_keyColumn->SetTitleFontColor(clRed);
    m_keyColumn->SetFontColor(clRed);
    relinkLookup();
    followKeyColumn();
}

void TKDListGrid::relinkLookup()
{
    if (!m_lookup)
        return;
    if (m_keyColumn)
        m_lookup->SetKeyField(m_keyColumn->FieldName());
    m_lookup->SetListSource(DataSource());
    m_lookup->SetText(QString());
}

void TKDListGrid::followKeyColumn()
{
    if (!m_lookup || !m_keyColumn)
        return;
    TField *field = m_keyColumn->Field();
    m_lookup->SetText(field ? field->AsString() : QString());
}

void TKDListGrid::UpdateComponentField()
{
    TKDCustomGrid::UpdateComponentField();
    if (m_keyColumnIndex >= 0)
        SetKeyKDColumnIndex(m_keyColumnIndex);
}

void TKDListGrid::linkActiveChanged(bool active)
{
    TKDCustomGrid::linkActiveChanged(active);
    relinkLookup();
}

void TKDListGrid::KeyDown(Word &Key, TShiftState Shift)
{
    const Word key = Key;
    TKDCustomGrid::KeyDown(Key, Shift);
    if (!m_lookup)
        return;
    if (key == VK_BACK || key == VK_DELETE || (key >= 48 && key <= 111)) {
        if (Key == 0)
            return;
        m_lookup->setFocus(Qt::OtherFocusReason);
        // The search starts with the key typed alone.
        m_lookup->selectAll();
        KeyDispatcher::PostKeyDown(m_lookup, key, Shift);
        Key = 0;
        DropPendingChar();
    } else if (key == VK_PRIOR || key == VK_NEXT || key == VK_UP || key == VK_DOWN) {
        followKeyColumn();
    }
}

void TKDListGrid::GridMouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y, bool doubleClick)
{
    TKDCustomGrid::GridMouseDown(Button, Shift, X, Y, doubleClick);
    followKeyColumn();
}
