#pragma once
// A page as a display list: a header, then drawing primitives in the order
// they were drawn, in device pixels of the reference printer. Records are
// made by RecordingPaintDevice (any QPainter drawing) and drawn by
// PagePlayer on any device at any scale. Nested records are shared, never
// copied.
#include "PagePrimitive.h"
#include "PageRecordHeader.h"
#include "PageRecordStyles.h"

#include <QImage>
#include <memory>
#include <vector>

class PageRecord
{
public:
    PageRecord() = default;
    explicit PageRecord(const PageRecordHeader &header) : m_header(header) {}

    const PageRecordHeader &header() const { return m_header; }
    void setHeader(const PageRecordHeader &header) { m_header = header; }

    const std::vector<PagePrimitive> &primitives() const { return m_primitives; }
    bool isEmpty() const { return m_primitives.empty(); }
    void clear();

    // Style pools; the add functions return the index of an equal value
    // already held, else of the value appended.
    const std::vector<RecordPen> &pens() const { return m_pens; }
    const std::vector<RecordBrush> &brushes() const { return m_brushes; }
    const std::vector<RecordFont> &fonts() const { return m_fonts; }
    const std::vector<RecordProvenance> &provenances() const { return m_provenances; }
    const std::vector<QImage> &images() const { return m_images; }
    const std::vector<std::shared_ptr<const PageRecord>> &records() const { return m_records; }
    int addPen(const RecordPen &pen);
    int addBrush(const RecordBrush &brush);
    int addFont(const RecordFont &font);
    // -1 for an empty tag.
    int addProvenance(const RecordProvenance &provenance);
    // The same image (by Qt's cache key) is stored once.
    int addImage(const QImage &image);
    int addRecord(std::shared_ptr<const PageRecord> record);

    void append(PagePrimitive primitive) { m_primitives.push_back(std::move(primitive)); }
    // A nested record drawn into target (device pixels of this record).
    void appendRecord(const QRectF &target, std::shared_ptr<const PageRecord> record, int provenance = -1);

    // Bytes held by the record and what it owns, images and nested
    // records included; an estimate for memory budgets.
    qint64 byteSize() const;

private:
    friend class PageRecordBytes;

    PageRecordHeader m_header;
    std::vector<PagePrimitive> m_primitives;
    std::vector<RecordPen> m_pens;
    std::vector<RecordBrush> m_brushes;
    std::vector<RecordFont> m_fonts;
    std::vector<RecordProvenance> m_provenances;
    std::vector<QImage> m_images;
    std::vector<std::shared_ptr<const PageRecord>> m_records;
};
