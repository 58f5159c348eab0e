/*
 * Shows a chart's series as rows painted column by column, where they can be reordered, deleted,
 * cloned, renamed, retyped and recoloured. Row i stands for series i of the chart, and an optional
 * combo box repeats the entries in the same order, so a change of order or number must reach all
 * three. Deleting, adding, cloning and retyping refill everything through FillSeries; swapping and
 * renaming patch the entries in place. The mouse handlers use the sections to tell a toggle, an
 * edit and a drag apart, and a drop ends in SwapSeries.
 */
#include "TRGChartListBox.h"

#include "RGSeriesGallery.h"
#include "RGSeriesItems.h"
#include "RGSeriesTypeIcon.h"
#include "platform/component/Class.h"
#include "platform/ui/Colors.h"
#include "platform/ui/TForm.h"
#include "reportg/charts/model/ChartSeriesTools.h"
#include "reportg/charts/model/TChartSeries.h"
#include "reportg/charts/model/TCustomChart.h"
#include "reportg/charts/render/ChartLegendPainter.h"
#include "reportg/editors/RGComponentWatch.h"
#include "reportg/model/base/IRGReportUserInterface.h"

#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>

namespace {

constexpr int itemHeight = 27;
// The check painted in the active column, in pixels.
constexpr int checkSize = 12;
const char *const rowMimeType = "application/x-rg-chart-list-row";

} // namespace

// Draws each row through the list box, at the list's fixed row height.
class TRGChartListBoxDelegate : public QStyledItemDelegate
{
public:
    explicit TRGChartListBoxDelegate(TRGChartListBox *list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painter->save();
        const auto restore = qScopeGuard([painter] { painter->restore(); });
        m_list->drawRow(*painter, option.rect, index.row(), option.state & QStyle::State_Selected);
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        // Every row has this one height, which setUniformItemSizes in the list's constructor
        // relies on; drawRow centres the title with the same constant.
        return QSize(option.rect.width(), itemHeight);
    }

private:
    TRGChartListBox *m_list;
};

TRGChartListBox::TRGChartListBox(QWidget *parent)
    : QListWidget(parent), m_watch(std::make_unique<TRGComponentWatch>([this](TComponent *c) { chartFreed(c); }))
{
    setItemDelegate(new TRGChartListBoxDelegate(this));
    setUniformItemSizes(true);
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    // Without tracking, moves arrive only while a button is down, and updateCursor could not
    // follow a hovering mouse.
    setMouseTracking(true);
    connect(this, &QListWidget::clicked, this, [this] {
        if (OnRefresh)
            OnRefresh(this);
    });
}

TRGChartListBox::~TRGChartListBox()
{
    // From here on clearRows and FillSeries return at once, so a call that arrives during
    // destruction leaves the rows and the combo box alone.
    m_destroying = true;
}

void TRGChartListBox::setSectionVisible(int index, bool visible)
{
    m_sections.SetVisible(index, visible);
    viewport()->update();
}

void TRGChartListBox::SetChart(TCustomChart *value)
{
    // The old chart is unwatched while its pointer is still known. Setting the same chart again
    // simply watches it anew and refills the rows.
    if (m_chart)
        m_watch->Unwatch(m_chart);
    m_chart = value;
    if (!m_chart) {
        clearRows();
        return;
    }
    m_watch->Watch(m_chart);
    FillSeries(nullptr);
}

void TRGChartListBox::chartFreed(TComponent *component)
{
    if (component != m_chart)
        return;
    // The pointer is dropped before the rows are cleared, so a handler that runs while they go
    // finds no series instead of a freed one.
    m_chart = nullptr;
    clearRows();
}

void TRGChartListBox::clearRows()
{
    if (m_destroying)
        return;
    clear();
    if (m_otherItems)
        m_otherItems->clear();
}

