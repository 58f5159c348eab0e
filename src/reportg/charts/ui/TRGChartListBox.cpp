#include "TRGChartListBox.h"

#include "reportg/editors/RGComponentWatch.h"

#include <QComboBox>

TRGChartListBox::TRGChartListBox(QWidget *parent)
    : QListWidget(parent), m_watch(std::make_unique<TRGComponentWatch>([this](TComponent *c) { chartFreed(c); }))
{
}

TRGChartListBox::~TRGChartListBox() = default;

void TRGChartListBox::SetChart(TCustomChart *value) { m_chart = value; }
void TRGChartListBox::FillSeries(TChartSeries *) {}
TChartSeries *TRGChartListBox::SelectedSeries() const { return nullptr; }
void TRGChartListBox::MoveUp() {}
void TRGChartListBox::MoveDown() {}
void TRGChartListBox::SwapSeries(int, int) {}
void TRGChartListBox::DeleteSeries() {}
void TRGChartListBox::CloneSeries() {}
void TRGChartListBox::RenameSeries() {}
TChartSeries *TRGChartListBox::AddSeriesGallery() { return nullptr; }
void TRGChartListBox::ChangeTypeSeries() {}
bool TRGChartListBox::AcceptsDrag(const QObject *, int) const { return false; }
void TRGChartListBox::DropAt(const QObject *, int) {}
void TRGChartListBox::mousePressEvent(QMouseEvent *event) { QListWidget::mousePressEvent(event); }
void TRGChartListBox::mouseMoveEvent(QMouseEvent *event) { QListWidget::mouseMoveEvent(event); }
void TRGChartListBox::mouseDoubleClickEvent(QMouseEvent *event) { QListWidget::mouseDoubleClickEvent(event); }
void TRGChartListBox::mouseReleaseEvent(QMouseEvent *event) { QListWidget::mouseReleaseEvent(event); }
void TRGChartListBox::keyReleaseEvent(QKeyEvent *event) { QListWidget::keyReleaseEvent(event); }
void TRGChartListBox::dragEnterEvent(QDragEnterEvent *event) { QListWidget::dragEnterEvent(event); }
void TRGChartListBox::dragMoveEvent(QDragMoveEvent *event) { QListWidget::dragMoveEvent(event); }
void TRGChartListBox::dropEvent(QDropEvent *event) { QListWidget::dropEvent(event); }
void TRGChartListBox::startDrag(Qt::DropActions supportedActions) { QListWidget::startDrag(supportedActions); }
void TRGChartListBox::setSectionVisible(int index, bool visible)
{
    m_sections.SetVisible(index, visible);
    viewport()->update();
}
void TRGChartListBox::chartFreed(TComponent *) { m_chart = nullptr; }
void TRGChartListBox::clearRows() {}
TChartSeries *TRGChartListBox::rowSeries(int) const { return nullptr; }
QList<int> TRGChartListBox::selectedRows() const { return {}; }
void TRGChartListBox::drawRow(QPainter &, const QRect &, int, bool) const {}
void TRGChartListBox::updateCursor(const QPoint &) {}
