#pragma once
// The paint engine behind RecordingPaintDevice: it takes every QPainter
// call as it comes (all features claimed, so nothing is emulated) and
// appends primitives to the device's record, geometry mapped through the
// painter's transform.
#include "PageRecord.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QTransform>

class RecordingPaintEngine : public QPaintEngine
{
public:
    RecordingPaintEngine();

    void setRecord(PageRecord *record) { m_record = record; }
    void setProvenance(const RecordProvenance &provenance);
    // Resolution text point sizes are converted at.
    void setDpiY(int dpi) { m_dpiY = dpi; }

    bool begin(QPaintDevice *device) override;
    bool end() override;
    void updateState(const QPaintEngineState &state) override;
    Type type() const override { return QPaintEngine::User; }

    void drawRects(const QRectF *rects, int rectCount) override;
    void drawLines(const QLineF *lines, int lineCount) override;
    void drawEllipse(const QRectF &rect) override;
    void drawPath(const QPainterPath &path) override;
    void drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode mode) override;
    void drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr) override;
    void drawImage(const QRectF &r, const QImage &pm, const QRectF &sr,
                   Qt::ImageConversionFlags flags = Qt::AutoColor) override;
    void drawTextItem(const QPointF &p, const QTextItem &textItem) override;

private:
    PagePrimitive start(PrimitiveKind kind, bool withPen, bool withBrush);
    void emitClipIfChanged();
    bool axisAligned() const { return m_transform.type() <= QTransform::TxScale; }

    PageRecord *m_record = nullptr;
    int m_dpiY = 96;
    QPen m_pen;
    QBrush m_brush;
    QFont m_font;
    QTransform m_transform;
    int m_provenance = -1;
    RecordProvenance m_provenanceValue;
    // The clip in device pixels, as last set and as last written. Most
    // clips are one rectangle: those are kept as such, away from the cost
    // of path operations.
    struct Clip
    {
        bool isRect = true;
        QRectF rect;
        QPainterPath path;
        bool operator==(const Clip &other) const
        {
            return isRect == other.isRect && (isRect ? rect == other.rect : path == other.path);
        }
        QPainterPath asPath() const;
    };
    void setClip(const Clip &clip, Qt::ClipOperation operation);

    bool m_clipEnabled = false;
    Clip m_clip;
    bool m_clipWritten = false;
    Clip m_writtenClip;
};
