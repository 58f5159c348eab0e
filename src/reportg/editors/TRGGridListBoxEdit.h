#pragma once
// The input grid's cell editor of list-box columns. A value is two string
// fields of the grid's table, the code and right after it the wording; the
// code's column is the one edited. A choice writes both in one post; the
// Busy guard keeps the display of a record from writing it back.
#include "kordan/grid/kdGridPanel.h"

#include <QList>

#include <memory>

class TComponent;
class TRGComponentWatch;
class TRGGraphicControl;
class TRGListBox;
class TRGListBoxEditDataLink;
class TRGListBoxEditForGrid;

class TRGGridListBoxEdit : public TKDCustomGridPanel
{
    Q_OBJECT

public:
    explicit TRGGridListBoxEdit(QWidget *parent);
    explicit TRGGridListBoxEdit(TKDCustomGrid *grid);
    ~TRGGridListBoxEdit() override;

    TRGListBoxEditForGrid *Edit() const { return m_editor; }
    TRGListBoxEditDataLink *DataLink() const { return m_dataLink.get(); }
    bool Busy() const { return m_busy; }

    void UpdateDataField() override;
    void UpdateDataSource() override;
    void UpdateEvents() override;
    // The column's font, and its size to the list box.
    void UpdateFont() override;
    // The editor's button.
    QWidget *GetEditorHandle() const override;
    bool OwnsHandle(const QWidget *w) const override;
    // Left and Right always move between columns.
    bool IsGridKey(Word key, TShiftState shift) const override;
    void TakeFocus() override;
    void SetEditorBounds(const QRect &rect) override;

    // The list box whose array field has that name (ignoring case); null
    // when none.
    TRGListBox *FindListBox(const QString &FieldName);

private:
    void createEdit();
    void displayStep();
    void writeStep();
    // The controls of the grid's columns, copied on first use; those freed
    // since are gone from the copy.
    const QList<TRGGraphicControl *> &listBoxes();
    void controlFreed(TComponent *component);

    TRGListBoxEditForGrid *m_editor = nullptr;
    std::unique_ptr<TRGListBoxEditDataLink> m_dataLink;
    std::unique_ptr<TRGComponentWatch> m_watch;
    QList<TRGGraphicControl *> m_listBoxes;
    // The same, as the components the watch names when they are freed.
    QList<TComponent *> m_listBoxComponents;
    bool m_listBoxesTaken = false;
    bool m_busy = false;
};
