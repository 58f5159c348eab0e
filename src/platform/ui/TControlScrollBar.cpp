#include "platform/ui/TControlScrollBar.h"

#include "platform/ui/FormAutoScroll.h"

#include <QScrollBar>

int TControlScrollBar::Position() const
{
    return IsScrollBarVisible() ? m_widget->value() : 0;
}

void TControlScrollBar::SetPosition(int value)
{
    // The widget keeps the value within its range and tells the scroller.
    if (IsScrollBarVisible())
        m_widget->setValue(value);
}

void TControlScrollBar::SetMargin(int value)
{
    if (value == m_margin)
        return;
    m_margin = value;
    if (m_scroller)
        m_scroller->Update();
}

bool TControlScrollBar::IsScrollBarVisible() const
{
    return m_widget && !m_widget->isHidden();
}
