/*
 * Publishes, builds and copies an axis title, passing changes of its values and of its own font on
 * to the holder through Changed.
 */
#include "TChartAxisTitle.h"
#include "reportg/model/base/RGOfClass.h"

void TChartAxisTitle::PublishProperties(TPropertyPublisher<TChartAxisTitle> &p)
{
    // The default belongs to the instance: a title built with 90 omits 90 and writes 0.
    p.integer("Angle", &TChartAxisTitle::Angle, &TChartAxisTitle::SetAngle)
        .storedWhen([](const TChartAxisTitle *t) { return t->m_angle != t->m_defaultAngle; });
    p.string("Caption", &TChartAxisTitle::Caption, &TChartAxisTitle::SetCaption);
    p.object("Font", &TChartAxisTitle::Font, &TChartAxisTitle::SetFont);
}

TChartAxisTitle::TChartAxisTitle(int angle)
    : m_defaultAngle(angle), m_angle(angle), m_font(std::make_unique<TFont>())
{
    m_font->OnChange = [this](TGraphicsObject *) { Changed(); };
}

TChartAxisTitle::~TChartAxisTitle() = default;

void TChartAxisTitle::Assign(const TPersistent *source)
{
    const auto *title = rgOfClass<TChartAxisTitle>(source);
    if (!title) {
        TChartPersistent::Assign(source);
        return;
    }
    // m_defaultAngle is not copied, so this title goes on comparing with its own default.
    SetAngle(title->m_angle);
    SetCaption(title->m_caption);
    m_font->Assign(title->m_font.get());
}
