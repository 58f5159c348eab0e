#include "kdBtnPan.h"

#include <QChildEvent>
#include <QEvent>

#include <algorithm>

TKDCustomAlignPanel::TKDCustomAlignPanel(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    AdjustPanelSize();
}

TKDCustomAlignPanel::~TKDCustomAlignPanel() = default;

void TKDCustomAlignPanel::SetAlign(TAlign value)
{
    m_align = value;
    AdjustPanelSize();
    ArrangeControls();
}

void TKDCustomAlignPanel::SetAlignment(TAlignment value)
{
    m_alignment = value;
    ArrangeControls();
}

void TKDCustomAlignPanel::SetControlsHeight(int value)
{
    m_controlsHeight = value;
    AdjustPanelSize();
    ArrangeControls();
}

void TKDCustomAlignPanel::SetControlsSpace(int value)
{
    m_controlsSpace = value;
    AdjustPanelSize();
    ArrangeControls();
}

void TKDCustomAlignPanel::SetControlsWidth(int value)
{
    m_controlsWidth = value;
    AdjustPanelSize();
    ArrangeControls();
}

void TKDCustomAlignPanel::ScaleControls(int m, int d)
{
    if (m == d || d == 0)
        return;
    auto mulDiv = [m, d](int v) { return int((qint64(v) * m + d / 2) / d); };
    m_controlsHeight = mulDiv(m_controlsHeight);
    m_controlsSpace = mulDiv(m_controlsSpace);
    m_controlsWidth = mulDiv(m_controlsWidth);
    AdjustPanelSize();
    ArrangeControls();
}

void TKDCustomAlignPanel::AdjustPanelSize()
{
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (m_align == alTop || m_align == alBottom)
        setFixedHeight(2 * m_controlsSpace + m_controlsHeight);
    else if (isColumn())
        setFixedWidth(2 * m_controlsSpace + m_controlsWidth);
}

QList<QWidget *> TKDCustomAlignPanel::ArrangedControls() const
{
    QList<QWidget *> list;
    for (const QPointer<QWidget> &c : m_controls)
        if (c)
            list.append(c);
    return list;
}

void TKDCustomAlignPanel::ArrangeControls()
{
    if (m_arranging)
        return;
    m_arranging = true;
    QList<QWidget *> list = ControlsToArrange();
    const bool column = isColumn();
    std::stable_sort(list.begin(), list.end(),
                     [column](QWidget *a, QWidget *b) { return column ? a->y() < b->y() : a->x() < b->x(); });
    m_controls.clear();
    for (QWidget *c : list)
        m_controls.append(c);

    const int n = int(list.size());
    const int w = width();
    const int h = height();
    int x = 0;
    int y = 0;
    int dx = 0;
    int dy = 0;
    if (m_align == alCustom) {
        // every control at 0, 0
    } else if (column) {
        x = (w - m_controlsWidth) / 2;
        switch (m_alignment) {
        case taLeftJustify:
            y = m_controlsSpace;
            break;
        case taRightJustify:
            y = h - n * (m_controlsSpace + m_controlsHeight);
            break;
        case taCenter:
            y = (h - n * m_controlsHeight - (n - 1) * m_controlsSpace) / 2;
            break;
        }
        dy = m_controlsHeight + m_controlsSpace;
    } else {
        y = (h - m_controlsHeight) / 2;
        switch (m_alignment) {
        case taLeftJustify:
            x = m_controlsSpace;
            break;
        case taRightJustify:
            x = w - n * (m_controlsSpace + m_controlsWidth);
            break;
        case taCenter:
            x = (w - n * m_controlsWidth - (n - 1) * m_controlsSpace) / 2;
            break;
        }
        dx = m_controlsWidth + m_controlsSpace;
    }
    QWidget *previous = nullptr;
    for (QWidget *c : list) {
        c->setGeometry(x, y, m_controlsWidth, m_controlsHeight);
        x += dx;
        y += dy;
        // Tab order follows the place in the list.
        if (previous)
            QWidget::setTabOrder(previous, c);
        previous = c;
    }
    m_arranging = false;
}

void TKDCustomAlignPanel::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    ArrangeControls();
}

void TKDCustomAlignPanel::childEvent(QChildEvent *event)
{
    QFrame::childEvent(event);
    // Showing or hiding a child changes the controls arranged.
    if (event->added() && event->child()->isWidgetType())
        event->child()->installEventFilter(this);
    if (event->removed() || event->polished())
        ArrangeControls();
}

bool TKDCustomAlignPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Queued: a child hidden while it is being destroyed must not be placed.
    if (watched->parent() == this && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        QMetaObject::invokeMethod(this, &TKDCustomAlignPanel::ArrangeControls, Qt::QueuedConnection);
    return QFrame::eventFilter(watched, event);
}

TKDButtonPanel::TKDButtonPanel(QWidget *parent) : TKDCustomAlignPanel(parent)
{
    SetButtons(kdPanelButtons({kdpbOk, kdpbCancel}));
}

TKDButtonPanel::~TKDButtonPanel() = default;

void TKDButtonPanel::SetButtons(TKDPanelButtons value)
{
    static constexpr TKDButtonKind kinds[5] = {kdbkOK, kdbkCancel, kdbkHelp, kdbkYes, kdbkNo};
    m_buttons = value;
    for (int i = 0; i < 5; ++i) {
        const bool wanted = (value >> i) & 1u;
        if (wanted && !m_button[i]) {
            auto *button = new TKDButton(this);
            button->SetKind(kinds[i]);
            button->OnClick = [this, button](QObject *) {
                if (OnButtonClick)
                    OnButtonClick(this, button);
            };
            m_button[i] = button;
            button->show();
        } else if (!wanted && m_button[i]) {
            delete m_button[i];
            m_button[i] = nullptr;
        }
    }
    // Order OK, Cancel, Yes, No, Help: lay them out left to right in that
    // order so that arranging keeps it.
    int x = 0;
    for (TKDPanelButton b : {kdpbOk, kdpbCancel, kdpbYes, kdpbNo, kdpbHelp})
        if (m_button[b])
            m_button[b]->move(x++, m_button[b]->y());
    ArrangeControls();
}

QList<QWidget *> TKDButtonPanel::ControlsToArrange() const
{
    QList<QWidget *> list;
    for (QObject *child : children())
        if (auto *button = qobject_cast<TKDButton *>(child); button && !button->isHidden())
            list.append(button);
    return list;
}

TKDAlignPanel::TKDAlignPanel(QWidget *parent) : TKDCustomAlignPanel(parent) {}

TKDAlignPanel::~TKDAlignPanel() = default;

void TKDAlignPanel::SetAlignOnlyVisibles(bool value)
{
    m_alignOnlyVisibles = value;
    ArrangeControls();
}

QList<QWidget *> TKDAlignPanel::ControlsToArrange() const
{
    QList<QWidget *> list;
    for (QObject *child : children())
        if (auto *w = qobject_cast<QWidget *>(child); w && !(m_alignOnlyVisibles && w->isHidden()))
            list.append(w);
    return list;
}
