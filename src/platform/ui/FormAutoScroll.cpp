/*
 * Scrolls a form by moving its child widgets, driven by an event filter on the form and its
 * children. Update() measures the content, derives the bars' ranges, fits the bars into the form
 * and applies their positions; a bar moved by the user goes straight to scrollContent() with the
 * last content size. Both paths hold m_updating, because moving children and setting bars raise
 * events and signals that come back here. m_offset is the scroll already applied to the controls
 * placed by position.
 */
#include "platform/ui/FormAutoScroll.h"

#include "platform/ui/AutoScrollGeometry.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/RegisteredMessages.h"
#include "platform/ui/TControlScrollBar.h"
#include "platform/ui/TForm.h"

#include <QCoreApplication>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWheelEvent>
#include <memory>

namespace {

// Pixels scrolled by a click on a bar's arrow.
constexpr int ScrollStep = 8;

// Inner layouts are searched too: their widgets are still children of the form and would otherwise
// be taken for controls placed by position.
bool placedBy(const QLayout *layout, const QWidget *widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == widget)
            return true;
        if (const QLayout *inner = item->layout(); inner && placedBy(inner, widget))
            return true;
    }
    return false;
}

} // namespace

FormAutoScroll::FormAutoScroll(TForm *form, TControlScrollBar &horz, TControlScrollBar &vert)
    : m_form(form), m_horz(horz), m_vert(vert), m_content(form->size())
{
    m_horz.m_scroller = this;
    m_vert.m_scroller = this;
    form->installEventFilter(this);
    for (QObject *child : form->children())
        if (child->isWidgetType())
            child->installEventFilter(this);
    Update();
}

FormAutoScroll::~FormAutoScroll()
{
    m_horz.m_scroller = nullptr;
    m_vert.m_scroller = nullptr;
    m_horz.m_range = 0;
    m_vert.m_range = 0;
    // After Abandon() only the bars' links and ranges are cleared; the form and its children are
    // left alone, and the bar widgets go with the form that owns them.
    if (m_abandoned)
        return;
    m_updating = true;
    m_form->removeEventFilter(this);
    for (QObject *child : m_form->children())
        child->removeEventFilter(this);
    // Must come before giveLayoutBack(), which clears the layout and the shift this call works
    // with.
    scrollContent(QPoint(), m_form->size());
    giveLayoutBack();
    delete m_horz.m_widget;
    delete m_vert.m_widget;
}

void FormAutoScroll::Abandon()
{
    // The flag also stops what removing the filters does not: an update already scheduled and a
    // signal from a bar.
    m_abandoned = true;
    m_form->removeEventFilter(this);
    for (QObject *child : m_form->children())
        child->removeEventFilter(this);
}

void FormAutoScroll::Update()
{
    if (m_updating || m_abandoned)
        return;
    const QScopedValueRollback<bool> updating(m_updating, true);
    // Done first: the measuring and moving below treat a control differently when the held layout
    // places it.
    takeLayout();
    const QSize extent = contentExtent();
    const QSize range(AutoScrollRange(extent.width(), constraintAnswer(0), m_horz.m_margin),
                      AutoScrollRange(extent.height(), constraintAnswer(1), m_vert.m_margin));
    m_horz.m_range = range.width();
    m_vert.m_range = range.height();
    const int thickness = m_form->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_form);
    const QSize size = m_form->size();
    const AutoScrollFit fit = FitScrollBars(size, range, thickness, thickness);
    const QSize client = fit.client;
    // Each bar fills the strip left beside the client area and stops at its edge, so the corner
    // stays free. With a form of 300 x 200 and a client of 284 x 184, this bar is 284 wide and 16
    // high at y = 184.
    placeBar(m_horz, fit.horizontal, QRect(0, client.height(), client.width(), size.height() - client.height()),
             MaxScrollPosition(range.width(), client.width()), client.width());
    placeBar(m_vert, fit.vertical, QRect(client.width(), 0, size.width() - client.width(), client.height()),
             MaxScrollPosition(range.height(), client.height()), client.height());
    // The positions are read after the bars have their new ranges, since a smaller range can lower
    // a bar's value. The content is at least as large as the client: a client of 300 x 200 with a
    // range of 500 x 150 gives 500 x 200.
    scrollContent(QPoint(m_horz.Position(), m_vert.Position()), client.expandedTo(range));
}

bool FormAutoScroll::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_form) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::LayoutRequest:
        case QEvent::StyleChange:
            Update();
            break;
        case QEvent::ChildAdded: {
            QObject *child = static_cast<QChildEvent *>(event)->child();
            if (child->isWidgetType())
                child->installEventFilter(this);
            // The child is still being built: its place is known later.
            scheduleUpdate();
            break;
        }
        case QEvent::ChildRemoved:
            scheduleUpdate();
            break;
        case QEvent::Wheel:
            return wheel(event);
        default:
            break;
        }
        return false;
    }
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        // A child given to another parent keeps this filter: only the
        // form's own children count.
        if (static_cast<QWidget *>(watched)->parentWidget() == m_form && !isBar(watched))
            Update();
        break;
    default:
        break;
    }
    return false;
}

bool FormAutoScroll::wheel(QEvent *event)
{
    // What no control under the pointer took scrolls the form.
    TControlScrollBar &bar = m_vert.IsScrollBarVisible() ? m_vert : m_horz;
    if (!bar.IsScrollBarVisible())
        return false;
    // The original event is still on its way to the form, so the bar gets a copy. The copy's
    // accepted flag decides whether the original stops here or goes on to the form.
    const std::unique_ptr<QEvent> copy(event->clone());
    QCoreApplication::sendEvent(bar.m_widget, copy.get());
    return copy->isAccepted();
}

