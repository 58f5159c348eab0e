/*
 * Builds one borderless page of controls over a chart and keeps the two in step. The constructor
 * only creates the widgets and their handlers; values are read from the chart by FillControls,
 * which DoShow runs each time the page is shown. From then on a handler passes the user's change
 * straight to the chart's setter, with no apply step. The up-down edits share the Filling flag,
 * which holds back their writes while the page is being loaded, and the four margins also go
 * through CheckMargin, which can refuse a value.
 */
#include "TRGGraGeneralEditorForm.h"

#include "RGChartPageControls.h"
#include "TRGRadioGroup.h"
#include "TRGUpDownEdit.h"
#include "reportg/charts/report/TRGChart.h"
#include "reportg/charts/report/TRGChartControl.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

TRGGraGeneralEditorForm::TRGGraGeneralEditorForm(QWidget *owner, TRGChartControl *chart)
    : TRGForm(owner), m_chart(chart)
{
    buildWindow();
}

TRGGraGeneralEditorForm::~TRGGraGeneralEditorForm() = default;

void TRGGraGeneralEditorForm::buildWindow()
{
    setObjectName(QStringLiteral("RGGraGeneralEditorForm"));
    SetBorderless(true);
    auto *layout = new QGridLayout(this);

    CBAllowZoom = rgCheckBox(this, "CBAllowZoom", QStringLiteral("Zoom &Autorisé"),
                             [this] { m_chart->SetAllowZoom(CBAllowZoom->isChecked()); });
    layout->addWidget(CBAllowZoom, 0, 0);
    CBAnimatedZoom = rgCheckBox(this, "CBAnimatedZoom", QStringLiteral("Z&oom Animé"),
                                [this] { m_chart->SetAnimatedZoom(CBAnimatedZoom->isChecked()); });
    layout->addWidget(CBAnimatedZoom, 1, 0);
    SEAniZoomSteps = rgNamed(new TRGUpDownEdit(this, 0, 100, 1, 8), "SEAniZoomSteps");
    layout->addWidget(rgCaption(this, QStringLiteral("&Pas:"), SEAniZoomSteps), 2, 0);
    // A change reported while Filling is true comes from loading the page, not from the user, and
    // must not be written back to the chart.
    SEAniZoomSteps->OnChange = [this] {
        if (!Filling)
            m_chart->SetAnimatedZoomSteps(SEAniZoomSteps->Position());
    };
    layout->addWidget(SEAniZoomSteps, 2, 1);

    RGPanning = rgNamed(new TRGRadioGroup(this, QStringLiteral("Défilement autorisé:"),
                                          {QStringLiteral("&Aucun"), QStringLiteral("&Horizontal"),
                                           QStringLiteral("&Vertical"), QStringLiteral("&Les deux")}),
                        "RGPanning");
    // The button index is cast straight to TPanningMode, and FillControls casts back the other
    // way, so the captions above must stay in the order of the enum's values.
    RGPanning->OnClick = [this] { m_chart->SetAllowPanning(TPanningMode(RGPanning->ItemIndex())); };
    layout->addWidget(RGPanning, 3, 0, 1, 2);

    CBClipPoints = rgCheckBox(this, "CBClipPoints", QStringLiteral("&Points visible en totalité"),
                              [this] { m_chart->SetClipPoints(CBClipPoints->isChecked()); });
    layout->addWidget(CBClipPoints, 4, 0, 1, 2);

    GBMargins = rgNamed(new QGroupBox(QStringLiteral("Marges (%)"), this), "GBMargins");
    auto *margins = new QGridLayout(GBMargins);
    SETopMa = rgNamed(new TRGUpDownEdit(GBMargins, 0, 100, 5), "SETopMa");
    SELeftMa = rgNamed(new TRGUpDownEdit(GBMargins, 0, 100, 5), "SELeftMa");
    SEBotMa = rgNamed(new TRGUpDownEdit(GBMargins, 0, 100, 5), "SEBotMa");
    SERightMa = rgNamed(new TRGUpDownEdit(GBMargins, 0, 100, 5), "SERightMa");
    margins->addWidget(SETopMa, 0, 1);
    margins->addWidget(SELeftMa, 1, 0);
    margins->addWidget(SERightMa, 1, 2);
    margins->addWidget(SEBotMa, 2, 1);
    // Each margin handler passes its own stored value, the stored value of the facing side and the
    // setter to use. Top is paired with bottom and left with right; swapping a pair would check
    // the wrong sum.
    SETopMa->OnChange = [this] {
        CheckMargin(SETopMa, m_chart->MarginTop(), m_chart->MarginBottom(),
                    [this](int value) { m_chart->SetMarginTop(value); });
    };
    SELeftMa->OnChange = [this] {
        CheckMargin(SELeftMa, m_chart->MarginLeft(), m_chart->MarginRight(),
                    [this](int value) { m_chart->SetMarginLeft(value); });
    };
    SEBotMa->OnChange = [this] {
        CheckMargin(SEBotMa, m_chart->MarginBottom(), m_chart->MarginTop(),
                    [this](int value) { m_chart->SetMarginBottom(value); });
    };
    SERightMa->OnChange = [this] {
        CheckMargin(SERightMa, m_chart->MarginRight(), m_chart->MarginLeft(),
                    [this](int value) { m_chart->SetMarginRight(value); });
    };
    layout->addWidget(GBMargins, 0, 2, 4, 1);

    // The setting belongs to the owning report chart, not to the chart itself. Without an owner
    // the handler does nothing, and FillControls shows the box disabled and unchecked.
    CBDescriptionForLegend = rgCheckBox(this, "CBDescriptionForLegend", QStringLiteral("Légende par les champs"), [this] {
        if (TRGChart *owner = m_chart->OwnerChart())
            owner->SetFieldDescriptionForLegend(CBDescriptionForLegend->isChecked());
    });
    layout->addWidget(CBDescriptionForLegend, 4, 2);
}

