#include "kdLookupDropDownList.h"

#include <QMouseEvent>

TKDDropDownList::TKDDropDownList(QWidget *parent) : QListWidget(parent)
{
    // A tool-tip window is never activated, on any platform: the lookup keeps
    // its window active and the focus.
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    // Pale yellow.
    setStyleSheet(QStringLiteral("QListWidget { background: #FFFFA2; }"));
}

void TKDDropDownList::SetRows(std::vector<Row> rows)
{
    m_rows = std::move(rows);
    clear();
    for (const Row &row : m_rows)
        addItem(row.text);
}

Variant TKDDropDownList::SelectedKey() const
{
    const int row = currentRow();
    if (row < 0 || row >= RowCount())
        return Variant::Null();
    return Variant(m_rows[static_cast<size_t>(row)].key);
}

void TKDDropDownList::SelectKey(const QString &key)
{
    for (int i = 0; i < RowCount(); ++i) {
        if (m_rows[static_cast<size_t>(i)].key == key) {
            setCurrentRow(i);
            return;
        }
    }
    setCurrentRow(-1);
}

void TKDDropDownList::MoveSelection(int delta)
{
    if (RowCount() == 0)
        return;
    const int from = currentRow() < 0 ? (delta > 0 ? -1 : RowCount()) : currentRow();
    setCurrentRow(qBound(0, from + delta, RowCount() - 1));
}

void TKDDropDownList::mouseReleaseEvent(QMouseEvent *event)
{
    QListWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && OnRowClicked)
        OnRowClicked();
}
