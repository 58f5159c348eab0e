#include "kdGrid.h"

#include "kordan/app/EKDAppli.h"
#include "kordan/app/kdAppli.h"
#include "kordan/controls/kdBitmap.h"
#include "kordan/data/kdDB.h"
#include "kordan/forms/kdForm.h"
#include "kdGridColMessObject.h"
#include "kdGridColumn.h"
#include "kdGridColumns.h"
#include "kdGridDataLink.h"
#include "kdGridModel.h"
#include "kdGridPanel.h"
#include "kdGridPanelClasses.h"
#include "kordan/app/kdHostedMode.h"

#include "platform/data/TDataSet.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"
#include "platform/ui/Colors.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/PopupMenus.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {

const QColor LineColor(192, 192, 192);

// Keys the grid handles itself; others lose their character.
bool isGridNavigationKey(Word key)
{
    switch (key) {
    case VK_TAB:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_F6:
    case VK_ESCAPE:
    case VK_SPACE:
    case VK_END:
    case VK_HOME:
        return true;
    default:
        return false;
    }
}

Qt::Alignment toQt(TKDColumnAlignment alignment)
{
    switch (alignment) {
    case kdcaRightJustify:
        return Qt::AlignRight;
    case kdcaCenter:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

// Sets a flag for the time of a scope.
struct Guard
{
    bool &flag;
    bool saved;
    explicit Guard(bool &f) : flag(f), saved(f) { flag = true; }
    ~Guard() { flag = saved; }
};

} // namespace

TKDCustomGrid::TKDCustomGrid(QWidget *parent)
    : QAbstractScrollArea(parent), KeyControl(this), m_dataLink(std::make_unique<TKDGridDataLink>(this)),
      m_model(new TKDGridModel(this)), m_columns(std::make_unique<TKDColumns>(this)),
      m_options(kdgoTitles | kdgoIndicator | kdgoColumnResize | kdgoColumnMove | kdgoColLines | kdgoRowLines)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FooterFont = font();
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int action) { verticalAction(action); });
    connect(verticalScrollBar(), &QScrollBar::sliderReleased, this,
            [this] { thumbReleased(verticalScrollBar()->sliderPosition()); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) { focusChanged(old, now); });
    static const char *const names[4] = {"G_INDIC_ARROW", "G_INDIC_EDIT", "G_INDIC_INSERT", "G_INDIC_SELECT"};
    for (int i = 0; i < 4; ++i)
        m_indicatorImages[i] = kdLoadResBitmapHandle(kdProgramModule(), QString::fromLatin1(names[i]));
}

TKDCustomGrid::~TKDCustomGrid()
{
    m_destroying = true;
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    for (TKDCustomGridPanel *editor : m_editors)
        delete editor;
    m_editors.clear();
    m_columns.reset();
    m_dataLink.reset();
}

// --- data

TDataSource *TKDCustomGrid::DataSource() const
{
    return m_dataLink ? m_dataLink->DataSource() : nullptr;
}

void TKDCustomGrid::SetDataSource(TDataSource *source)
{
    if (source == DataSource())
        return;
    m_dataLink->SetDataSource(source);
    linkActiveChanged(m_dataLink->Active());
}

TDataSet *TKDCustomGrid::DataSet() const
{
    return m_dataLink ? m_dataLink->DataSet() : nullptr;
}

// --- settings

void TKDCustomGrid::SetOptions(TKDGridOptions value)
{
    if (value.testFlag(kdgoNumLines) && !value.testFlag(kdgoIndicator))
        value &= ~TKDGridOptions(kdgoNumLines);
    if (value == m_options)
        return;
    m_options = value;
    // Sizing and moving columns leave only the indicator fixed.
    if (m_options & (kdgoColumnResize | kdgoColumnMove))
        m_fixedCols = m_options.testFlag(kdgoIndicator) ? 1 : 0;
    updateBufferCount();
    updateScrollBars();
    PlaceEditor();
    viewport()->update();
}

void TKDCustomGrid::SetReadOnly(bool value)
{
    if (value == m_readOnly)
        return;
    m_readOnly = value;
    if (m_readOnly)
        for (TKDCustomGridPanel *editor : m_editors)
            editor->HideEditor();
}

void TKDCustomGrid::SetColor(TColor value)
{
    for (int i = 0; i < m_columns->Count(); ++i)
        if (m_columns->GetItem(i)->Color() == m_color)
            m_columns->GetItem(i)->SetColor(value);
    m_color = value;
    viewport()->update();
}

void TKDCustomGrid::SetFixedColor(TColor value)
{
    m_fixedColor = value;
    viewport()->update();
}

void TKDCustomGrid::SetPopupMenu(QMenu *menu)
{
    m_popupMenu = menu;
    // The host's pop-up menu follows the control's.
    PopupMenus::setPopupMenu(this, menu);
    for (TKDCustomGridPanel *editor : m_editors)
        editor->UpdatePopupMenu();
}

void TKDCustomGrid::SetFixedCols(int value)
{
    if (m_options & (kdgoColumnResize | kdgoColumnMove))
        return;
    const int indicator = m_options.testFlag(kdgoIndicator) ? 1 : 0;
    if (value < 0 || (VisibleColumnCount() > 0 && value >= VisibleColumnCount() + indicator))
        return;
    m_fixedCols = value;
    m_leftCol = std::max(m_leftCol, fixedDataCount());
    if (m_selectedIndex >= 0 && !isSelectable(m_selectedIndex)) {
        // The current cell moves out of the fixed columns.
        ColExit();
        m_selectedIndex = firstSelectable();
        ColEnter();
    }
    updateScrollBars();
    PlaceEditor();
    viewport()->update();
}

int TKDCustomGrid::LeftCol() const
{
    return m_leftCol + (m_options.testFlag(kdgoIndicator) ? 1 : 0);
}

void TKDCustomGrid::SetLeftCol(int value)
{
    const int indicator = m_options.testFlag(kdgoIndicator) ? 1 : 0;
    horizontalScrollBar()->setValue(value - indicator - fixedDataCount());
}

int TKDCustomGrid::fixedDataCount() const
{
    const int indicator = m_options.testFlag(kdgoIndicator) ? 1 : 0;
    return std::max(0, std::min(m_fixedCols - indicator, VisibleColumnCount() - 1));
}

int TKDCustomGrid::firstSelectable() const
{
    return m_fixedCols == 1 ? 0 : fixedDataCount();
}

bool TKDCustomGrid::isSelectable(int visibleIndex) const
{
    return visibleIndex >= firstSelectable() && visibleIndex < VisibleColumnCount();
}

bool TKDCustomGrid::isColumnShown(int visibleIndex) const
{
    return visibleIndex < fixedDataCount() || visibleIndex >= m_leftCol;
}

int TKDCustomGrid::scrolledAreaLeft() const
{
    int x = indicatorWidth();
    for (int i = 0; i < fixedDataCount(); ++i)
        x += m_visible[static_cast<std::size_t>(i)]->Width() + colLineWidth();
    return x;
}

int TKDCustomGrid::maxLeftCol() const
{
    const int fixed = fixedDataCount();
    const int count = VisibleColumnCount();
    if (count == 0)
        return 0;
    const int available = viewport()->width() - scrolledAreaLeft();
    int left = count - 1;
    int used = m_visible.back()->Width() + colLineWidth();
    while (left > fixed) {
        const int width = m_visible[static_cast<std::size_t>(left - 1)]->Width() + colLineWidth();
        if (used + width > available)
            break;
        used += width;
        --left;
    }
    return std::max(left, fixed);
}

void TKDCustomGrid::SetFooterRowCount(int value)
{
    value = std::max(value, 0);
    if (value == m_footerRowCount)
        return;
    const int pitch = DefaultRowHeight() + rowLineWidth();
    const int fixed = titleHeight() + pitch;
    if (viewport()->height() < fixed + value * pitch + 5)
        value = std::max(0, (viewport()->height() - fixed) / pitch);
    m_footerRowCount = value;
    updateBufferCount();
    viewport()->update();
}

// --- columns

TKDColumn *TKDCustomGrid::GetKDColumn(int index) const
{
    if (index < 0 || index >= m_columns->Count())
        throw EKDGrid::CreateResFmt(1006, {Variant(index)}, QStringLiteral("TKDCustomGrid.GetKDColumn()"), 10);
    return m_columns->GetItem(index);
}

TKDColumn *TKDCustomGrid::GetKDColumnByName(const QString &name) const
{
    const int index = m_columns->IndexOfColName(name);
    if (index < 0)
        throw EKDGrid::CreateResFmt(1005, {Variant(name)}, QStringLiteral("TKDCustomGrid.GetKDColumnByName()"), 10);
    return m_columns->GetItem(index);
}

