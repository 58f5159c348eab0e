#pragma once
// Building and reading trees of headless controls in tests.
#include "platform/controls/THeadlessForm.h"

#include <QStringList>

namespace controltest {

// The names of parent's controls, in Controls order.
inline QStringList childNames(const TWinControl &parent)
{
    QStringList names;
    for (int i = 0; i < parent.ControlCount(); ++i)
        names << parent.Controls(i)->Name();
    return names;
}

// A new control owned by form, named and placed in parent.
template <class T>
T *make(THeadlessForm &form, TWinControl *parent, const char *name)
{
    auto *control = new T(&form);
    control->SetName(QString::fromLatin1(name));
    control->SetParent(parent);
    return control;
}

} // namespace controltest
