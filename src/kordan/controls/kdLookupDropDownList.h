#pragma once
// The drop-down list of the framework lookup: the rows of the list dataset
// under the edit. It never takes the focus; the lookup drives it.
#include "platform/rtl/Variant.h"

#include <QListWidget>
#include <functional>
#include <vector>

class TKDDropDownList : public QListWidget
{
public:
    struct Row
    {
        QString key;
        QString text;
    };

    explicit TKDDropDownList(QWidget *parent = nullptr);

    void SetRows(std::vector<Row> rows);
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    // The key of the selected row; Null when none is selected.
    Variant SelectedKey() const;
    // Selects the row of that key, or none.
    void SelectKey(const QString &key);
    // Moves the selection by Delta rows, within the list.
    void MoveSelection(int delta);

    // A left click chose a row.
    std::function<void()> OnRowClicked;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::vector<Row> m_rows;
};