TKDColumn *TKDCustomGrid::GetVisibleKDColumn(int index) const
{
    if (index < 0 || index >= VisibleColumnCount())
        throw EKDGrid::CreateResFmt(1006, {Variant(index)}, QStringLiteral("TKDCustomGrid.GetVisibleKDColumn()"), 10);
    return m_visible[static_cast<std::size_t>(index)];
}

int TKDCustomGrid::VisibleToGeneral(int index) const
{
    if (index < 0 || index >= VisibleColumnCount())
        throw EKDGrid::CreateResFmt(1006, {Variant(index)}, QStringLiteral("TKDCustomGrid.VisibleToGeneral()"), 10);
    return m_visible[static_cast<std::size_t>(index)]->Index();
}

TKDColumn *TKDCustomGrid::GetSelectedKDColumn() const
{
    if (m_selectedIndex < 0 || m_selectedIndex >= VisibleColumnCount())
        return nullptr;
    return m_visible[static_cast<std::size_t>(m_selectedIndex)];
}

void TKDCustomGrid::SetSelectedIndex(int index)
{
    if (m_visible.empty())
        return;
    index = std::clamp(index, 0, VisibleColumnCount() - 1);
    // Fixed cells never become current (unless the only fixed column is the first).
    if (index == m_selectedIndex || !isSelectable(index))
        return;
    ColExit();
    m_selectedIndex = index;
    {
        // The column is entered below, not by the scroll.
        Guard guard(m_changingColumn);
        ensureSelectedVisible();
    }
    ColEnter();
    viewport()->update();
}

TField *TKDCustomGrid::SelectedField() const
{
    TKDColumn *column = GetSelectedKDColumn();
    return column ? column->Field() : nullptr;
}

void TKDCustomGrid::SetSelectedField(TField *field)
{
    for (int i = 0; i < VisibleColumnCount(); ++i)
        if (m_visible[static_cast<std::size_t>(i)]->Field() == field) {
            SetSelectedIndex(i);
            return;
        }
}

int TKDCustomGrid::GetCurrentCol() const
{
    return m_selectedIndex + (m_options.testFlag(kdgoIndicator) ? 1 : 0);
}

int TKDCustomGrid::GetCurrentRow() const
{
    return m_dataLink->ActiveRecord() + (m_options.testFlag(kdgoTitles) ? 1 : 0);
}

void TKDCustomGrid::ClearColumns()
{
    for (TKDCustomGridPanel *editor : m_editors)
        editor->HideEditor();
    m_columns->Clear();
    std::vector<TKDCustomGridPanel *> editors;
    editors.swap(m_editors);
    m_editorClasses.clear();
    m_creationQueue.clear();
    for (TKDCustomGridPanel *editor : editors)
        delete editor;
}

void TKDCustomGrid::LayoutColumns()
{
    if (m_destroying)
        return;
    TKDColumn *selected = GetSelectedKDColumn();
    m_visible.clear();
    for (int i = 0; i < m_columns->Count(); ++i)
        if (m_columns->GetItem(i)->Visible())
            m_visible.push_back(m_columns->GetItem(i));
    if (m_visible.empty())
        for (int i = 0; i < m_columns->Count(); ++i)
            if (m_columns->GetItem(i)->KeptOnScreen())
                m_visible.push_back(m_columns->GetItem(i));
    int index = -1;
    for (int i = 0; i < VisibleColumnCount(); ++i)
        if (m_visible[static_cast<std::size_t>(i)] == selected)
            index = i;
    if (index < 0 && !m_visible.empty())
        index = std::clamp(m_selectedIndex, 0, VisibleColumnCount() - 1);
    if (index >= 0 && !isSelectable(index))
        index = firstSelectable();
    m_leftCol = std::clamp(m_leftCol, fixedDataCount(), std::max(fixedDataCount(), VisibleColumnCount() - 1));
    const bool changedColumn = GetSelectedKDColumn() != selected || index != m_selectedIndex;
    m_selectedIndex = index;
    m_model->windowChanged();
    updateScrollBars();
    PlaceEditor();
    viewport()->update();
    if (changedColumn && m_entered)
        MessageQueue::PostMessage(this, KDGM_SHOWEDITOR, 1);
}

// --- rows on screen

int TKDCustomGrid::DefaultRowHeight() const
{
    if (m_fixedRowHeight >= 0)
        return m_fixedRowHeight;
    if (m_rowHeight < 0)
        m_rowHeight = fontMetrics().height() + 4;
    return m_rowHeight;
}

void TKDCustomGrid::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        m_rowHeight = -1;
        updateBufferCount();
        updateScrollBars();
        PlaceEditor();
    }
    QAbstractScrollArea::changeEvent(event);
}

int TKDCustomGrid::rowLineWidth() const
{
    return m_options.testFlag(kdgoRowLines) ? 1 : 0;
}

int TKDCustomGrid::colLineWidth() const
{
    return m_options.testFlag(kdgoColLines) ? 1 : 0;
}

void TKDCustomGrid::SetDefaultRowHeight(int value)
{
    if (value == m_fixedRowHeight)
        return;
    m_fixedRowHeight = value;
    updateBufferCount();
    updateScrollBars();
    viewport()->update();
}

void TKDCustomGrid::SetTitleRowHeight(int value)
{
    if (value == m_titleRowHeight)
        return;
    m_titleRowHeight = value;
    updateBufferCount();
    updateScrollBars();
    viewport()->update();
}

int TKDCustomGrid::titleHeight() const
{
    if (!m_options.testFlag(kdgoTitles))
        return 0;
    return m_titleRowHeight >= 0 ? m_titleRowHeight : DefaultRowHeight() + rowLineWidth();
}

int TKDCustomGrid::indicatorWidth() const
{
    if (!m_options.testFlag(kdgoIndicator))
        return 0;
    int width = m_options.testFlag(kdgoMultiSelect) ? 24 : 12;
    if (m_options.testFlag(kdgoNumLines) && m_dataLink->Active())
        width += fontMetrics().horizontalAdvance(QString::number(std::max(0, DataSet()->RecordCount()))) + 4;
    return width;
}

int TKDCustomGrid::VisibleRowCount() const
{
    const int pitch = DefaultRowHeight() + rowLineWidth();
    const int footer = m_footerRowCount > 0 ? m_footerRowCount * pitch + 7 : 0;
    return std::max(1, (viewport()->height() - titleHeight() - footer) / pitch);
}

int TKDCustomGrid::columnLeft(int visibleIndex) const
{
    const auto pitch = [this](int i) { return m_visible[static_cast<std::size_t>(i)]->Width() + colLineWidth(); };
    const int fixed = fixedDataCount();
    int x = indicatorWidth();
    for (int i = 0; i < std::min(visibleIndex, fixed); ++i)
        x += pitch(i);
    if (visibleIndex < fixed)
        return x;
    // Scrolled columns start at LeftCol; those before it lie under the fixed ones.
    for (int i = m_leftCol; i < visibleIndex; ++i)
        x += pitch(i);
    for (int i = visibleIndex; i < m_leftCol; ++i)
        x -= pitch(i);
    return x;
}

QRect TKDCustomGrid::CellRect(int visibleIndex, int row) const
{
    if (visibleIndex < 0 || visibleIndex >= VisibleColumnCount() || row < 0 || !isColumnShown(visibleIndex))
        return {};
    const int pitch = DefaultRowHeight() + rowLineWidth();
    return QRect(columnLeft(visibleIndex), titleHeight() + row * pitch,
                 m_visible[static_cast<std::size_t>(visibleIndex)]->Width(), DefaultRowHeight());
}

QRect TKDCustomGrid::CurrentCellRect() const
{
    if (!m_dataLink->Active())
        return {};
    return CellRect(m_selectedIndex, m_dataLink->ActiveRecord());
}

void TKDCustomGrid::InvalidateCurrentRow()
{
    const QRect cell = CurrentCellRect();
    viewport()->update(QRect(0, cell.top(), viewport()->width(), cell.height()));
}

void TKDCustomGrid::InvalidateCol(int visibleIndex)
{
    const QRect cell = CellRect(visibleIndex, 0);
    viewport()->update(QRect(cell.left(), 0, cell.width(), viewport()->height()));
}

bool TKDCustomGrid::cellAt(QPoint pos, int &col, int &row) const
{
    col = -2;
    row = -2;
    if (pos.x() < indicatorWidth()) {
        col = -1;
    } else {
        for (int i = 0; i < VisibleColumnCount(); ++i) {
            if (!isColumnShown(i))
                continue;
            const int left = columnLeft(i);
            if (pos.x() >= left && pos.x() < left + m_visible[static_cast<std::size_t>(i)]->Width() + colLineWidth()) {
                col = i;
                break;
            }
        }
    }
    if (pos.y() < titleHeight()) {
        row = -1;
    } else {
        const int r = (pos.y() - titleHeight()) / (DefaultRowHeight() + rowLineWidth());
        if (r < m_dataLink->RecordCount())
            row = r;
    }
    return col >= -1 && row >= -1;
}

