#include "kdGridCheckBox.h"

#include "kordan/controls/kdCheckb.h"
#include "kordan/data/kdDB.h"
#include "kdGrid.h"
#include "kdGridColMessObject.h"
#include "kdGridColumn.h"

#include "platform/data/TField.h"
#include "platform/ui/Colors.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace {
// The box's side in pixels.
constexpr int BoxSize = 13;
} // namespace

TKDGridCheckBox::TKDGridCheckBox(QWidget *parent) : TKDCustomGridPanel(parent)
{
    init();
}

TKDGridCheckBox::TKDGridCheckBox(TKDCustomGrid *grid) : TKDCustomGridPanel(grid)
{
    init();
}

void TKDGridCheckBox::init()
{
    m_box = new TKDCheckBox(this);
    setPalette(QPalette(ToQColor(clHighlight)));
    m_box->resize(BoxSize, BoxSize);
    m_box->setFocusPolicy(Qt::ClickFocus);
    m_box->WantKeys()->SetArrows(true);
    m_box->WantKeys()->SetTab(true);
    m_box->OnKeyDown = [this](QObject *sender, Word &key, TShiftState shift) { ComponentKeyDown(sender, key, shift); };
}

TKDGridCheckBox::~TKDGridCheckBox() = default;

void TKDGridCheckBox::UpdateDataField()
{
    if (Grid())
        if (TField *field = Grid()->SelectedField())
            m_box->SetDataField(field->FieldName());
}

void TKDGridCheckBox::UpdateDataSource()
{
    if (!Grid())
        return;
    m_box->SetDataSource(Grid()->DataSource());
    m_box->SetLinkActive(true);
}

void TKDGridCheckBox::UpdateEvents()
{
    if (Grid())
        m_box->OnKeyPress = Grid()->OnKeyPress;
}

void TKDGridCheckBox::UpdateFont()
{
    if (Grid())
        if (TKDColumn *column = Grid()->GetSelectedKDColumn())
            m_box->setFont(column->Font());
}

QWidget *TKDGridCheckBox::GetEditorHandle() const
{
    return m_box;
}

void TKDGridCheckBox::SetEditorBounds(const QRect &rect)
{
    TKDCustomGridPanel::SetEditorBounds(rect);
    m_box->move((rect.width() - BoxSize) / 2, (rect.height() - BoxSize) / 2);
}

bool TKDGridCheckBox::DrawCell(QPainter &painter, const QRect &rect, int visibleIndex, TKDGridRowState rowState,
                               TGridDrawState state, TKDColumn *column, int generalIndex)
{
    if (TKDCustomGridPanel::DrawCell(painter, rect, visibleIndex, rowState, state, column, generalIndex))
        return true;
    TKDCustomGrid *grid = Grid();
    painter.fillRect(rect, grid ? grid->Canvas().BrushColor : QColor(Qt::white));
    QStyleOptionButton option;
    option.rect = QRect(rect.left() + (rect.width() - BoxSize) / 2, rect.top() + (rect.height() - BoxSize) / 2,
                        BoxSize, BoxSize);
    option.state = QStyle::State_Enabled
        | (column && kdFieldAsBoolean(column->Field()) ? QStyle::State_On : QStyle::State_Off);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);
    return true;
}

bool TKDGridCheckBox::toggle()
{
    const Qt::CheckState before = m_box->checkState();
    m_box->click();
    return m_box->checkState() != before;
}

void TKDGridCheckBox::EditorMouseDown(Qt::MouseButton button, TShiftState, int, int)
{
    TKDCustomGrid *grid = Grid();
    if (!grid)
        return;
    TKDColumn *column = grid->GetSelectedKDColumn();
    if (!grid->ReadOnly() && !(column && column->ReadOnly()) && grid->PressedButtons.testFlag(Qt::LeftButton)) {
        m_toggleDone = true;
        if (button == Qt::LeftButton) {
            grid->PressedButtons &= ~Qt::MouseButtons(Qt::LeftButton);
            if (!toggle())
                m_toggleDone = false;
        }
    }
    grid->PressedButtons &= ~Qt::MouseButtons(Qt::LeftButton);
}

void TKDGridCheckBox::TakeFocus()
{
    m_box->setFocus(Qt::OtherFocusReason);
    if (!m_toggleDone) {
        toggle();
        m_toggleDone = true;
    }
}

void TKDGridCheckBox::CommitValue()
{
    m_box->UpdateRecord();
}

void TKDGridCheckBox::DoColEnter()
{
    TKDCustomGridPanel::DoColEnter();
    if (Grid())
        if (TKDColumn *column = Grid()->GetSelectedKDColumn())
            m_box->Context()->Assign(*column->Context());
}
