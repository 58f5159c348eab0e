#include "kdEditCalendar.h"

TEditCalendar::TEditCalendar(QWidget *parent)
    : QCalendarWidget(parent)
{
    // A tool-tip window is never activated, on any platform: the edit keeps
    // its window active and the focus.
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    for (QWidget *child : findChildren<QWidget *>())
        child->setFocusPolicy(Qt::NoFocus);
    SetShowWeekNumbers(ShowWeekNumbersByDefault);
    connect(this, &QCalendarWidget::clicked, this, [this] {
        m_daySelected = true;
        if (OnDaySelected)
            OnDaySelected();
    });
    connect(this, &QCalendarWidget::currentPageChanged, this, [this] { m_daySelected = false; });
}

TDateTime TEditCalendar::Date() const
{
    const QDate date = selectedDate();
    return EncodeDate(date.year(), date.month(), date.day());
}

void TEditCalendar::SetDate(TDateTime value)
{
    int year = 0, month = 0, day = 0;
    DecodeDate(value, year, month, day);
    setSelectedDate(QDate(year, month, day));
}

void TEditCalendar::SetShowWeekNumbers(bool value)
{
    setVerticalHeaderFormat(value ? QCalendarWidget::ISOWeekNumbers : QCalendarWidget::NoVerticalHeader);
}