int TKDCustomGrid::columnBorderAt(QPoint pos) const
{
    if (pos.y() >= titleHeight())
        return -1;
    for (int i = 0; i < VisibleColumnCount(); ++i) {
        if (!isColumnShown(i))
            continue;
        const int right = columnLeft(i) + m_visible[static_cast<std::size_t>(i)]->Width();
        if (std::abs(pos.x() - right) <= 2)
            return i;
    }
    return -1;
}

void TKDCustomGrid::updateBufferCount()
{
    if (m_destroying)
        return;
    m_dataLink->SetBufferCount(VisibleRowCount());
}

bool TKDCustomGrid::isSequenced() const
{
    TDataSet *ds = DataSet();
    return ds && ds->Active() && ds->RecordCount() >= 0;
}

void TKDCustomGrid::updateScrollBars()
{
    QScrollBar *vertical = verticalScrollBar();
    const QSignalBlocker blockVertical(vertical);
    TDataSet *ds = DataSet();
    if (m_dataLink->Active() && ds && isSequenced()) {
        const int count = ds->RecordCount();
        vertical->setRange(0, std::max(0, count - 1));
        vertical->setPageStep(VisibleRowCount());
        // An inserted record has no number: the thumb stays where it was.
        if (ds->State() != dsInsert)
            vertical->setValue(std::max(0, ds->RecNo() - 1));
    } else if (m_dataLink->Active() && ds) {
        // Without record numbers the thumb only tells the first record, the
        // last, or somewhere between.
        vertical->setRange(0, 4);
        vertical->setPageStep(1);
        vertical->setValue(ds->Bof() ? 0 : ds->Eof() ? 4 : 2);
    } else {
        vertical->setRange(0, 0);
    }
    QScrollBar *horizontal = horizontalScrollBar();
    const QSignalBlocker blockHorizontal(horizontal);
    const int fixed = fixedDataCount();
    const int maxLeft = maxLeftCol();
    m_leftCol = std::clamp(m_leftCol, fixed, maxLeft);
    horizontal->setRange(0, maxLeft - fixed);
    horizontal->setPageStep(1);
    horizontal->setSingleStep(1);
    horizontal->setValue(m_leftCol - fixed);
}

void TKDCustomGrid::ensureSelectedVisible()
{
    const int selected = m_selectedIndex;
    const int fixed = fixedDataCount();
    if (selected < fixed || selected >= VisibleColumnCount())
        return;
    const auto pitch = [this](int i) { return m_visible[static_cast<std::size_t>(i)]->Width() + colLineWidth(); };
    int left = std::min(m_leftCol, selected);
    int used = 0;
    for (int i = left; i <= selected; ++i)
        used += pitch(i);
    const int available = viewport()->width() - scrolledAreaLeft();
    while (left < selected && used > available)
        used -= pitch(left++);
    left = std::min(left, maxLeftCol());
    if (left != m_leftCol)
        horizontalScrollBar()->setValue(left - fixed);
}

void TKDCustomGrid::scrollContentsBy(int dx, int)
{
    // Rows never scroll: the dataset moves (verticalAction). Columns scroll
    // a whole column at a time.
    if (dx == 0)
        return;
    m_leftCol = fixedDataCount() + horizontalScrollBar()->value();
    viewport()->update();
    if (OnTopLeftChanged)
        OnTopLeftChanged(this);
    PlaceEditor();
    if (!m_changingColumn)
        ShowCurrentEditor();
}

void TKDCustomGrid::verticalAction(int action)
{
    TDataSet *ds = DataSet();
    // The thumb acts where it is released (thumbReleased).
    if (!m_dataLink->Active() || !ds || action == QAbstractSlider::SliderMove)
        return;
    if (!m_entered)
        setFocus(Qt::OtherFocusReason);
    const int active = m_dataLink->ActiveRecord();
    DoRowExit();
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        ds->MoveBy(-(active + 1));
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        ds->MoveBy(m_dataLink->RecordCount() - active);
        break;
    default:
        pageOrEndMove(ds, action);
        break;
    }
    scrolled();
}

void TKDCustomGrid::pageOrEndMove(TDataSet *ds, int action)
{
    switch (action) {
    case QAbstractSlider::SliderPageStepSub:
        ds->MoveBy(-VisibleRowCount());
        break;
    case QAbstractSlider::SliderPageStepAdd:
        ds->MoveBy(VisibleRowCount());
        break;
    case QAbstractSlider::SliderToMinimum:
        ds->First();
        break;
    case QAbstractSlider::SliderToMaximum:
        ds->Last();
        break;
    default:
        break;
    }
}

void TKDCustomGrid::scrolled()
{
    updateScrollBars();
    NotifyHostPopupMenu();
    ShowCurrentEditor();
}

void TKDCustomGrid::thumbReleased(int position)
{
    TDataSet *ds = DataSet();
    if (!m_dataLink->Active() || !ds)
        return;
    if (!m_entered)
        setFocus(Qt::OtherFocusReason);
    if (isSequenced()) {
        DoRowExit();
        // The thumb counts records from 0, record numbers from 1.
        const int recNo = position + 1;
        if (recNo <= 1)
            ds->First();
        else if (recNo < ds->RecordCount())
            ds->SetRecNo(recNo);
        else
            ds->Last();
    } else if (position != 2) {
        // Without record numbers the thumb has five places: first, page up, stay, page down, last.
        static constexpr int actions[] = {QAbstractSlider::SliderToMinimum, QAbstractSlider::SliderPageStepSub,
                                          QAbstractSlider::SliderNoAction, QAbstractSlider::SliderPageStepAdd,
                                          QAbstractSlider::SliderToMaximum};
        DoRowExit();
        if (position >= 0 && position < 5)
            pageOrEndMove(ds, actions[position]);
    }
    scrolled();
}

// --- data link

void TKDCustomGrid::linkActiveChanged(bool active)
{
    if (m_destroying)
        return;
    for (int i = 0; i < m_columns->Count(); ++i)
        m_columns->GetItem(i)->ClearField();
    if (active) {
        updateBufferCount();
    } else {
        m_selection.clear();
        m_selectionSet.clear();
        LastRowBookmark.clear();
    }
    for (TKDCustomGridPanel *editor : m_editors)
        editor->LinkActiveChanged(active);
    syncFromDataSet();
}

void TKDCustomGrid::syncFromDataSet()
{
    if (m_destroying || m_inSync)
        return;
    Guard guard(m_inSync);
    m_model->windowChanged();
    updateScrollBars();
    viewport()->update();
}

void TKDCustomGrid::linkDataChanged()
{
    if (m_destroying)
        return;
    syncFromDataSet();
    TKDColumn *column = GetSelectedKDColumn();
    if (m_readOnly || !column || column->ReadOnly())
        return;
    int what = kdgePlace | kdgeRowCheck;
    TKDCustomGridPanel *editor = CurrentEditor();
    if (editor && editor->CanTakeFocus() && editor->isVisible() && editor->CanRestoreFocus()
        && editor->OwnsHandle(QApplication::focusWidget()))
        what |= kdgeShow;
    MessageQueue::PostMessage(this, KDGM_EDITOR, what);
}

void TKDCustomGrid::linkLayoutChanged()
{
    for (int i = 0; i < m_columns->Count(); ++i)
        m_columns->GetItem(i)->ClearField();
    LayoutColumns();
    syncFromDataSet();
}

void TKDCustomGrid::linkEditingChanged()
{
    viewport()->update(QRect(0, 0, indicatorWidth(), viewport()->height()));
}

void TKDCustomGrid::linkRecordChanged(TField *field)
{
    if (m_destroying)
        return;
    m_model->recordChanged(field);
    InvalidateCurrentRow();
}

void TKDCustomGrid::linkFocusControl(TField *&field)
{
    if (!field)
        return;
    for (int i = 0; i < VisibleColumnCount(); ++i)
        if (m_visible[static_cast<std::size_t>(i)]->Field() == field) {
            setFocus(Qt::OtherFocusReason);
            SetSelectedIndex(i);
            field = nullptr;
            return;
        }
}

// --- cell editors

