#pragma once
// The body a run's loaded report gets in the preview's run tests
// (OnReportLoaded): structure "B", 700 x 100 at the form's origin.
#include "platform/controls/THeadlessForm.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/TRGStructure.h"

namespace previewtest {

inline void addRunBody(THeadlessForm *form, TRGReport *report)
{
    auto *body = new TRGStructure(form);
    body->SetName(QStringLiteral("B"));
    body->SetParent(form);
    body->SetBounds(0, 0, 700, 100);
    report->SetStructure(TRGReport::BodyIndex, body);
}

} // namespace previewtest
