#pragma once
// The paint engine behind RecordingPaintDevice: it takes every QPainter
// call as it comes (all features claimed, so nothing is emulated) and
// appends primitives to the device's record, geometry mapped through the
// painter's transform.
#include "PageRecord.h"

#include <QFont>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTransform>

#include <bitset>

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

    // Text at baseline in the painter's font and state, recorded as
    // QPainter::drawText would hand it over when it comes as one run: the
    // record keeps text, not glyphs, so the shaping is skipped. False, with
    // nothing recorded, when it might come otherwise (letters beyond
    // Latin-1, glyphs the font lacks, decorations, turned text, right to
    // left): the caller then draws it through the painter.
    bool drawUnshapedText(const QPointF &baseline, const QString &text);

private:
    PagePrimitive start(PrimitiveKind kind, bool withPen, bool withBrush);
    void recordText(const QPointF &point, const QFont &font, const QString &text);
    // The characters of text all come from the font's own glyphs.
    bool fontHasGlyphs(const QFont &font, const QString &text);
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

    // Which Latin-1 characters (and the euro sign, last) the font last
    // asked about draws with its own glyphs.
    QFont m_glyphsFont;
    bool m_glyphsKnown = false;
    std::bitset<257> m_glyphs;

    bool m_clipEnabled = false;
    Clip m_clip;
    bool m_clipWritten = false;
    Clip m_writtenClip;
};