void TRGGraGeneralEditorForm::DoShow()
{
    // The base class goes first, then the values are read again, so changes made to the chart
    // elsewhere while the page was hidden show up.
    TRGForm::DoShow();
    FillControls();
}

void TRGGraGeneralEditorForm::FillControls()
{
    // Raised here as well as at creation, because the page can be filled many times. It must drop
    // back to false at the end, or the up-down edits would stop writing to the chart.
    Filling = true;
    CBAllowZoom->setChecked(m_chart->AllowZoom());
    CBAnimatedZoom->setChecked(m_chart->AnimatedZoom());
    SEAniZoomSteps->SetPosition(m_chart->AnimatedZoomSteps());
    RGPanning->SetItemIndex(int(m_chart->AllowPanning()));
    CBClipPoints->setChecked(m_chart->ClipPoints());
    SETopMa->SetPosition(m_chart->MarginTop());
    SELeftMa->SetPosition(m_chart->MarginLeft());
    SEBotMa->SetPosition(m_chart->MarginBottom());
    SERightMa->SetPosition(m_chart->MarginRight());
    TRGChart *owner = m_chart->OwnerChart();
    CBDescriptionForLegend->setEnabled(owner != nullptr);
    CBDescriptionForLegend->setChecked(owner && owner->FieldDescriptionForLegend());
    Filling = false;
}

// Both numbers come from the chart, not from the controls, so current is still the last accepted
// value. With an opposite margin of 40, an entry of 59 gives 99 and is stored, while 60 gives 100
// and the edit returns to current.
void TRGGraGeneralEditorForm::CheckMargin(TRGUpDownEdit *edit, int current, int opposite,
                                          const std::function<void(int)> &store)
{
    if (Filling)
        return;
    if (edit->Position() + opposite < 100)
        store(edit->Position());
    else
        edit->SetPosition(current);
}