void TRGChartListBox::selectOnly(int row)
{
    clearSelection();
    setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

// Rebuilds the rows and the combo box from the chart and selects Series. Without a chart it only
// clears them and calls no handler.
void TRGChartListBox::FillSeries(TChartSeries *Series)
{
    if (m_destroying)
        return;
    clearRows();
    if (!m_chart)
        return;
    int index = -1;
    for (int i = 0; i < m_chart->SeriesCount(); ++i) {
        TChartSeries *series = m_chart->Series(i);
        addItem(rgSeriesItemText(series));
        if (m_otherItems)
            m_otherItems->addItem(QIcon(rgSeriesLegendPicture(*series)), rgSeriesItemText(series),
                                  rgSeriesItemData(series));
        if (series == Series)
            index = i;
    }
    // A null Series, or one that is not in the chart, falls back to the first row.
    if (index < 0 && m_chart->SeriesCount() > 0)
        index = 0;
    if (index >= 0)
        selectOnly(index);
    else if (OnOtherItemsChange)
        OnOtherItemsChange(this);
    if (OnRefresh)
        OnRefresh(this);
}

TChartSeries *TRGChartListBox::rowSeries(int row) const
{
    // The limit is the chart's count, not the list's, so a row that has no series behind it gives
    // null.
    if (!m_chart || row < 0 || row >= m_chart->SeriesCount())
        return nullptr;
    return m_chart->Series(row);
}

TChartSeries *TRGChartListBox::SelectedSeries() const
{
    return rowSeries(currentRow());
}

QList<int> TRGChartListBox::selectedRows() const
{
    // The rows come out in ascending order, so the first one is the topmost selected row whatever
    // order they were clicked in; ChangeTypeSeries takes its model series from it.
    QList<int> rows;
    for (int i = 0; i < count(); ++i)
        if (item(i)->isSelected())
            rows << i;
    return rows;
}

void TRGChartListBox::MoveUp()
{
    const int row = currentRow();
    if (row > 0)
        SwapSeries(row, row - 1);
}

void TRGChartListBox::MoveDown()
{
    const int row = currentRow();
    if (row >= 0 && row < count() - 1)
        SwapSeries(row, row + 1);
}

void TRGChartListBox::SwapSeries(int A, int B)
{
    // The rows must exist both in the list and in the chart, since each is indexed below.
    if (!m_chart || A == B || A < 0 || B < 0 || A >= count() || B >= count() || A >= m_chart->SeriesCount()
        || B >= m_chart->SeriesCount())
        return;
    const QString textA = item(A)->text();
    item(A)->setText(item(B)->text());
    item(B)->setText(textA);
    // Text, data and icon move together, so a combo entry still describes one series. A combo box
    // with too few entries is left as it is.
    if (m_otherItems && A < m_otherItems->count() && B < m_otherItems->count()) {
        const QString otherText = m_otherItems->itemText(A);
        const QVariant otherData = m_otherItems->itemData(A);
        const QIcon otherIcon = m_otherItems->itemIcon(A);
        m_otherItems->setItemText(A, m_otherItems->itemText(B));
        m_otherItems->setItemData(A, m_otherItems->itemData(B));
        m_otherItems->setItemIcon(A, m_otherItems->itemIcon(B));
        m_otherItems->setItemText(B, otherText);
        m_otherItems->setItemData(B, otherData);
        m_otherItems->setItemIcon(B, otherIcon);
    }
    m_chart->ExchangeSeries(A, B);
    if (TForm *form = TForm::GetParentForm(this))
        form->SetActiveControl(this);
    // The selection follows the moved series: moving row 2 up swaps it with row 1 and leaves row 1
    // selected.
    selectOnly(B);
    viewport()->update();
    if (OnRefresh)
        OnRefresh(this);
}

void TRGChartListBox::DeleteSeries()
{
    const QList<int> rows = selectedRows();
    if (!m_chart || rows.isEmpty())
        return;
    if (AskDelete) {
        // One selected row is named in the question; several share a general wording.
        const TChartSeries *single = rows.size() == 1 ? rowSeries(rows.first()) : nullptr;
        const QString name = single ? single->Name() : QStringLiteral("(Séries sélectionnées)");
        if (!rgUserInterface().ConfirmYesNo(QStringLiteral("Supprimer %1?").arg(name)))
            return;
    }
    TChartSeries *next = nullptr;
    int index = 0;
    // row counts the rows as they were, index the place in the shrinking chart, which relies on a
    // deleted series leaving the chart at once. With A, B, C, D and rows 1 and 2 selected, row 0
    // moves index to 1, B is deleted there, C slides into place 1 and is deleted there too, and D
    // is kept.
    for (int row = 0; row < count(); ++row) {
        if (!rows.contains(row)) {
            ++index;
            continue;
        }
        if (index >= m_chart->SeriesCount())
            break;
        delete m_chart->Series(index);
        const int left = m_chart->SeriesCount();
        // The series that slid into the gap is selected next, or the last one left when the gap
        // was at the end. It is worked out again after each deletion, so it cannot point to a
        // series deleted later in the loop.
        next = index < left ? m_chart->Series(index) : left > 0 ? m_chart->Series(left - 1) : nullptr;
    }
    FillSeries(next);
}

void TRGChartListBox::CloneSeries()
{
    // The refill selects the copy; without a current series nothing happens.
    if (TChartSeries *series = SelectedSeries())
        FillSeries(CloneChartSeries(*series));
}

void TRGChartListBox::RenameSeries()
{
    const int row = currentRow();
    TChartSeries *series = rowSeries(row);
    if (!series)
        return;
    QString value = rgSeriesItemText(series);
    // A cancelled or empty entry changes neither the title nor the rows.
    if (rgUserInterface().InputQuery(QStringLiteral("Modifier le titre de série"),
                                     QStringLiteral("Titre de la nouvelle série :"), value)
        && !value.isEmpty()) {
        // The name typed again leaves the title as it was.
        if (value != series->Name())
            series->SetTitle(value);
        item(row)->setText(value);
        if (m_otherItems && row < m_otherItems->count())
            m_otherItems->setItemText(row, value);
    }
    // This also runs after a cancel, and reduces a multiple selection to the current row.
    selectOnly(row);
}

TChartSeries *TRGChartListBox::AddSeriesGallery()
{
    if (!m_chart)
        return nullptr;
    TChartSeries *series = rgNewSeriesFromGallery(m_chart->Owner(), SelectedSeries(), m_chart, true);
    if (series)
        FillSeries(series);
    return series;
}

// The first selected series sets the class; the others follow it. A
// cancelled gallery leaves every series as it was.
void TRGChartListBox::ChangeTypeSeries()
{
    const QList<int> rows = selectedRows();
    if (!m_chart || rows.isEmpty())
        return;
    TChartSeries *first = rowSeries(rows.first());
    if (!first)
        return;
    // The gallery starts from the chart's present 3D setting and may change this copy; the chart
    // receives it only once the gallery is accepted.
    bool view3D = m_chart->View3D();
    const TClass *functionClass = nullptr;
    const TClass *seriesClass = nullptr;
    if (!rgRunSeriesGallery(m_chart->Owner(), first, false, functionClass, view3D, seriesClass))
        return;
    m_chart->SetView3D(view3D);
    TChartSeries *last = nullptr;
    for (int row : rows) {
        TChartSeries *series = rowSeries(row);
        if (!series)
            continue;
        ChangeSeriesType(series, seriesClass);
        last = series;
    }
    // The refill drops the multiple selection and asks for the last series changed.
    FillSeries(last);
}

bool TRGChartListBox::AcceptsDrag(const QObject *Source, int) const
{
    // Only drags that began in this list are taken; the height plays no part.
    return Source == this;
}

void TRGChartListBox::DropAt(const QObject *Source, int Y)
{
    if (!AcceptsDrag(Source, Y))
        return;
    // Only the height picks the row, so a fixed x near the left edge is enough. Below the last row
    // the index is invalid and nothing moves.
    const QModelIndex target = indexAt(QPoint(1, Y));
    const int current = currentRow();
    // The two rows change places and nothing is inserted: row 0 dropped on row 3 leaves rows 1 and
    // 2 where they are.
    if (target.isValid() && current >= 0 && target.row() != current)
        SwapSeries(current, target.row());
}

QPixmap TRGChartListBox::seriesIcon(const TChartSeries &series) const
{
    const TClass *seriesClass = series.ClassType();
    // An icon is rendered once per series class and then kept, because every repaint of a row asks
    // for it.
    auto found = m_icons.constFind(seriesClass);
    if (found != m_icons.constEnd())
        return *found;
    return *m_icons.insert(seriesClass, rgSeriesTypeIcon(seriesClass));
}

void TRGChartListBox::drawRow(QPainter &painter, const QRect &rect, int row, bool selected) const
{
    const QColor base = palette().color(QPalette::Base);
    painter.fillRect(rect, selected ? palette().color(QPalette::Highlight) : base);
    // Only the title column shows the selection.
    const int titleLeft = rect.left() + m_sections.SectionLeft(TListBoxSections::Title);
    // At the usual widths the title starts at 68, so the first 64 pixels go back to the base
    // colour and the highlight begins 4 pixels before the text. With every earlier column hidden
    // the width would be -4, hence the lower limit of 0.
    painter.fillRect(QRect(rect.left(), rect.top(), std::max(0, titleLeft - 4 - rect.left()), rect.height()), base);
    TChartSeries *series = rowSeries(row);
    if (!series)
        return;
    const auto left = [&](int section) { return rect.left() + m_sections.SectionLeft(section); };
    const auto visible = [&](int section) { return m_sections.Section(section).Visible; };

    if (visible(TListBoxSections::Icon))
        painter.drawPixmap(left(TListBoxSections::Icon), rect.top() + 2, seriesIcon(*series));
    // A series coloured point by point has no single colour to show; the double click on this
    // column skips it as well.
    if (visible(TListBoxSections::SeriesColor) && !series->ColorEachPoint()) {
        // At the usual widths the column starts at 42, so the rectangle starts at 40, is 26 wide
        // and shrinks by 4 on each side: the symbol spans 18 pixels from x = 44.
        const QRect symbol = QRect(left(TListBoxSections::SeriesColor) - 2, rect.top(),
                                   m_sections.Section(TListBoxSections::SeriesColor).Width, rect.height())
                                 .adjusted(4, 4, -4, -4);
        // The symbol is drawn between save and restore, so its painter settings do not carry over
        // to the check and the title.
        painter.save();
        const auto restore = qScopeGuard([&painter] { painter.restore(); });
        DrawChartLegendSymbol(painter, *series, -1, symbol);
    }
    if (visible(TListBoxSections::ActiveCheck)) {
        QStyleOptionButton check;
        check.initFrom(this);
        check.rect = QRect(left(TListBoxSections::ActiveCheck), rect.top() + 6, checkSize, checkSize);
        check.state = QStyle::State_Enabled | (series->Active() ? QStyle::State_On : QStyle::State_Off);
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &check, &painter, this);
    }
    if (visible(TListBoxSections::Title)) {
        painter.setPen(selected ? palette().color(QPalette::HighlightedText) : palette().color(QPalette::Text));
        painter.setBrush(Qt::NoBrush);
        const QFontMetrics metrics(font());
        // drawText takes the baseline, so the ascent is added to the centred top: a font 15 high
        // with an ascent of 12 gives 6 + 12 = 18 pixels below the row's top.
        const int top = rect.top() + (itemHeight - metrics.height()) / 2;
        painter.drawText(left(TListBoxSections::Title), top + metrics.ascent(), item(row)->text());
    }
}

