/*
 * Counts each beep, even when no application exists to sound it.
 */
#include "platform/ui/Beep.h"

#include <QApplication>

namespace {
int beeps = 0;
}

void Beep()
{
    ++beeps;
    if (qApp)
        QApplication::beep();
}

int BeepCount()
{
    return beeps;
}
