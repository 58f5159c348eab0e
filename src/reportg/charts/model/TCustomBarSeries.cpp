/*
 * Gives the bar kinds of series their shared settings: defaults, streaming and copying from
 * another series. The brush and pen are owned objects that report through OnChange, and the other
 * settings go through the setters, so both ways of changing a bar series end in its change notice.
 */
#include "TCustomBarSeries.h"

#include "ChartIdentNames.h"
#include "reportg/model/base/RGOfClass.h"

void TCustomBarSeries::PublishProperties(TPropertyPublisher<TCustomBarSeries> &p)
{
    using B = TCustomBarSeries;
    // Defaults here repeat the field initialisers in the header; if one is altered, the other must
    // follow.
    p.boolean("AutoMarkPosition", &B::AutoMarkPosition, &B::SetAutoMarkPosition).byDefault(true);
    p.object("BarBrush", &B::BarBrush, &B::SetBarBrush);
    p.object("BarPen", &B::BarPen, &B::SetBarPen);
    p.enumeration("BarStyle", &B::BarStyle, &B::SetBarStyle, ChartIdentNames::BarStyle()).byDefault(bsRectangle);
    p.integer("BarWidthPercent", &B::BarWidthPercent, &B::SetBarWidthPercent).byDefault(70);
    p.boolean("Dark3D", &B::Dark3D, &B::SetDark3D).byDefault(true);
    p.enumeration("MultiBar", &B::MultiBar, &B::SetMultiBar, ChartIdentNames::MultiBar()).byDefault(mbSide);
    p.integer("OffsetPercent", &B::OffsetPercent, &B::SetOffsetPercent).byDefault(0);
    p.boolean("SideMargins", &B::SideMargins, &B::SetSideMargins).byDefault(true);
    p.boolean("UseYOrigin", &B::UseYOrigin, &B::SetUseYOrigin).byDefault(true);
    // Has no declared default, unlike the plain settings above it.
    p.floating("YOrigin", &B::YOrigin, &B::SetYOrigin, TFloatType::Double);
}

TCustomBarSeries::TCustomBarSeries(TComponent *owner)
    : TChartSeries(owner), m_barBrush(std::make_unique<TBrush>()), m_barPen(std::make_unique<TChartPen>())
{
    const auto changed = [this](TGraphicsObject *) { Changed(); };
    m_barBrush->OnChange = changed;
    m_barPen->OnChange = changed;
}

TCustomBarSeries::~TCustomBarSeries() = default;

void TCustomBarSeries::AssignTypeSettings(const TChartSeries &source)
{
    // The source may be any kind of series. One without bar settings is passed over quietly,
    // leaving this series' own values as they were.
    const auto *b = rgOfClass<TCustomBarSeries>(&source);
    if (!b)
        return;
    SetAutoMarkPosition(b->m_autoMarkPosition);
    // Copies into the brush already owned, so its address stays the same for those who hold it.
    m_barBrush->Assign(b->m_barBrush.get());
    m_barPen->Assign(b->m_barPen.get());
    SetBarStyle(b->m_barStyle);
    SetBarWidthPercent(b->m_barWidthPercent);
    SetDark3D(b->m_dark3D);
    SetMultiBar(b->m_multiBar);
    SetOffsetPercent(b->m_offsetPercent);
    SetSideMargins(b->m_sideMargins);
    SetUseYOrigin(b->m_useYOrigin);
    SetYOrigin(b->m_yOrigin);
}