void TRGChartListBox::mousePressEvent(QMouseEvent *event)
{
    // The base class goes first because it moves the current row and the selection to the click;
    // the code below works on that result.
    QListWidget::mousePressEvent(event);
    m_dragAllowed = false;
    if (currentRow() < 0)
        return;
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    if (TChartSeries *series = index.isValid() ? rowSeries(index.row()) : nullptr) {
        if (m_sections.IsInSection(TListBoxSections::ActiveCheck, pos.x())) {
            // The check toggles on the press itself, whether or not the row was selected before.
            series->SetActive(!series->Active());
            viewport()->update();
        } else if (m_sections.IsInSection(TListBoxSections::Title, pos.x())) {
            // Only a plain left press on the title arms a drag, since Shift and Ctrl serve to
            // extend the selection. The first press after a double click does not arm one either;
            // the flag is reset just below.
            m_dragAllowed = !m_doubleClicked && !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))
                            && (event->buttons() & Qt::LeftButton);
        }
    }
    m_doubleClicked = false;
    if (OnOtherItemsChange)
        OnOtherItemsChange(this);
}

void TRGChartListBox::mouseMoveEvent(QMouseEvent *event)
{
    updateCursor(event->position().toPoint());
    QListWidget::mouseMoveEvent(event);
}