TKDCustomGridPanel *TKDCustomGrid::EditorOfClass(const QString &className)
{
    const int index = m_editorClasses.indexOf(className);
    if (index >= 0)
        return m_editors[static_cast<std::size_t>(index)];
    const TKDGridPanelFactory factory = kdFindGridPanelClass(className);
    if (!factory)
        return nullptr;
    TKDCustomGridPanel *editor = factory(this);
    editor->hide();
    m_editors.push_back(editor);
    m_editorClasses << className;
    editor->DoAfterCreate();
    return editor;
}

void TKDCustomGrid::queueAfterCreate(TKDCustomGridPanel *editor)
{
    if (std::find(m_creationQueue.begin(), m_creationQueue.end(), editor) == m_creationQueue.end())
        m_creationQueue.push_back(editor);
    MessageQueue::PostMessage(this, KDGM_AFTERCREATE);
}

TKDCustomGridPanel *TKDCustomGrid::CurrentEditor() const
{
    TKDColumn *column = GetSelectedKDColumn();
    return column ? column->Editor() : nullptr;
}

bool TKDCustomGrid::IsCurrentEditable() const
{
    TKDColumn *column = GetSelectedKDColumn();
    return !m_readOnly && column && !column->ReadOnly() && m_dataLink->Active();
}

void TKDCustomGrid::RefreshComponents(bool reset)
{
    MessageQueue::PostMessage(this, KDGM_REFRESH, reset ? 1 : 0);
}

void TKDCustomGrid::UpdateComponentField()
{
    if (TKDCustomGridPanel *editor = CurrentEditor())
        editor->UpdateDataField();
}

void TKDCustomGrid::PlaceEditor()
{
    TKDCustomGridPanel *editor = CurrentEditor();
    if (!editor || !IsCurrentEditable() || !editor->IsShown())
        return;
    editor->SetEditorBounds(CurrentCellRect());
}

void TKDCustomGrid::ShowCurrentEditor()
{
    // A column without field has no editor to show; its Context was shown on entering it.
    if (!m_entered || !IsCurrentEditable() || !SelectedField() || !window()->isVisible())
        return;
    TKDCustomGridPanel *editor = CurrentEditor();
    if (!editor)
        return;
    if (editor->IsShown()) {
        editor->SetEditorBounds(CurrentCellRect());
        editor->setVisible(true);
        if (editor->FocusAllowed && editor->CanTakeFocus())
            editor->TakeFocus();
    } else {
        ColEnter();
    }
}

void TKDCustomGrid::ColEnter()
{
    if (OnColEnter)
        OnColEnter(this);
    TKDColumn *column = GetSelectedKDColumn();
    if (!column)
        return;
    if (m_readOnly || column->ReadOnly() || !SelectedField()) {
        column->Context()->ShowContext();
        return;
    }
    if (!m_entered || !IsCurrentEditable())
        return;
    if (TKDCustomGridPanel *editor = CurrentEditor())
        editor->ShowEditor(CurrentCellRect());
}

void TKDCustomGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    const int count = VisibleColumnCount();
    if (FromIndex == ToIndex || FromIndex < 0 || ToIndex < 0 || FromIndex >= count || ToIndex >= count)
        return;
    TKDColumn *moved = m_visible[static_cast<std::size_t>(FromIndex)];
    const TKDColumn *target = m_visible[static_cast<std::size_t>(ToIndex)];
    // The visible columns follow the collection's order.
    m_columns->Move(moved->Index(), target->Index());
    if (OnColumnMoved)
        OnColumnMoved(this, FromIndex, ToIndex);
}

void TKDCustomGrid::NotifyHostPopupMenu()
{
    if (!IsLibraryInitialized())
        return;
    if (QWidget *form = TForm::GetParentForm(this))
        MessageQueue::PostMessage(form, kdHostPopupMenuMessage);
}

void TKDCustomGrid::ColExit()
{
    TKDColumn *column = GetSelectedKDColumn();
    if (OnColExit)
        OnColExit(this);
    if (m_readOnly || !column) {
        ReadOnlyExitMark = false;
    } else if (column->ReadOnly()) {
        ReadOnlyExitMark = true;
        TDataSet *ds = DataSet();
        LastRowBookmark = ds && ds->Active() ? ds->GetBookmark() : TBookmark();
    } else {
        ReadOnlyExitMark = false;
        if (TKDCustomGridPanel *editor = column->Editor())
            editor->HideEditor();
    }
}

void TKDCustomGrid::DoRowExit()
{
    if (OnRowExit)
        OnRowExit(this);
}

bool TKDCustomGrid::IsUntouchedAppend() const
{
    TDataSet *ds = DataSet();
    return ds && ds->State() == dsInsert && !ds->Modified()
        && m_dataLink->ActiveRecord() == m_dataLink->RecordCount() - 1;
}

bool TKDCustomGrid::canEditDataSet() const
{
    TDataSet *ds = DataSet();
    return !m_readOnly && ds && ds->CanModify() && !m_dataLink->ReadOnly();
}

void TKDCustomGrid::MoveBy(int distance)
{
    if (TDataSet *ds = DataSet())
        ds->MoveBy(distance);
}

void TKDCustomGrid::AppendAtEnd()
{
    TDataSet *ds = DataSet();
    if (ds && ds->Eof() && canEditDataSet())
        ds->Append();
}

int TKDCustomGrid::NextTabStopColumn(int index, bool forward) const
{
    const int count = VisibleColumnCount();
    // The search wraps at the first column that may become current.
    const int first = firstSelectable();
    if (forward) {
        for (int i = index + 1; i < count; ++i)
            if (m_visible[static_cast<std::size_t>(i)]->TabStop)
                return i;
        for (int i = first; i < index; ++i)
            if (m_visible[static_cast<std::size_t>(i)]->TabStop)
                return i;
    } else {
        for (int i = index - 1; i >= first; --i)
            if (m_visible[static_cast<std::size_t>(i)]->TabStop)
                return i;
        for (int i = count - 1; i > index; --i)
            if (m_visible[static_cast<std::size_t>(i)]->TabStop)
                return i;
    }
    return index;
}

// --- keys

int TKDCustomGrid::DialogCode() const
{
    return DLGC_WANTARROWS | DLGC_WANTTAB;
}

void TKDCustomGrid::keyPressEvent(QKeyEvent *event)
{
    // Every key went through KeyDown: the scroll area's own moves are not used.
    event->accept();
}

void TKDCustomGrid::KeyDown(Word &Key, TShiftState Shift)
{
    KeyControl::KeyDown(Key, Shift);
    if (Key == 0)
        return;
    if (Key == VK_F6) {
        if (auto *form = qobject_cast<TKDForm *>(TForm::GetParentForm(this))) {
            if (!Shift.testFlag(ssCtrl) && !Shift.testFlag(ssAlt))
                form->SelectNextControl(this, !Shift.testFlag(ssShift), true);
            Key = 0;
            return;
        }
    }
    if (!m_readOnly && !isGridNavigationKey(Key)) {
        DropPendingChar();
        if (Key == VK_RETURN && m_options.testFlag(kdgoEnterLikeTab))
            Key = VK_TAB;
        else
            return;
    }
    GridKeyDown(Key, Shift);
}

