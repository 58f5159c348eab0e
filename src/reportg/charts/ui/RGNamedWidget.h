#pragma once
// The chart editors build their windows in code: a control gets the name
// the handlers and tests know it by.
#include <QString>

template <class T>
T *rgNamed(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