void TRGChartListBox::mouseReleaseEvent(QMouseEvent *event)
{
    QListWidget::mouseReleaseEvent(event);
    m_dragAllowed = false;
}

void TRGChartListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QListWidget::mouseDoubleClickEvent(event);
    m_doubleClicked = true;
    m_dragAllowed = false;
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    // A double click can leave its row unselected, for example with Ctrl held; nothing is edited
    // then.
    if (!index.isValid() || !item(index.row())->isSelected())
        return;
    TChartSeries *series = rowSeries(index.row());
    if (!series)
        return;
    const int x = pos.x();
    if (m_sections.IsInSection(TListBoxSections::Icon, x)) {
        // This acts on every selected row, not only on the one clicked.
        ChangeTypeSeries();
    } else if (m_sections.IsInSection(TListBoxSections::SeriesColor, x)) {
        if (series->ColorEachPoint())
            return;
        TColor color = series->SeriesColor();
        // The chooser works on a copy of the colour, so a cancel leaves the series untouched.
        if (rgUserInterface().ChooseColor(color))
            series->SetSeriesColor(color);
        viewport()->update();
    } else if (m_sections.IsInSection(TListBoxSections::Title, x)) {
        if (OnDblClickSeries)
            OnDblClickSeries(this, index.row());
    }
}

