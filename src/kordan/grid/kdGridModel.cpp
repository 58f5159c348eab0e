#include "kdGridModel.h"

#include "kdGrid.h"
#include "kdGridColumn.h"
#include "kdGridDataLink.h"

#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"

TKDGridModel::TKDGridModel(TKDCustomGrid *grid) : QAbstractTableModel(grid), m_grid(grid) {}

int TKDGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int TKDGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

// Runs read with the link's window on row, and puts the window back.
template <typename F>
auto TKDGridModel::atRow(int row, F read) const
{
    TKDGridDataLink *link = m_grid->DataLink();
    const int saved = link->ActiveRecord();
    link->SetActiveRecord(row);
    struct Restore
    {
        TKDGridDataLink *link;
        int saved;
        ~Restore() { link->SetActiveRecord(saved); }
    } restore{link, saved};
    return read();
}

QVariant TKDGridModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || index.row() >= m_grid->DataLink()->RecordCount()
        || index.column() >= m_grid->VisibleColumnCount())
        return {};
    TKDColumn *column = m_grid->GetVisibleKDColumn(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        TField *field = column->Field();
        if (!field)
            return QString();
        return atRow(index.row(), [&] { return role == Qt::DisplayRole ? field->DisplayText() : field->Text(); });
    }
    case Qt::TextAlignmentRole:
        switch (column->Alignment()) {
        case kdcaRightJustify:
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        case kdcaCenter:
            return QVariant::fromValue(Qt::AlignHCenter | Qt::AlignVCenter);
        default:
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        }
    default:
        return {};
    }
}

QVariant TKDGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return {};
    if (orientation == Qt::Horizontal) {
        if (section >= m_columns || section >= m_grid->VisibleColumnCount())
            return {};
        return m_grid->GetVisibleKDColumn(section)->TitleCaption();
    }
    if (section >= m_rows || section >= m_grid->DataLink()->RecordCount())
        return {};
    TDataSet *ds = m_grid->DataSet();
    return atRow(section, [&] { return ds->RecNo(); });
}

void TKDGridModel::windowChanged()
{
    TKDGridDataLink *link = m_grid->DataLink();
    const int rows = link->Active() ? link->RecordCount() : 0;
    const int columns = m_grid->VisibleColumnCount();
    if (rows != m_rows || columns != m_columns) {
        beginResetModel();
        m_rows = rows;
        m_columns = columns;
        endResetModel();
        return;
    }
    if (rows > 0 && columns > 0)
        emit dataChanged(index(0, 0), index(rows - 1, columns - 1));
    if (rows > 0)
        emit headerDataChanged(Qt::Vertical, 0, rows - 1);
}

void TKDGridModel::recordChanged(TField *field)
{
    TKDGridDataLink *link = m_grid->DataLink();
    if (!link->Active() || m_rows == 0 || m_columns == 0)
        return;
    const int row = link->ActiveRecord();
    if (row < 0 || row >= m_rows)
        return;
    for (int c = 0; c < m_columns; ++c)
        if (!field || m_grid->GetVisibleKDColumn(c)->Field() == field)
            emit dataChanged(index(row, c), index(row, c));
}
