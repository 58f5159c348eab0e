#pragma once
// The series gallery's grid of miniature charts: one per series type of a
// page, in cells of Cols columns (4) and Rows rows (3, more when a page
// holds more than 12 types), the selected one highlighted. The panel owns
// its charts; a chart's cell is column Tag mod Cols, row Tag div Cols.
#include "platform/ui/UiEvents.h"

#include <QFrame>
#include <QList>
#include <QRect>

class TChartSeries;
class TRGGalleryChart;
struct TTeeSeriesType;

class TTeeGalleryPanel : public QFrame
{
    Q_OBJECT

public:
    explicit TTeeGalleryPanel(QWidget *parent);
    ~TTeeGalleryPanel() override;

    // The 3D look of every miniature.
    bool Gallery3D = true;
    // The series whose type FindSelected preselects; not owned, may be null.
    TChartSeries *CurrentSeries = nullptr;
    int Rows = 3;
    int Cols = 4;
    // One cell, in pixels; computed by ResizeCharts.
    int RowHeight = 0;
    int ColWidth = 0;

    const QList<TRGGalleryChart *> &Charts() const { return m_charts; }
    // Null when none is.
    TRGGalleryChart *SelectedChart() const { return m_selected; }

    // A double click or Enter on a miniature.
    TNotifyEvent OnSelectedChart;
    // The highlighted miniature changed.
    TNotifyEvent OnChangeChart;

    // The miniature of Type at Index (its Tag), placed in its cell.
    TRGGalleryChart *CreateChart(const TTeeSeriesType &Type, int Index);
    // Frees every miniature; the selection with them.
    void FreeCharts();
    // Every miniature to its cell for the panel's size.
    void ResizeCharts();
    // Every miniature in 3D or flat.
    void Set3D(bool Value);

    void SelectChart(TRGGalleryChart *Chart);
    // Highlights the selection, the first miniature when none is selected.
    void ShowSelected();
    // Selects the miniature of CurrentSeries' class (no function), else the first.
    void FindSelected();
    void ChooseChart(TRGGalleryChart *Chart);
    // Enter chooses the selected miniature, the arrows move the selection
    // by one cell; true when the key was one of them. Nothing without a
    // selection.
    bool MoveSelection(int Key);

    // The cell of index in a grid of rows x cols over a panel of size
    // (inset: the panel's bevel and border), cut at the panel's inner edge.
    static QRect CellRect(int Index, int Rows, int Cols, const QSize &PanelSize, int Inset);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeChart(TRGGalleryChart *chart) const;
    void showPlain(TRGGalleryChart *chart) const;
    void updateAxisLabels(TRGGalleryChart *chart) const;
    int inset() const;

    QList<TRGGalleryChart *> m_charts;
    TRGGalleryChart *m_selected = nullptr;
};
