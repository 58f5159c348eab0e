#pragma once
// The grid's view of its dataset as an item model: one row per record of the
// data link's window (the rows the grid can show, never the whole dataset),
// one column per visible grid column. Values are read on demand from the
// dataset's buffers; the grid tells the model when the window changed.
#include <QAbstractTableModel>

class TKDCustomGrid;
class TField;

class TKDGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TKDGridModel(TKDCustomGrid *grid);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    // DisplayRole: the field's display text; EditRole: its text;
    // TextAlignmentRole: the column's alignment.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Horizontal: the column titles; vertical: the record numbers.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The window moved or its values changed; a change of its size or of
    // the columns resets the model.
    void windowChanged();
    // One field of the current record changed (nullptr: the whole record).
    void recordChanged(TField *field);

private:
    template <typename F>
    auto atRow(int row, F read) const;

    TKDCustomGrid *m_grid;
    int m_rows = 0;
    int m_columns = 0;
};
