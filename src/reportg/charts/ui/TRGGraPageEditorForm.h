#pragma once
// "Pagination", a page of the chart editor bound to one chart: points per
// page, the last page's scale, and the page shown with its navigation.
#include "reportg/model/design/ui/TRGForm.h"

class QCheckBox;
class QLabel;
class QPushButton;
class TCustomChart;
class TRGUpDownEdit;

class TRGGraPageEditorForm : public TRGForm
{
    Q_OBJECT

public:
    // chart: not owned; it outlives the page.
    TRGGraPageEditorForm(QWidget *owner, TCustomChart *chart);
    ~TRGGraPageEditorForm() override;

    TCustomChart *Chart() const { return m_chart; }
    // True from creation until the controls are filled.
    bool Filling = true;

    void FillControls();

    TRGUpDownEdit *SEPointsPerPage = nullptr;
    QCheckBox *CBScaleLast = nullptr;
    QLabel *LabelPages = nullptr;
    QPushButton *BFirst = nullptr;
    QPushButton *BPrior = nullptr;
    QPushButton *BNext = nullptr;
    QPushButton *BLast = nullptr;

protected:
    void DoShow() override;

private:
    void buildWindow();
    // The label and the buttons from the chart's page and page count.
    void fillPages();
    // Shows page when the chart is paged and page is one of its pages.
    void goToPage(int page);

    TCustomChart *m_chart;
};
