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

#include "support/ModalSteps.h"

#include <QAbstractButton>
#include <QApplication>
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

// Runs open (a click that shows a modal dialog), playing each step on the
// modal window in turn, then cancelling what is still open.
inline void whileModal(const std::function<void()> &open,
                       const std::vector<std::function<void(QWidget *modal)>> &steps)
{
    std::vector<std::function<void()>> turns;
    for (const auto &step : steps)
        turns.push_back([step] { step(QApplication::activeModalWidget()); });
    testsupport::runWithModalSteps(qApp, turns, open);
}

} // namespace chartpages
