/*
 * Keeps the viewing settings of a 3D chart as plain fields with inline accessors. The setters hand
 * the field and the new value to the inherited change(), so a new setting should be written the
 * same way rather than assigned directly. The fields start at the values that the published
 * properties name as defaults.
 */
#pragma once
// How a 3D chart is seen: angles in degrees, offsets in pixels, Zoom and
// Perspective in percent.
#include "TChartPersistent.h"

class TView3DOptions : public TChartPersistent
{
    DECLARE_CLASS(TView3DOptions, TChartPersistent)
public:
    // Elevation, HorizOffset, Orthogonal, Perspective, Rotation,
    // VertOffset, Zoom.
    static void PublishProperties(TPropertyPublisher<TView3DOptions> &p);

    void Assign(const TPersistent *source) override;

    int Elevation() const { return m_elevation; }
    void SetElevation(int value) { change(m_elevation, value); }
    int HorizOffset() const { return m_horizOffset; }
    void SetHorizOffset(int value) { change(m_horizOffset, value); }
    bool Orthogonal() const { return m_orthogonal; }
    void SetOrthogonal(bool value) { change(m_orthogonal, value); }
    int Perspective() const { return m_perspective; }
    void SetPerspective(int value) { change(m_perspective, value); }
    int Rotation() const { return m_rotation; }
    void SetRotation(int value) { change(m_rotation, value); }
    int VertOffset() const { return m_vertOffset; }
    void SetVertOffset(int value) { change(m_vertOffset, value); }
    int Zoom() const { return m_zoom; }
    void SetZoom(int value) { change(m_zoom, value); }

private:
    // 345 degrees is 15 short of a full turn, the same direction as -15.
    int m_elevation = 345;
    int m_horizOffset = 0;
    bool m_orthogonal = true;
    int m_perspective = 15;
    // Starts 15 degrees short of a full turn, like the elevation.
    int m_rotation = 345;
    int m_vertOffset = 0;
    int m_zoom = 100;
};