void TKDCustomGrid::GridKeyDown(Word &Key, TShiftState Shift)
{
    TDataSet *ds = DataSet();
    if (!m_dataLink->Active() || !ds) {
        m_untouchedRow = false;
        return;
    }
    const bool shift = Shift.testFlag(ssShift);
    const bool ctrl = Shift.testFlag(ssCtrl);
    // Selects the rows between the record left and the record reached.
    const auto selectBetween = [&](const TBookmark &before) {
        const TBookmark after = ds->GetBookmark();
        if (kdCompareBookmarks(ds, before, after) <= 0)
            SelectRange(0, before, after);
        else
            SelectRange(0, after, before);
    };
    bool handled = true;
    if (Key == VK_SPACE) {
        SelectCurrentRow(1);
    } else if (ctrl) {
        switch (Key) {
        case VK_UP:
            DoRowExit();
            ds->Prior();
            break;
        case VK_DOWN:
            DoRowExit();
            ds->Next();
            break;
        case VK_PRIOR:
            DoRowExit();
            ds->MoveBy(-VisibleRowCount());
            break;
        case VK_NEXT:
            DoRowExit();
            ds->MoveBy(VisibleRowCount());
            break;
        case VK_HOME:
            DoRowExit();
            ds->First();
            break;
        case VK_END:
            DoRowExit();
            ds->Last();
            break;
        case VK_LEFT:
            SetSelectedIndex(firstSelectable());
            break;
        case VK_RIGHT:
            SetSelectedIndex(VisibleColumnCount() - 1);
            break;
        default:
            break;
        }
        setFocus(Qt::OtherFocusReason);
    } else {
        switch (Key) {
        case VK_ESCAPE:
            ClearSelection();
            break;
        case VK_PRIOR:
        case VK_NEXT: {
            ClearSelection();
            DoRowExit();
            const TBookmark before = ds->GetBookmark();
            ds->MoveBy(Key == VK_PRIOR ? -VisibleRowCount() : VisibleRowCount());
            if (shift)
                selectBetween(before);
            break;
        }
        case VK_HOME:
        case VK_END:
            if (shift) {
                ClearSelection();
                DoRowExit();
                const TBookmark before = ds->GetBookmark();
                if (Key == VK_HOME)
                    ds->First();
                else
                    ds->Last();
                selectBetween(before);
            }
            break;
        case VK_UP:
            if (!shift)
                ClearSelection();
            if (IsUntouchedAppend()) {
                DoRowExit();
                ds->Cancel();
            } else {
                DoRowExit();
                if (shift)
                    SelectCurrentRow(0);
                ds->Prior();
                if (shift)
                    SelectCurrentRow(0);
            }
            break;
        case VK_DOWN:
            if (!shift)
                ClearSelection();
            if (IsUntouchedAppend()) {
                // Down on an untouched appended record is ignored.
                Key = 0;
                return;
            }
            DoRowExit();
            if (shift)
                SelectCurrentRow(0);
            ds->Next();
            if (shift)
                SelectCurrentRow(0);
            AppendAtEnd();
            break;
        case VK_TAB:
        case VK_RIGHT:
        case VK_LEFT: {
            const bool forward = (Key == VK_TAB && !shift) || Key == VK_RIGHT;
            int target;
            if (Key == VK_TAB)
                target = NextTabStopColumn(m_selectedIndex, forward);
            else if (forward)
                target = m_selectedIndex + 1 < VisibleColumnCount() ? m_selectedIndex + 1 : firstSelectable();
            else
                target = m_selectedIndex > 0 ? m_selectedIndex - 1 : VisibleColumnCount() - 1;
            if (forward && target <= m_selectedIndex) {
                DoRowExit();
                ds->Next();
                AppendAtEnd();
            } else if (!forward && target >= m_selectedIndex) {
                DoRowExit();
                ds->Prior();
            }
            SetSelectedIndex(target);
            break;
        }
        default:
            handled = false;
            break;
        }
    }
    if (!handled)
        return;
    Key = 0;
    NotifyHostPopupMenu();
    if (IsCurrentEditable()) {
        if (m_untouchedRow)
            PlaceEditor();
        MessageQueue::PostMessage(this, KDGM_EDITOR, kdgeShow);
    }
    m_untouchedRow = false;
}

void TKDCustomGrid::EditorKeyDown(QObject *, Word &Key, TShiftState Shift)
{
    TDataSet *ds = DataSet();
    if (!ds || !m_dataLink->Active())
        return;
    const bool shift = Shift.testFlag(ssShift);
    const bool ctrl = Shift.testFlag(ssCtrl);
    m_untouchedRow = (Key == VK_TAB || Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN)
        && IsUntouchedAppend();
    if ((Key == VK_TAB && !shift) || (Key == VK_RIGHT && !ctrl)) {
        setFocus(Qt::OtherFocusReason);
        const int target = Key == VK_TAB ? NextTabStopColumn(m_selectedIndex, true)
                                         : (m_selectedIndex + 1 < VisibleColumnCount() ? m_selectedIndex + 1
                                                                                         : firstSelectable());
        if (target > m_selectedIndex) {
            SetSelectedIndex(target);
            m_untouchedRow = false;
        } else if (m_untouchedRow) {
            // Leaving an untouched appended record drops it.
            Key = VK_UP;
        } else {
            DoRowExit();
            ds->Next();
            AppendAtEnd();
            SetSelectedIndex(target);
        }
        if (Key != VK_UP) {
            if (IsCurrentEditable())
                MessageQueue::PostMessage(this, KDGM_EDITOR, kdgeShow);
            return;
        }
    } else if ((Key == VK_TAB && shift) || (Key == VK_LEFT && !ctrl)) {
        setFocus(Qt::OtherFocusReason);
        const int target = Key == VK_TAB ? NextTabStopColumn(m_selectedIndex, false)
                                         : (m_selectedIndex > 0 ? m_selectedIndex - 1 : VisibleColumnCount() - 1);
        if (target < m_selectedIndex) {
            m_untouchedRow = false;
        } else if (m_untouchedRow) {
            Key = VK_UP;
        } else {
            DoRowExit();
            ds->Prior();
        }
        SetSelectedIndex(target);
        if (Key != VK_UP) {
            if (IsCurrentEditable())
                MessageQueue::PostMessage(this, KDGM_EDITOR, kdgeShow);
            return;
        }
    }
    TKDColumn *column = GetSelectedKDColumn();
    if (!column || column->ReadOnly()) {
        setFocus(Qt::OtherFocusReason);
        return;
    }
    switch (Key) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_UP:
    case VK_DOWN:
    case VK_F6:
        setFocus(Qt::OtherFocusReason);
        KeyDown(Key, Shift);
        break;
    case VK_LEFT:
    case VK_RIGHT:
        if (ctrl) {
            setFocus(Qt::OtherFocusReason);
            KeyDown(Key, Shift);
        }
        break;
    default:
        break;
    }
}

// --- messages

void TKDCustomGrid::WndProc(TMessage &Message)
{
    switch (Message.Msg) {
    case KDGM_EDITOR: {
        const int what = static_cast<int>(Message.WParam);
        if (IsCurrentEditable()) {
            TKDCustomGridPanel *editor = CurrentEditor();
            if (what & kdgePlace)
                PlaceEditor();
            if (what & kdgeShow) {
                if (editor && editor->IsShown())
                    editor->setVisible(true);
                ShowCurrentEditor();
            }
            TDataSet *ds = DataSet();
            if ((what & kdgeRowCheck) && editor && ds && ds->Active()) {
                const TBookmark current = ds->GetBookmark();
                if (current != LastRowBookmark || current.isEmpty())
                    editor->DoRowEnter();
            }
        }
        PressedButtons = {};
        break;
    }
    case KDGM_SHOWEDITOR: {
        TKDCustomGridPanel *editor = CurrentEditor();
        if (IsCurrentEditable() && editor) {
            editor->FocusAllowed = Message.WParam == 1;
            if (editor->IsShown()) {
                editor->SetEditorBounds(CurrentCellRect());
                editor->setVisible(true);
                if (editor->FocusAllowed && editor->CanTakeFocus())
                    editor->TakeFocus();
            } else if (m_entered && SelectedField()) {
                editor->ShowEditor(CurrentCellRect());
            }
            editor->FocusAllowed = true;
        } else if (Message.WParam == 1 && isVisible() && isEnabled() && !hasFocus()) {
            setFocus(Qt::OtherFocusReason);
        }
        break;
    }
    case KDGM_AFTERCREATE: {
        std::vector<TKDCustomGridPanel *> queue;
        queue.swap(m_creationQueue);
        for (TKDCustomGridPanel *editor : queue) {
            editor->UpdatePopupMenu();
            if (AfterComponentCreate)
                AfterComponentCreate(this, editor);
        }
        break;
    }
    case KDGM_INVALIDATECELL:
        viewport()->update(CellRect(static_cast<int>(Message.LParam), m_dataLink->ActiveRecord()));
        break;
    case KDGM_REFRESH:
        if (!m_entered)
            break;
        if (Message.WParam == 1)
            for (TKDCustomGridPanel *editor : m_editors)
                editor->HideEditor();
        MessageQueue::Perform(this, KDGM_SHOWEDITOR, Message.WParam);
        break;
    default:
        break;
    }
}

// --- focus

bool TKDCustomGrid::isAncestorOfEditor(const QWidget *w) const
{
    return w && std::any_of(m_editors.begin(), m_editors.end(), [w](const TKDCustomGridPanel *editor) {
               return editor == w || editor->isAncestorOf(w) || editor->OwnsHandle(w);
           });
}

void TKDCustomGrid::focusChanged(QWidget *old, QWidget *now)
{
    // The focus going to another window (a pick list, a message) leaves the
    // grid entered, its editor shown: the window gets it back when it is
    // active again, as the platform's forms keep their active control.
    if (m_destroying || !now || now->window() != window())
        return;
    if (now == this || now == viewport()) {
        if (m_entered) {
            if (!isAncestorOfEditor(old) && !QApplication::mouseButtons().testFlag(Qt::LeftButton))
                ShowCurrentEditor();
        } else {
            m_entered = true;
            if (OnEnter)
                OnEnter(this);
            MessageQueue::PostMessage(this, KDGM_SHOWEDITOR, 1);
            MessageQueue::PostMessage(this, KDGM_EDITOR, kdgeRowCheck);
        }
        viewport()->update();
        return;
    }
    if (isAncestorOfEditor(now)) {
        if (!m_entered) {
            m_entered = true;
            if (OnEnter)
                OnEnter(this);
        }
        return;
    }
    if (!m_entered)
        return;
    TKDCustomGridPanel *editor = CurrentEditor();
    if (IsCurrentEditable() && editor && !editor->CanExitGrid())
        return;
    m_entered = false;
    if (IsCurrentEditable() && editor)
        editor->setVisible(false);
    if (OnExit)
        OnExit(this);
    viewport()->update();
}

