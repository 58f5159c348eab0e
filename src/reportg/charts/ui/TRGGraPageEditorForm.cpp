/*
 * Edits a chart's paging and moves through its pages. The chart holds the page number and page
 * count; this page keeps neither, and fillPages reads both again after each action that may alter
 * them. The navigation buttons all go through goToPage, which checks the target before the chart
 * is told to move. FillControls loads the settings on each show under the Filling flag, which
 * stops the points-per-page edit from writing back.
 */
#include "TRGGraPageEditorForm.h"

#include "RGChartPageControls.h"
#include "TRGUpDownEdit.h"
#include "reportg/charts/model/TCustomChart.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>

TRGGraPageEditorForm::TRGGraPageEditorForm(QWidget *owner, TCustomChart *chart) : TRGForm(owner), m_chart(chart)
{
    buildWindow();
}

TRGGraPageEditorForm::~TRGGraPageEditorForm() = default;

void TRGGraPageEditorForm::buildWindow()
{
    setObjectName(QStringLiteral("RGGraPageEditorForm"));
    SetBorderless(true);
    auto *layout = new QGridLayout(this);
    auto *label = new QLabel(QStringLiteral("P&oints par Page:"), this);
    layout->addWidget(label, 0, 0);
    SEPointsPerPage = rgNamed(new TRGUpDownEdit(this, 0, 32000), "SEPointsPerPage");
    // The buddy is the inner line edit rather than the up-down itself, so the caption's shortcut
    // puts the focus where the number is typed.
    label->setBuddy(SEPointsPerPage->Edit());
    SEPointsPerPage->OnChange = [this] {
        if (Filling)
            return;
        // An emptied edit means no paging.
        m_chart->SetMaxPointsPerPage(SEPointsPerPage->Edit()->text().trimmed().isEmpty() ? 0
                                                                                        : SEPointsPerPage->Position());
        // A new page size changes the page count, so the label and the buttons are refreshed at
        // once. With 10 points, for instance, going from 5 to 2 points per page turns 2 pages into
        // 5.
        fillPages();
    };
    layout->addWidget(SEPointsPerPage, 0, 1);
    CBScaleLast = rgCheckBox(this, "CBScaleLast", QStringLiteral("&Proportionnel dernière Page"), [this] {
        m_chart->SetScaleLastPage(CBScaleLast->isChecked());
        fillPages();
    });
    layout->addWidget(CBScaleLast, 1, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Page Courante / Total:"), this), 2, 0);
    LabelPages = rgNamed(new QLabel(this), "LabelPages");
    layout->addWidget(LabelPages, 2, 1);

    auto *buttons = new QHBoxLayout;
    BFirst = rgButton(this, "BFirst", QStringLiteral("&Premier"), [this] { goToPage(1); });
    // The neighbouring page is worked out from the chart at click time, so it stays right if the
    // page was changed elsewhere.
    BPrior = rgButton(this, "BPrior", QStringLiteral("&Précédent"), [this] { goToPage(m_chart->Page() - 1); });
    BNext = rgButton(this, "BNext", QStringLiteral("&Suivant"), [this] { goToPage(m_chart->Page() + 1); });
    BLast = rgButton(this, "BLast", QStringLiteral("&Dernier"), [this] { goToPage(m_chart->NumPages()); });
    for (QPushButton *button : {BFirst, BPrior, BNext, BLast})
        buttons->addWidget(button);
    layout->addLayout(buttons, 3, 0, 1, 2);
}

void TRGGraPageEditorForm::DoShow()
{
    TRGForm::DoShow();
    FillControls();
}

void TRGGraPageEditorForm::FillControls()
{
    Filling = true;
    SEPointsPerPage->SetPosition(m_chart->MaxPointsPerPage());
    CBScaleLast->setChecked(m_chart->ScaleLastPage());
    fillPages();
    Filling = false;
}

// On page 1 of 3 the label reads 1/3 and only the next and last buttons work; on 3/3 it is the
// reverse. With 1/1 all four are disabled.
void TRGGraPageEditorForm::fillPages()
{
    const int page = m_chart->Page();
    const int count = m_chart->NumPages();
    LabelPages->setText(QStringLiteral("%1/%2").arg(page).arg(count));
    BPrior->setEnabled(page > 1);
    BFirst->setEnabled(page > 1);
    BNext->setEnabled(page < count);
    BLast->setEnabled(page < count);
}

void TRGGraPageEditorForm::goToPage(int page)
{
    // The range check also covers the relative moves: next on page 3 of 3 asks for 4 and is
    // refused. With 0 points per page the chart isn't paged and SetPage isn't called.
    if (m_chart->MaxPointsPerPage() > 0 && page >= 1 && page <= m_chart->NumPages())
        m_chart->SetPage(page);
    // Runs after a refused move too, which brings a label or button state that had fallen behind
    // back in line with the chart.
    fillPages();
}
