#pragma once
// The popup month calendar of the framework's date edits. It never takes the
// focus, so the edit keeps it while the user clicks in the calendar, and it
// tells a click on a day (a choice) from a change of the month shown.
#include "platform/rtl/DateTime.h"

#include <QCalendarWidget>
#include <functional>

class TEditCalendar : public QCalendarWidget
{
public:
    // Week numbers for every calendar unless an edit asks for them itself.
    static inline bool ShowWeekNumbersByDefault = true;

    explicit TEditCalendar(QWidget *parent = nullptr);

    TDateTime Date() const;
    // Shows the month of value with its day selected.
    void SetDate(TDateTime value);
    void SetShowWeekNumbers(bool value);
    // The last change of the date was a click on a day, not a change of month.
    bool isDaySelected() const { return m_daySelected; }

    // A day was clicked.
    std::function<void()> OnDaySelected;

private:
    bool m_daySelected = false;
};
