/*
 * Sets up a series as a pie, publishes its settings and copies them from another pie. The
 * constructor changes inherited settings too: the order of the X values, the name of the Y values
 * and the colouring by point. It also hooks the grouping settings and the pen to Changed, so that
 * edits made through their getters reach the series.
 */
#include "TPieSeries.h"
#include "reportg/model/base/RGOfClass.h"

void TPieSeries::PublishProperties(TPropertyPublisher<TPieSeries> &p)
{
    using P = TPieSeries;
    // Each byDefault value below repeats the field's initial value in the header, so the two must
    // be changed together.
    p.boolean("Circled", &P::Circled, &P::SetCircled).byDefault(false);
    p.integer("CircleBackColor", &P::CircleBackColor, &P::SetCircleBackColor)
        .byDefault(clTeeColor)
        .writtenByName(ColorIdents());
    p.integer("CustomXRadius", &P::CustomXRadius, &P::SetCustomXRadius).byDefault(0);
    p.integer("CustomYRadius", &P::CustomYRadius, &P::SetCustomYRadius).byDefault(0);
    p.boolean("Dark3D", &P::Dark3D, &P::SetDark3D).byDefault(true);
    p.integer("ExplodeBiggest", &P::ExplodeBiggest, &P::SetExplodeBiggest).byDefault(0);
    p.object("OtherSlice", &P::OtherSlice, &P::SetOtherSlice);
    p.object("PiePen", &P::PiePen, &P::SetPiePen);
    p.integer("RotationAngle", &P::RotationAngle, &P::SetRotationAngle).byDefault(0);
    p.boolean("UsePatterns", &P::UsePatterns, &P::SetUsePatterns).byDefault(false);
}

TPieSeries::TPieSeries(TComponent *owner)
    : TChartSeries(owner), m_otherSlice(std::make_unique<TPieOtherSlice>()), m_piePen(std::make_unique<TChartPen>())
{
    // Slices keep the order they were added in.
    XValues()->SetOrder(loNone);
    YValues()->SetName(QStringLiteral("Pie"));
    // With one colour for the whole series the slices could not be told apart.
    SetColorEachPoint(true);
    m_otherSlice->OnChange = [this] { Changed(); };
    m_piePen->OnChange = [this](TGraphicsObject *) { Changed(); };
}

TPieSeries::~TPieSeries() = default;

void TPieSeries::AssignTypeSettings(const TChartSeries &source)
{
    const auto *pie = rgOfClass<TPieSeries>(&source);
    // Copying from a line or bar series leaves the pie's own settings alone.
    if (!pie)
        return;
    SetCircled(pie->m_circled);
    SetCircleBackColor(pie->m_circleBackColor);
    SetCustomXRadius(pie->m_customXRadius);
    SetCustomYRadius(pie->m_customYRadius);
    SetDark3D(pie->m_dark3D);
    SetExplodeBiggest(pie->m_explodeBiggest);
    // Fills the pie's own object, so two pies do not share one grouping and can be edited apart
    // afterwards.
    m_otherSlice->Assign(pie->m_otherSlice.get());
    m_piePen->Assign(pie->m_piePen.get());
    SetRotationAngle(pie->m_rotationAngle);
    SetUsePatterns(pie->m_usePatterns);
}
