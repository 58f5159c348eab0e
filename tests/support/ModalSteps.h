#pragma once
// Drives a modal loop from a test: each step runs in a turn of the loop
// while a modal window is up (the dialog or one it opened), in order; once
// the steps are spent, whatever modal form is still open is cancelled.
#include "platform/ui/TForm.h"

#include <QApplication>
#include <QTimer>

#include <functional>
#include <vector>

namespace testsupport {

template <class Run>
auto runWithModalSteps(QObject *context, std::vector<std::function<void()>> steps, Run run)
{
    std::size_t next = 0;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, context, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (next < steps.size())
            steps[next++]();
        else if (auto *form = dynamic_cast<TForm *>(modal))
            form->SetModalResult(mrCancel);
    });
    timer.start();
    return run();
}

} // namespace testsupport