// --- selection

bool TKDCustomGrid::IsSelected(const TBookmark &bookmark) const
{
    return !bookmark.isEmpty() && m_selectionSet.count(bookmark) > 0;
}

void TKDCustomGrid::notifySelectionChange(bool selected, bool allRows)
{
    viewport()->update();
    if (OnSelectionChange)
        OnSelectionChange(this, selected, allRows);
    if (OnSelectedRowsCountChange)
        OnSelectedRowsCountChange(this);
}

void TKDCustomGrid::SelectCurrentRow(int mode)
{
    TDataSet *ds = DataSet();
    if (!m_options.testFlag(kdgoMultiSelect) || !ds || !ds->Active())
        return;
    const TBookmark bookmark = ds->GetBookmark();
    if (bookmark.isEmpty())
        return;
    if (IsSelected(bookmark)) {
        if (mode != 1)
            return;
        m_selectionSet.erase(bookmark);
        m_selection.erase(std::find(m_selection.begin(), m_selection.end(), bookmark));
        notifySelectionChange(false, false);
    } else {
        m_selection.push_back(bookmark);
        m_selectionSet.insert(bookmark);
        notifySelectionChange(true, false);
    }
}

void TKDCustomGrid::SelectRange(int mode, const TBookmark &from, const TBookmark &to)
{
    TDataSet *ds = DataSet();
    if (!m_options.testFlag(kdgoMultiSelect) || !ds || !ds->Active())
        return;
    ds->CheckBrowseMode();
    const TBookmark saved = ds->GetBookmark();
    const bool valid = (from.isEmpty() || ds->BookmarkValid(from)) && (to.isEmpty() || ds->BookmarkValid(to))
        && (saved.isEmpty() || ds->BookmarkValid(saved));
    if (!valid) {
        ds->Refresh();
        return;
    }
    ds->DisableControls();
    try {
        if (from.isEmpty())
            ds->First();
        else
            ds->GotoBookmark(from);
        while (!ds->Eof()) {
            SelectCurrentRow(mode);
            if (!to.isEmpty() && kdCompareBookmarks(ds, ds->GetBookmark(), to) == 0)
                break;
            ds->Next();
        }
        if (!saved.isEmpty())
            ds->GotoBookmark(saved);
    } catch (...) {
        ds->EnableControls();
        throw;
    }
    ds->EnableControls();
}

void TKDCustomGrid::ClearSelection()
{
    if (m_selection.empty())
        return;
    m_selection.clear();
    m_selectionSet.clear();
    notifySelectionChange(false, true);
}

std::vector<TBookmark> TKDCustomGrid::GetSelectedRows()
{
    TDataSet *ds = DataSet();
    if (m_options.testFlag(kdgoCurrentRowInSelection) && ds && ds->Active()) {
        const TBookmark current = ds->GetBookmark();
        if (!current.isEmpty() && !IsSelected(current)) {
            m_selection.push_back(current);
            m_selectionSet.insert(current);
        }
    }
    std::vector<TBookmark> rows = m_selection;
    if (ds)
        std::sort(rows.begin(), rows.end(),
                  [ds](const TBookmark &a, const TBookmark &b) { return kdCompareBookmarks(ds, a, b) < 0; });
    return rows;
}

int TKDCustomGrid::GetSelectedCount() const
{
    int count = static_cast<int>(m_selection.size());
    TDataSet *ds = DataSet();
    if (m_options.testFlag(kdgoCurrentRowInSelection) && ds && ds->Active() && !IsSelected(ds->GetBookmark()))
        ++count;
    return count;
}

void TKDCustomGrid::CopyToClipboard(bool AllRows, bool WithTitles, bool WithFooters, const QString &LineBreak,
                                    bool DisplayText)
{
    TDataSet *ds = DataSet();
    if (!ds)
        return;
    QStringList fields;
    for (TKDColumn *column : m_visible)
        fields << column->FieldName();
    const std::vector<TBookmark> rows = AllRows ? std::vector<TBookmark>() : GetSelectedRows();
    // A failure here is the user's to see, not a fault to trace.
    const TKDExceptionTraceSuspended suspended;
    try {
        QString text;
        kdDataSetToText(ds, AllRows, rows, fields.join(QLatin1Char(',')), LineBreak, DisplayText, text);
        const QString crlf = QStringLiteral("\r\n");
        if (WithTitles) {
            QStringList titles;
            for (TKDColumn *column : m_visible)
                titles << column->TitleCaption();
            text.prepend(titles.join(QLatin1Char('\t')) + crlf);
        }
        if (WithFooters) {
            for (int r = 0; r < m_footerRowCount; ++r) {
                text += crlf;
                for (std::size_t c = 0; c < m_visible.size(); ++c)
                    text += m_visible[c]->FooterText(r) + (c + 1 < m_visible.size() ? QStringLiteral("\t") : crlf);
            }
        }
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setText(text);
    } catch (const Exception &e) {
        throw EKDWarning(e.Message());
    } catch (const std::exception &e) {
        throw EKDWarning(QString::fromLocal8Bit(e.what()));
    }
}

// --- drawing

void TKDCustomGrid::DrawCellText(const QRect &Rect, TKDColumnAlignment Alignment, const QString &Text)
{
    QPainter *painter = m_canvas.Painter;
    if (!painter)
        return;
    painter->fillRect(Rect, m_canvas.BrushColor);
    painter->setFont(m_canvas.Font);
    painter->setPen(m_canvas.FontColor);
    painter->drawText(Rect.adjusted(2, 0, -3, 0), int(toQt(Alignment) | Qt::AlignVCenter) | Qt::TextSingleLine,
                      Text);
}

void TKDCustomGrid::DefaultDrawColumnCell(const QRect &Rect, TKDColumn *Column, TGridDrawState State)
{
    if (!Column || !m_canvas.Painter)
        return;
    const int visibleIndex = static_cast<int>(std::find(m_visible.begin(), m_visible.end(), Column) - m_visible.begin());
    if (TKDCustomGridPanel *editor = Column->Editor()) {
        const TKDGridRowState rowState = State.testFlag(gdSelected) ? kdgrsCurrent : kdgrsUnSelected;
        if (editor->DrawCell(*m_canvas.Painter, Rect, visibleIndex, rowState, State, Column, Column->Index()))
            return;
    }
    // The row being painted is the link's active record.
    TField *field = Column->Field();
    DrawCellText(Rect, Column->Alignment(), field ? field->DisplayText() : QString());
}

void TKDCustomGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), ToQColor(m_color));
    m_canvas.Painter = &painter;
    paintTitles(painter);
    if (m_dataLink->Active()) {
        const int rows = m_dataLink->RecordCount();
        for (int row = 0; row < rows; ++row)
            paintRow(painter, row, event->rect());
    }
    if (m_footerRowCount > 0)
        paintFooters(painter);
    paintMoveMark(painter);
    m_canvas.Painter = nullptr;
}

