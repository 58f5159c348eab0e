/*
 * Publishes the 3D view settings with their defaults and copies them from one object to another.
 */
#include "TView3DOptions.h"
#include "reportg/model/base/RGOfClass.h"

void TView3DOptions::PublishProperties(TPropertyPublisher<TView3DOptions> &p)
{
    using V = TView3DOptions;
    // The defaults here repeat the initial values of the fields in the header; the two must be
    // changed together to keep agreeing.
    p.integer("Elevation", &V::Elevation, &V::SetElevation).byDefault(345);
    p.integer("HorizOffset", &V::HorizOffset, &V::SetHorizOffset).byDefault(0);
    p.boolean("Orthogonal", &V::Orthogonal, &V::SetOrthogonal).byDefault(true);
    p.integer("Perspective", &V::Perspective, &V::SetPerspective).byDefault(15);
    p.integer("Rotation", &V::Rotation, &V::SetRotation).byDefault(345);
    p.integer("VertOffset", &V::VertOffset, &V::SetVertOffset).byDefault(0);
    p.integer("Zoom", &V::Zoom, &V::SetZoom).byDefault(100);
}

void TView3DOptions::Assign(const TPersistent *source)
{
    const auto *o = rgOfClass<TView3DOptions>(source);
    if (!o) {
        TChartPersistent::Assign(source);
        return;
    }
    // Copying goes through the setters, so the values pass through change() as they do when set
    // one by one.
    SetElevation(o->m_elevation);
    SetHorizOffset(o->m_horizOffset);
    SetOrthogonal(o->m_orthogonal);
    SetPerspective(o->m_perspective);
    SetRotation(o->m_rotation);
    SetVertOffset(o->m_vertOffset);
    SetZoom(o->m_zoom);
}