void TRGChartListBox::keyReleaseEvent(QKeyEvent *event)
{
    QListWidget::keyReleaseEvent(event);
    if (event->key() == Qt::Key_Delete && AllowDeleteSeries)
        DeleteSeries();
}

void TRGChartListBox::updateCursor(const QPoint &pos)
{
    // The hand marks the two columns where a double click opens a gallery or a colour chooser.
    const int section = m_sections.SectionAt(pos.x());
    if (section == TListBoxSections::Icon || section == TListBoxSections::SeriesColor)
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->unsetCursor();
}

// Only a row's title starts a drag, and the drag carries no data of its own:
// the drop swaps the current row with the target.
void TRGChartListBox::startDrag(Qt::DropActions)
{
    // The base class asks for a drag once the mouse has moved far enough; the flag set by the
    // press decides whether this one may start.
    if (!m_dragAllowed || currentRow() < 0)
        return;
    m_dragAllowed = false;
    auto *drag = new QDrag(this);
    auto *data = new QMimeData;
    // The drop does not read this number: DropAt uses the current row.
    data->setData(QString::fromLatin1(rowMimeType), QByteArray::number(currentRow()));
    drag->setMimeData(data);
    // The result is left unused on purpose of order: rows are exchanged by SwapSeries during the
    // drop, whereas the base class's startDrag would remove the dragged rows after a move.
    drag->exec(Qt::MoveAction);
}

void TRGChartListBox::dragEnterEvent(QDragEnterEvent *event)
{
    // source() is null for a drag from another program, so such a drag is refused here.
    if (AcceptsDrag(event->source(), event->position().toPoint().y()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TRGChartListBox::dragMoveEvent(QDragMoveEvent *event)
{
    if (AcceptsDrag(event->source(), event->position().toPoint().y()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TRGChartListBox::dropEvent(QDropEvent *event)
{
    if (!AcceptsDrag(event->source(), event->position().toPoint().y())) {
        event->ignore();
        return;
    }
    // The base class's dropEvent is not called, as it would insert or move items by itself and the
    // rows would no longer match the chart's order.
    event->acceptProposedAction();
    DropAt(event->source(), event->position().toPoint().y());
}
