#pragma once
// The chart editor's list of a chart's series: one row per series, in the
// chart's order, with four columns (the type's icon, the Active check, the
// series colour as the legend draws it, the title). The user reorders
// series by dragging a title or with MoveUp/MoveDown, switches them on and
// off, changes a colour, a class or a title, clones, adds and deletes.
//
// Row i always stands for the chart's series i. The list box owns neither
// the chart nor its series: those it frees, replaces or clones belong to the
// chart's owner. The chart is watched: when it is freed, Chart becomes null.
// OtherItems (not owned, watched) is a second list kept in step with the
// rows: the series editor's combo box.
#include "TListBoxSections.h"
#include "platform/ui/UiEvents.h"

#include <QComboBox>
#include <QHash>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>

#include <functional>
#include <memory>

class TChartSeries;
class TClass;
class TComponent;
class TCustomChart;
class TRGComponentWatch;

class TRGChartListBox : public QListWidget
{
    Q_OBJECT

public:
    using TDblClickSeriesEvent = std::function<void(TRGChartListBox *Sender, int Index)>;

    // Rows 27 pixels high, multiple selection, the four usual sections.
    explicit TRGChartListBox(QWidget *parent = nullptr);
    ~TRGChartListBox() override;

    // The Delete key deletes the selected series.
    bool AllowDeleteSeries = true;
    // Deleting asks for confirmation (Yes/No) first.
    bool AskDelete = true;

    TCustomChart *Chart() const { return m_chart; }
    // Refills the list with nothing to select; null empties it.
    void SetChart(TCustomChart *value);
    QComboBox *OtherItems() const { return m_otherItems; }
    void SetOtherItems(QComboBox *value) { m_otherItems = value; }

    TListBoxSections &Sections() { return m_sections; }
    const TListBoxSections &Sections() const { return m_sections; }
    bool ShowSeriesIcon() const { return m_sections.Section(TListBoxSections::Icon).Visible; }
    void SetShowSeriesIcon(bool value) { setSectionVisible(TListBoxSections::Icon, value); }
    bool ShowActiveCheck() const { return m_sections.Section(TListBoxSections::ActiveCheck).Visible; }
    void SetShowActiveCheck(bool value) { setSectionVisible(TListBoxSections::ActiveCheck, value); }
    bool ShowSeriesColor() const { return m_sections.Section(TListBoxSections::SeriesColor).Visible; }
    void SetShowSeriesColor(bool value) { setSectionVisible(TListBoxSections::SeriesColor, value); }
    bool ShowSeriesTitle() const { return m_sections.Section(TListBoxSections::Title).Visible; }
    void SetShowSeriesTitle(bool value) { setSectionVisible(TListBoxSections::Title, value); }

    // After a mouse press, and when a refill selects nothing.
    TNotifyEvent OnOtherItemsChange;
    // After every refill, click and reordering.
    TNotifyEvent OnRefresh;
    // A double click on the title of a selected row.
    TDblClickSeriesEvent OnDblClickSeries;

    // Refills the rows (and OtherItems) from the chart and selects Series,
    // else the first row.
    void FillSeries(TChartSeries *Series);
    // The current row's series; null without one.
    TChartSeries *SelectedSeries() const;
    // Moves the current series one place.
    void MoveUp();
    void MoveDown();
    // Exchanges rows A and B, in OtherItems and in the chart's order, and
    // selects B. Nothing without a chart or out of range.
    void SwapSeries(int A, int B);
    // Frees the selected series, after "Supprimer %s?" when AskDelete.
    void DeleteSeries();
    // Adds a copy of the current series and selects it.
    void CloneSeries();
    // Asks a new title for the current series in an input box.
    void RenameSeries();
    // A series of a type chosen in the gallery, listed and selected; null
    // when cancelled or without a chart.
    TChartSeries *AddSeriesGallery();
    // Changes the class of every selected series: the first through the
    // gallery, the others to the class it gave.
    void ChangeTypeSeries();

    // The drag handlers: only an item of this list may be dropped here; a
    // drop on another row exchanges it with the current one. Y in the
    // viewport's coordinates.
    bool AcceptsDrag(const QObject *Source, int Y) const;
    void DropAt(const QObject *Source, int Y);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    friend class TRGChartListBoxDelegate;

    void setSectionVisible(int index, bool visible);
    void chartFreed(TComponent *component);
    void clearRows();
    TChartSeries *rowSeries(int row) const;
    QList<int> selectedRows() const;
    void drawRow(QPainter &painter, const QRect &rect, int row, bool selected) const;
    void updateCursor(const QPoint &pos);
    void selectOnly(int row);
    QPixmap seriesIcon(const TChartSeries &series) const;

    TCustomChart *m_chart = nullptr;
    QPointer<QComboBox> m_otherItems;
    TListBoxSections m_sections;
    std::unique_ptr<TRGComponentWatch> m_watch;
    bool m_doubleClicked = false;
    bool m_dragAllowed = false;
    bool m_destroying = false;
    mutable QHash<const TClass *, QPixmap> m_icons;
};