namespace {

// The raised edge of a fixed cell: light top and left, dark bottom and right.
void drawRaisedEdge(QPainter &painter, const QRect &rect)
{
    painter.setPen(Qt::white);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(Qt::gray);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

} // namespace

void TKDCustomGrid::paintTitles(QPainter &painter)
{
    if (!m_options.testFlag(kdgoTitles))
        return;
    const int height = DefaultRowHeight();
    if (indicatorWidth() > 0)
        painter.fillRect(QRect(0, 0, indicatorWidth(), height), ToQColor(m_fixedColor));
    const int fixed = fixedDataCount();
    for (int c = 0; c < VisibleColumnCount(); ++c) {
        if (!isColumnShown(c))
            continue;
        TKDColumn *column = m_visible[static_cast<std::size_t>(c)];
        const QRect rect(columnLeft(c), 0, column->Width(), height);
        if (rect.left() > viewport()->width())
            continue;
        painter.save();
        painter.setClipRect(QRect(c < fixed ? indicatorWidth() : scrolledAreaLeft(), 0, viewport()->width(),
                                  height + rowLineWidth()));
        painter.fillRect(rect, ToQColor(column->TitleColor()));
        painter.setFont(column->TitleFont());
        painter.setPen(ToQColor(column->TitleFontColor()));
        painter.drawText(rect.adjusted(2, 0, -3, 0), int(toQt(column->TitleAlignment()) | Qt::AlignVCenter),
                         column->TitleCaption());
        drawRaisedEdge(painter, rect);
        painter.restore();
    }
}

void TKDCustomGrid::paintMoveMark(QPainter &painter)
{
    if (m_movingColumn < 0 || m_movePos < 0 || m_movePos >= VisibleColumnCount() || !isColumnShown(m_movePos))
        return;
    // The mark stands where the column would drop: left of the target when
    // it moves left, right of it when it moves right.
    const int left = columnLeft(m_movePos);
    const int x = m_movePos <= m_movingColumn
        ? left
        : left + m_visible[static_cast<std::size_t>(m_movePos)]->Width();
    painter.fillRect(QRect(x - 1, 0, 3, viewport()->height()), Qt::black);
}

void TKDCustomGrid::paintFooters(QPainter &painter)
{
    painter.save();
    const int lineHeight = DefaultRowHeight() + rowLineWidth();
    const int height = viewport()->height();
    const int fixed = fixedDataCount();
    const QColor lines = ToQColor(FooterColor == clSilver ? clGray : clSilver);
    for (int r = 0; r < m_footerRowCount; ++r) {
        m_footerRow = r;
        const int top = height - lineHeight * (m_footerRowCount - r) - 2;
        const int bottom = height - lineHeight * (m_footerRowCount - r - 1) - 2;
        int x = indicatorWidth();
        for (int c = 0; c < VisibleColumnCount(); ++c) {
            if (!isColumnShown(c))
                continue;
            const int width = m_visible[static_cast<std::size_t>(c)]->Width();
            const QRect rect(x, top, width + colLineWidth(), bottom - top);
            painter.setClipRect(QRect(c < fixed ? indicatorWidth() : scrolledAreaLeft(), top, viewport()->width(),
                                      bottom - top + 1));
            painter.fillRect(rect, ToQColor(FooterColor));
            painter.setPen(lines);
            if (rowLineWidth() > 0) {
                painter.drawLine(rect.left(), rect.top(), rect.right(), rect.top());
                painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
            }
            if (colLineWidth() > 0) {
                painter.drawLine(rect.left(), rect.top(), rect.left(), rect.bottom());
                painter.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
            }
            x += width + colLineWidth();
            DrawFooterCell(rect, c);
        }
    }
    m_footerRow = -1;
    painter.restore();
}

void TKDCustomGrid::DrawFooterCell(const QRect &Rect, int VisibleIndex)
{
    if (m_destroying || !m_canvas.Painter || VisibleIndex < 0 || VisibleIndex >= VisibleColumnCount())
        return;
    TKDColumn *column = m_visible[static_cast<std::size_t>(VisibleIndex)];
    const int generalIndex = column->Index();
    if (BeforeDrawFooterCell)
        BeforeDrawFooterCell(this, Rect, VisibleIndex, generalIndex, column, {}, m_rowState);
    m_canvas.Font = FooterFont;
    m_canvas.BrushColor = ToQColor(FooterColor);
    m_canvas.FontColor = ToQColor(FooterFontColor);
    // The text stays inside the footer's lines.
    DrawCellText(Rect.adjusted(1, 1, -1, -1), column->Alignment(), column->FooterText(m_footerRow));
    if (OnDrawFooterCell)
        OnDrawFooterCell(this, Rect, VisibleIndex, generalIndex, column, {}, m_rowState);
}

void TKDCustomGrid::paintIndicator(QPainter &painter, int row, const QRect &rect, bool selected, bool current)
{
    painter.fillRect(rect, ToQColor(m_fixedColor));
    TDataSet *ds = DataSet();
    int x = 0;
    if (m_options.testFlag(kdgoNumLines)) {
        painter.setPen(Qt::black);
        painter.setFont(font());
        // A dataset without record numbers shows none.
        if (const int recNo = ds->RecNo(); recNo > 0)
            painter.drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QString::number(recNo));
        x = rect.width() - (m_options.testFlag(kdgoMultiSelect) ? 24 : 12);
    }
    const auto drawImage = [&](const QImage &image, int left) {
        if (!image.isNull())
            painter.drawImage(QPoint(left, rect.top() + (rect.height() - image.height()) / 2), image);
    };
    if (m_options.testFlag(kdgoMultiSelect) && selected)
        drawImage(m_indicatorImages[3], x + 12);
    if (current) {
        const int image = ds->State() == dsEdit ? 1 : ds->State() == dsInsert ? 2 : 0;
        drawImage(m_indicatorImages[image], x);
    }
    Q_UNUSED(row);
}

void TKDCustomGrid::paintRow(QPainter &painter, int row, const QRect &clip)
{
    const QRect rowRect(0, titleHeight() + row * (DefaultRowHeight() + rowLineWidth()), viewport()->width(),
                        DefaultRowHeight() + rowLineWidth());
    if (!rowRect.intersects(clip))
        return;
    TDataSet *ds = DataSet();
    const int active = m_dataLink->ActiveRecord();
    m_dataLink->SetActiveRecord(row);
    const bool current = row == active;
    const TBookmark bookmark = ds->GetBookmark();
    const bool selected = IsSelected(bookmark)
        || (current && m_options.testFlag(kdgoCurrentRowInSelection) && m_options.testFlag(kdgoMultiSelect));
    // Fixed cells with both kinds of lines are drawn inside a raised edge.
    const bool edged = rowLineWidth() > 0 && colLineWidth() > 0;
    const int fixed = fixedDataCount();
    try {
        if (indicatorWidth() > 0)
            paintIndicator(painter, row, QRect(0, rowRect.top(), indicatorWidth(), DefaultRowHeight()), selected,
                           current);
        const bool focused = m_entered;
        painter.save();
        // Fixed columns are clipped right of the indicator, scrolled ones right of the fixed columns.
        const auto clipFrom = [&](int left) {
            painter.setClipRect(QRect(left, rowRect.top(), viewport()->width(), rowRect.height()));
        };
        clipFrom(fixed > 0 ? indicatorWidth() : scrolledAreaLeft());
        for (int c = 0; c < VisibleColumnCount(); ++c) {
            TKDColumn *column = m_visible[static_cast<std::size_t>(c)];
            const QRect cell = CellRect(c, row);
            if (cell.isNull() || cell.left() > viewport()->width())
                continue;
            if (c == fixed && fixed > 0)
                clipFrom(scrolledAreaLeft());
            m_canvas.Font = column->Font();
            m_canvas.BrushColor = ToQColor(column->Color());
            m_canvas.FontColor = ToQColor(column->FontColor());
            TKDGridRowState rowState = kdgrsUnSelected;
            TGridDrawState state;
            if (current && c == m_selectedIndex) {
                state |= gdSelected;
                if (focused)
                    state |= gdFocused;
            }
            if (c < fixed)
                state |= gdFixed;
            if (selected) {
                m_canvas.BrushColor = ToQColor(clYellow);
                if (column->FontColor() != clRed)
                    m_canvas.FontColor = Qt::black;
                rowState = kdgrsSelected;
            } else if (current) {
                rowState = kdgrsCurrent;
                if ((m_options.testFlag(kdgoAlwaysShowSelection) || focused)
                    && (m_options.testFlag(kdgoRowSelect) || c == m_selectedIndex)) {
                    m_canvas.BrushColor = ToQColor(clHighlight);
                    m_canvas.FontColor = ToQColor(clHighlightText);
                }
            }
            m_rowState = rowState;
            const QRect rect = c < fixed && edged ? cell.adjusted(1, 1, -1, -1) : cell;
            if (DefaultDrawing)
                DefaultDrawColumnCell(rect, column, state);
            if (OnDrawColumnCell)
                OnDrawColumnCell(this, rect, c, column->Index(), column, state, rowState);
            if (c < fixed && edged)
                drawRaisedEdge(painter, cell);
            painter.setPen(LineColor);
            if (colLineWidth() > 0)
                painter.drawLine(cell.right() + 1, cell.top(), cell.right() + 1, cell.bottom() + rowLineWidth());
            if (rowLineWidth() > 0)
                painter.drawLine(cell.left(), cell.bottom() + 1, cell.right() + colLineWidth(), cell.bottom() + 1);
        }
        painter.restore();
    } catch (...) {
        m_dataLink->SetActiveRecord(active);
        throw;
    }
    m_dataLink->SetActiveRecord(active);
}

// --- events

bool TKDCustomGrid::event(QEvent *event)
{
    return QAbstractScrollArea::event(event);
}

bool TKDCustomGrid::viewportEvent(QEvent *event)
{
    return QAbstractScrollArea::viewportEvent(event);
}

void TKDCustomGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateBufferCount();
    updateScrollBars();
    PlaceEditor();
}

void TKDCustomGrid::mousePressEvent(QMouseEvent *event)
{
    GridMouseDown(event->button(), ShiftStateFromQt(event->modifiers(), event->buttons()),
                  event->position().toPoint().x(), event->position().toPoint().y(), false);
}

void TKDCustomGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    GridMouseDown(event->button(), ShiftStateFromQt(event->modifiers(), event->buttons()) | ssDouble,
                  event->position().toPoint().x(), event->position().toPoint().y(), true);
}

void TKDCustomGrid::GridMouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y, bool doubleClick)
{
    TDataSet *ds = DataSet();
    if (!DataSource() || m_columns->Count() == 0)
        return;
    const int startColumn = m_selectedIndex;
    int col = -2, row = -2;
    const bool onCell = cellAt(QPoint(X, Y), col, row);
    PressedButtons = Button;
    try {
        if (m_options.testFlag(kdgoColumnResize) && Button == Qt::LeftButton) {
            const int border = columnBorderAt(QPoint(X, Y));
            if (border >= 0) {
                PressedButtons = {};
                if (m_visible[static_cast<std::size_t>(border)]->Sizeable) {
                    m_sizingColumn = border;
                    m_sizingStartX = X;
                    m_sizingStartWidth = m_visible[static_cast<std::size_t>(border)]->Width();
                }
                return;
            }
        }
        if (onCell) {
            TKDCustomGridPanel *editor = CurrentEditor();
            if (IsCurrentEditable() && editor && editor->isVisible())
                editor->CommitValue();
            // In a window not yet active again (a modal dialog just closed,
            // the click that activates it) the focus is the window's own:
            // the click still lands on its cell, the editor opens once the
            // window is active.
            const auto focusInGrid = [this] {
                QWidget *focus = isActiveWindow() ? QApplication::focusWidget() : window()->focusWidget();
                return focus == this || isAncestorOfEditor(focus);
            };
            if (!focusInGrid())
                setFocus(Qt::MouseFocusReason);
            if (!focusInGrid()) {
                PressedButtons = {};
                return;
            }
        }
        if (doubleClick && Button == Qt::LeftButton) {
            if (row != -1 || !m_options.testFlag(kdgoTitles)) {
                PressedButtons = {};
                if (OnDblClick)
                    OnDblClick(this);
            }
            return;
        }
        if (row == -1 && onCell) {
            m_titlePressed = col;
            // A title of a column that is not fixed starts a move; the
            // pending edit is written first.
            if (Button == Qt::LeftButton && m_options.testFlag(kdgoColumnMove) && col >= fixedDataCount()) {
                m_dataLink->UpdateRecord();
                m_movingColumn = col;
                m_movePos = col;
                viewport()->update();
            }
            PressedButtons = {};
            return;
        }
        if (m_dataLink->Active() && ds && onCell && row >= 0) {
            const int active = m_dataLink->ActiveRecord();
            if (row != active) {
                DoRowExit();
                const int distance = row - active + (IsUntouchedAppend() && row < active ? 1 : 0);
                ds->MoveBy(distance);
                if (col >= 0)
                    SetSelectedIndex(col);
                if (m_readOnly || !IsCurrentEditable())
                    PressedButtons = {};
                NotifyHostPopupMenu();
            } else if (col >= 0) {
                SetSelectedIndex(col);
                if (TKDCustomGridPanel *editor = CurrentEditor(); editor && IsCurrentEditable())
                    editor->EditorMouseDown(Button, Shift, col, row);
                PressedButtons = {};
            }
            if (m_options.testFlag(kdgoMultiSelect) && Button == Qt::LeftButton) {
                if (Shift.testFlag(ssCtrl)) {
                    SelectCurrentRow(1);
                } else if (Shift.testFlag(ssShift)) {
                    const TBookmark current = ds->GetBookmark();
                    const TBookmark first = m_selection.empty() ? current : m_selection.front();
                    if (kdCompareBookmarks(ds, first, current) <= 0)
                        SelectRange(0, first, current);
                    else
                        SelectRange(0, current, first);
                } else {
                    ClearSelection();
                }
            }
        }
        if (Button == Qt::LeftButton) {
            if (onCell && col >= 0 && m_selectedIndex == startColumn)
                ShowCurrentEditor();
            if (col < 0 || row < 0)
                PressedButtons = {};
        } else if (Button == Qt::RightButton) {
            if (TKDCustomGridPanel *editor = CurrentEditor())
                editor->RightClickMark = true;
        }
        if (onCell && row >= 0 && col >= 0 && Button == Qt::LeftButton && OnCellClick)
            OnCellClick(GetSelectedKDColumn());
    } catch (...) {
        PressedButtons = {};
        throw;
    }
}

void TKDCustomGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (m_sizingColumn >= 0) {
        m_sizingColumn = -1;
        if (OnColWidthsChange)
            OnColWidthsChange(this);
        return;
    }
    if (m_movingColumn >= 0) {
        const int from = m_movingColumn;
        const int to = m_movePos;
        m_movingColumn = -1;
        m_movePos = -1;
        viewport()->update();
        if (from != to) {
            // A moved column is no title click.
            m_titlePressed = -1;
            ColumnMoved(from, to);
        }
    }
    int col = -2, row = -2;
    if (event->button() == Qt::LeftButton && m_titlePressed >= 0 && cellAt(pos, col, row) && row == -1
        && col == m_titlePressed && m_options.testFlag(kdgoTitles) && col < VisibleColumnCount() && OnTitleClick)
        OnTitleClick(this, col, VisibleToGeneral(col), GetVisibleKDColumn(col));
    m_titlePressed = -1;
    NotifyHostPopupMenu();
}

void TKDCustomGrid::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (m_sizingColumn >= 0 && m_sizingColumn < VisibleColumnCount()) {
        m_visible[static_cast<std::size_t>(m_sizingColumn)]->SetWidth(
            std::max(4, m_sizingStartWidth + pos.x() - m_sizingStartX));
        return;
    }
    if (m_movingColumn >= 0) {
        moveColumnTo(pos.x());
        return;
    }
    viewport()->setCursor(m_options.testFlag(kdgoColumnResize) && columnBorderAt(pos) >= 0 ? Qt::SplitHCursor
                                                                                          : Qt::ArrowCursor);
    if (OnCellMouseMove) {
        int col = -2, row = -2;
        cellAt(pos, col, row);
        const int offsetCol = col + (m_options.testFlag(kdgoIndicator) ? 1 : 0);
        const int offsetRow = row + (m_options.testFlag(kdgoTitles) ? 1 : 0);
        OnCellMouseMove(this, ShiftStateFromQt(event->modifiers(), event->buttons()), pos.x(), pos.y(),
                        col < -1 ? -1 : offsetCol, row < -1 ? -1 : offsetRow);
    }
}

void TKDCustomGrid::moveColumnTo(int x)
{
    const int fixed = fixedDataCount();
    const int count = VisibleColumnCount();
    // Dragging past either edge scrolls a column at a time.
    if (x >= viewport()->width() && m_leftCol < maxLeftCol())
        SetLeftCol(LeftCol() + 1);
    else if (x < scrolledAreaLeft() && m_leftCol > fixed)
        SetLeftCol(LeftCol() - 1);
    int target = count - 1;
    if (x < scrolledAreaLeft()) {
        target = m_leftCol;
    } else {
        for (int i = m_leftCol; i < count; ++i)
            if (x < columnLeft(i) + m_visible[static_cast<std::size_t>(i)]->Width() + colLineWidth()) {
                target = i;
                break;
            }
    }
    if (target != m_movePos) {
        m_movePos = target;
        viewport()->update();
    }
}

void TKDCustomGrid::wheelEvent(QWheelEvent *event)
{
    event->accept();
    const int delta = event->angleDelta().y();
    if (delta == 0)
        return;
    const TShiftState shift = ShiftStateFromQt(event->modifiers(), event->buttons());
    bool handled = false;
    if (delta < 0 && OnMouseWheelDown)
        OnMouseWheelDown(this, shift, handled);
    else if (delta > 0 && OnMouseWheelUp)
        OnMouseWheelUp(this, shift, handled);
    TDataSet *ds = DataSet();
    if (!handled && m_dataLink->Active() && ds) {
        DoRowExit();
        if (delta < 0)
            ds->Next();
        else
            ds->Prior();
    }
    NotifyHostPopupMenu();
}

void TKDCustomGrid::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_popupMenu) {
        event->ignore();
        return;
    }
    event->accept();
    m_popupMenu->popup(event->globalPos());
}
