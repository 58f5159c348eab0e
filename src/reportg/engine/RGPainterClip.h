#pragma once
// Narrows a painter's clip to a rectangle for the life of the object and
// puts the painter back as it was afterwards, also when an exception
// passes. A null painter (a canvas without one) is left alone.
#include <QPainter>
#include <QRect>

class RGPainterClip
{
public:
    RGPainterClip(QPainter *painter, const QRect &clip) : m_painter(painter)
    {
        if (!m_painter)
            return;
        m_painter->save();
        m_painter->setClipRect(clip, m_painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    ~RGPainterClip()
    {
        if (m_painter)
            m_painter->restore();
    }
    RGPainterClip(const RGPainterClip &) = delete;
    RGPainterClip &operator=(const RGPainterClip &) = delete;

private:
    QPainter *m_painter;
};
