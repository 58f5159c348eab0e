#pragma once
// The gallery's tab bar: one tab per gallery page, nothing of its own; the
// gallery attaches its change handler.
#include <QTabBar>

class TTeeTabControl : public QTabBar
{
    Q_OBJECT

public:
    using QTabBar::QTabBar;
};