bool FormAutoScroll::isBar(const QObject *object) const
{
    return object && (object == m_horz.m_widget || object == m_vert.m_widget);
}

bool FormAutoScroll::isPositioned(const QWidget *child) const
{
    return !child->isWindow() && !isBar(child) && !(m_layout && placedBy(m_layout, child));
}

QSize FormAutoScroll::contentExtent() const
{
    QSize extent(0, 0);
    for (QObject *child : m_form->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        // isHidden() is true only for a control hidden itself, so the controls of a form not shown
        // yet still count.
        if (!widget || widget->isHidden() || !isPositioned(widget))
            continue;
        // Adding m_offset undoes the scroll, and right() is the last pixel inside, hence the + 1.
        // A control whose right() is 99 after scrolling by 50 gives 99 + 50 + 1 = 150, the same
        // extent as before scrolling.
        const QRect bounds = widget->geometry().translated(m_offset);
        extent = extent.expandedTo(QSize(bounds.right() + 1, bounds.bottom() + 1));
    }
    // A layout squeezes its controls below its minimum size.
    if (m_layout)
        extent = extent.expandedTo(m_layout->minimumSize().grownBy(m_form->contentsMargins()));
    return extent;
}

int FormAutoScroll::constraintAnswer(int wParam) const
{
    return int(MessageQueue::Perform(m_form, kdGetConstraintMessage(), wParam, 0));
}

void FormAutoScroll::placeBar(TControlScrollBar &bar, bool shown, const QRect &where, int maximum, int page)
{
    if (!shown) {
        if (bar.m_widget) {
            bar.m_widget->hide();
            // A bar shown again later starts from the origin. The signal this raises is ignored by
            // barMoved(), as an update is running.
            bar.m_widget->setValue(0);
        }
        return;
    }
    if (!bar.m_widget) {
        // Creating the child raises ChildAdded on the form, which schedules one more update; that
        // one finds the bar made and creates nothing.
        auto *widget = new QScrollBar(bar.Kind() == sbHorizontal ? Qt::Horizontal : Qt::Vertical, m_form);
        widget->setFocusPolicy(Qt::NoFocus);
        widget->setSingleStep(ScrollStep);
        connect(widget, &QScrollBar::valueChanged, this, &FormAutoScroll::barMoved);
        bar.m_widget = widget;
    }
    QScrollBar *widget = bar.m_widget;
    widget->setRange(0, maximum);
    widget->setPageStep(page);
    widget->setGeometry(where);
    // Controls added after the bar would otherwise be stacked above it and cover it.
    widget->raise();
    widget->show();
}

void FormAutoScroll::barMoved()
{
    if (m_updating || m_abandoned)
        return;
    const QScopedValueRollback<bool> updating(m_updating, true);
    scrollContent(QPoint(m_horz.Position(), m_vert.Position()), m_content);
}

void FormAutoScroll::scrollContent(QPoint offset, QSize content)
{
    // Only the difference from the last offset is applied: going from 20 to 50 gives -30, so the
    // controls move 30 pixels left or up. The same offset again gives zero and moves nothing,
    // which lets Update() run as often as events ask.
    const QPoint delta = m_offset - offset;
    m_offset = offset;
    m_content = content;
    if (!delta.isNull()) {
        for (QObject *child : m_form->children()) {
            auto *widget = qobject_cast<QWidget *>(child);
            if (widget && isPositioned(widget))
                widget->move(widget->pos() + delta);
        }
    }
    // Needed even when the offset has not changed, as the content size may have, or Qt may have
    // laid the layout out again.
    if (m_layout)
        shiftLayout(offset, content);
}

void FormAutoScroll::shiftLayout(QPoint offset, QSize content)
{
    // Qt lays the layout out on the form's own rectangle (on a resize or a
    // layout request, before this runs), and a box layout keeps its first
    // control at the start of its rectangle: the layout is laid out on the
    // whole content from the origin, then its controls are moved by the
    // offset. A layout laid out again has put its controls back unmoved; one
    // given the rectangle it already had has not touched them.
    const QRect target = QRect(QPoint(), content).marginsRemoved(m_form->contentsMargins());
    // Compared before setGeometry(), which makes the two rectangles equal.
    const bool laidOutAgain = m_layout->geometry() != target;
    m_layout->setGeometry(target);
    const QPoint move = laidOutAgain ? -offset : m_layoutShift - offset;
    m_layoutShift = -offset;
    if (move.isNull())
        return;
    for (QObject *child : m_form->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && !widget->isWindow() && placedBy(m_layout, widget))
            widget->move(widget->pos() + move);
    }
}

void FormAutoScroll::takeLayout()
{
    QLayout *layout = m_form->layout();
    // Checked at each update, since the form's layout can be set or replaced while scrolling is
    // on.
    if (layout == m_layout)
        return;
    giveLayoutBack();
    m_layout = layout;
    if (layout) {
        m_layoutConstraint = layout->sizeConstraint();
        layout->setSizeConstraint(QLayout::SetNoConstraint);
    }
}

void FormAutoScroll::giveLayoutBack()
{
    // A layout deleted meanwhile reads as null, so its saved constraint is dropped and never put
    // on the layout that follows.
    if (m_layout && m_layoutConstraint)
        m_layout->setSizeConstraint(*m_layoutConstraint);
    m_layout = nullptr;
    m_layoutConstraint.reset();
    m_layoutShift = QPoint();
}

void FormAutoScroll::scheduleUpdate()
{
    if (m_updatePending)
        return;
    m_updatePending = true;
    // Runs once control is back in the event loop, so a series of children added in one go costs
    // one update. With this object as context, the call is dropped if the scroller is freed first.
    QTimer::singleShot(0, this, [this] {
        m_updatePending = false;
        Update();
    });
}
