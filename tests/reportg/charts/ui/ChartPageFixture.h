#pragma once
// A report chart built in code for the chart property pages, and the user's
// gestures on their controls.
#include "fixtures/reportg/ReportBuilder.h"
#include "reportg/charts/report/RGReportSeriesClasses.h"
#include "reportg/charts/report/TRGChart.h"
#include "reportg/charts/report/TRGChartControl.h"
#include "reportg/charts/ui/TRGRadioGroup.h"
#include "reportg/charts/ui/TRGUpDownEdit.h"
#include "reportg/model/controls/RGModelClasses.h"

#include "platform/ui/TForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <functional>
#include <vector>

namespace chartpages {

struct ChartFixture
{
    ChartFixture()
    {
        RegisterReportModelClasses();
        RegisterReportSeriesClasses();
        report = new TRGChart(&builder.form());
        report->SetName(QStringLiteral("RGChart1"));
        chart = report->RGChartControl();
    }

    rgfixtures::ReportBuilder builder;
    TRGChart *report;
    TRGChartControl *chart;
};

// The user replaces the edit's text.
inline void typeInto(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    edit->insert(text);
}
inline void typeInto(TRGUpDownEdit *edit, const QString &text)
{
    typeInto(edit->Edit(), text);
}
inline void pick(TRGRadioGroup *group, int index)
{
    group->Button(index)->click();
}
// The user picks an item of a drop-down list.
inline void pick(QComboBox *box, int index)
{
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// Runs open (a click that shows a modal dialog), playing one step on each
// turn of the modal loop with the dialog open, then cancelling what is
// still open. Returns how many steps ran.
inline std::size_t whileModal(const std::function<void()> &open,
                              const std::vector<std::function<void(QWidget *modal)>> &steps)
{
    std::size_t next = 0;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (next < steps.size())
            steps[next++](modal);
        else if (auto *form = dynamic_cast<TForm *>(modal))
            form->SetModalResult(mrCancel);
    });
    timer.start();
    open();
    return next;
}

} // namespace chartpages
