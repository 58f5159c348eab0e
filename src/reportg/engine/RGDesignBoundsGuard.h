#pragma once
// Keeps a control's design rectangle and puts it back when the guard ends,
// whatever the layout did to the control's size meanwhile.
#include "platform/controls/TControl.h"

#include <QRect>

class RGDesignBoundsGuard
{
public:
    explicit RGDesignBoundsGuard(TControl *control)
        : m_control(control), m_design(control->Left(), control->Top(), control->Width(), control->Height())
    {
    }
    ~RGDesignBoundsGuard() { m_control->SetBounds(m_design.left(), m_design.top(), m_design.width(), m_design.height()); }
    RGDesignBoundsGuard(const RGDesignBoundsGuard &) = delete;
    RGDesignBoundsGuard &operator=(const RGDesignBoundsGuard &) = delete;

    const QRect &Design() const { return m_design; }

private:
    TControl *m_control;
    QRect m_design;
};
