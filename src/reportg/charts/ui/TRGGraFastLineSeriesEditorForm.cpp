/*
 * Edits a fast-line series through a colour swatch and a pen button, both of which write to the
 * series directly. The series colour is the reference value: the swatch is reloaded from it after
 * each edit.
 */
#include "TRGGraFastLineSeriesEditorForm.h"

#include "RGNamedWidget.h"
#include "TRGColorSwatch.h"
#include "reportg/charts/model/TFastLineSeries.h"
#include "reportg/model/base/IRGReportUserInterface.h"

#include <QHBoxLayout>
#include <QPushButton>

TRGGraFastLineSeriesEditorForm::TRGGraFastLineSeriesEditorForm(QWidget *parent) : TRGGraTypeEditorForm(parent)
{
    setObjectName(QStringLiteral("RGGraFastLineSeriesEditorForm"));
    auto *layout = new QHBoxLayout(this);
    SHColor = rgNamed(new TRGColorSwatch(this), "SHColor");
    layout->addWidget(SHColor);
    BLinePen = rgNamed(new QPushButton(QStringLiteral("&Bordure..."), this), "BLinePen");
    layout->addWidget(BLinePen);
    SHColor->OnClick = [this] { SHColorClick(); };
    connect(BLinePen, &QPushButton::clicked, this, [this] { BLinePenClick(); });
}

bool TRGGraFastLineSeriesEditorForm::TakeEditedObject(TPersistent *Tag)
{
    EditedSeries = dynamic_cast<TFastLineSeries *>(Tag);
    return EditedSeries != nullptr;
}

void TRGGraFastLineSeriesEditorForm::FillControls()
{
    SHColor->SetColor(EditedSeries->SeriesColor());
}

void TRGGraFastLineSeriesEditorForm::SHColorClick()
{
    if (!EditedSeries)
        return;
    TColor color = EditedSeries->SeriesColor();
    if (rgUserInterface().ChooseColor(color))
        EditedSeries->SetSeriesColor(color);
    SHColor->SetColor(EditedSeries->SeriesColor());
}

void TRGGraFastLineSeriesEditorForm::BLinePenClick()
{
    if (!EditedSeries)
        return;
    // The pen is edited in place, so it first receives the series colour for the dialog to start
    // from. Whatever colour it holds afterwards is copied back: a blue series whose pen is changed
    // to red becomes red itself, and the swatch follows.
    TChartPen *pen = EditedSeries->LinePen();
    pen->SetColor(EditedSeries->SeriesColor());
    rgUserInterface().EditPen(*pen);
    EditedSeries->SetSeriesColor(pen->Color());
    SHColor->SetColor(EditedSeries->SeriesColor());
}
