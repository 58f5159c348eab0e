/*
 * Fills the pools and the primitive list of a page record. Drawing code first adds a style, image
 * or nested record, gets its index back, and stores that index in the primitive it appends. Pools
 * only grow until clear, so an index stays good for that long. The size estimate walks the same
 * pools and descends into nested records.
 */
#include "PageRecord.h"

namespace {

// Linear search for an equal value. In a pool of three, a match in the second slot returns 1; no
// match appends and returns 3.
template<typename T>
int indexOrAppend(std::vector<T> &pool, const T &value)
{
    for (size_t i = 0; i < pool.size(); ++i) {
        if (pool[i] == value)
            return int(i);
    }
    pool.push_back(value);
    return int(pool.size() - 1);
}

// Two bytes for each UTF-16 unit of capacity plus a flat 24: a capacity of 10 counts as 44, a null
// string as 0.
qint64 stringBytes(const QString &text)
{
    return text.isNull() ? 0 : qint64(text.capacity()) * 2 + 24;
}

} // namespace

// The header stays. Indexes handed out earlier no longer hold, so primitives built with them must
// not be appended afterwards.
void PageRecord::clear()
{
    m_primitives.clear();
    m_pens.clear();
    m_brushes.clear();
    m_fonts.clear();
    m_provenances.clear();
    m_images.clear();
    m_records.clear();
}

int PageRecord::addPen(const RecordPen &pen)
{
    // Drawing code changes pens rarely: the last one is the likely match.
    if (!m_pens.empty() && m_pens.back() == pen)
        return int(m_pens.size() - 1);
    // An older match is still found here: adding A, B, A returns 0, 1, 0.
    return indexOrAppend(m_pens, pen);
}

int PageRecord::addBrush(const RecordBrush &brush)
{
    if (!m_brushes.empty() && m_brushes.back() == brush)
        return int(m_brushes.size() - 1);
    return indexOrAppend(m_brushes, brush);
}

int PageRecord::addFont(const RecordFont &font)
{
    if (!m_fonts.empty() && m_fonts.back() == font)
        return int(m_fonts.size() - 1);
    return indexOrAppend(m_fonts, font);
}

int PageRecord::addProvenance(const RecordProvenance &provenance)
{
    if (provenance.isEmpty())
        return -1;
    if (!m_provenances.empty() && m_provenances.back() == provenance)
        return int(m_provenances.size() - 1);
    return indexOrAppend(m_provenances, provenance);
}

int PageRecord::addImage(const QImage &image)
{
    for (size_t i = 0; i < m_images.size(); ++i) {
        // Compares keys, not pixels: two images built separately with the same content take two
        // slots.
        if (m_images[i].cacheKey() == image.cacheKey())
            return int(i);
    }
    m_images.push_back(image);
    return int(m_images.size() - 1);
}

// Matches by pointer, not by content. The record must not be null, as byteSize dereferences the
// entries.
int PageRecord::addRecord(std::shared_ptr<const PageRecord> record)
{
    for (size_t i = 0; i < m_records.size(); ++i) {
        if (m_records[i] == record)
            return int(i);
    }
    m_records.push_back(std::move(record));
    return int(m_records.size() - 1);
}

void PageRecord::appendRecord(const QRectF &target, std::shared_ptr<const PageRecord> record, int provenance)
{
    if (!record)
        return;
    PagePrimitive p;
    p.Kind = PrimitiveKind::Record;
    p.Rect = target;
    p.Index = addRecord(std::move(record));
    p.Provenance = provenance;
    append(std::move(p));
}

qint64 PageRecord::byteSize() const
{
    qint64 bytes = sizeof(PageRecord);
    bytes += qint64(m_primitives.capacity()) * qint64(sizeof(PagePrimitive));
    for (const PagePrimitive &p : m_primitives) {
        bytes += stringBytes(p.Text);
        for (const QPolygonF &polygon : p.Polygons)
            bytes += qint64(polygon.capacity()) * qint64(sizeof(QPointF)) + 24;
    }
    // Capacity rather than size, since vectors keep their reserved room even after clear.
    bytes += qint64(m_pens.capacity() * sizeof(RecordPen) + m_brushes.capacity() * sizeof(RecordBrush));
    for (const RecordFont &f : m_fonts)
        bytes += qint64(sizeof(RecordFont)) + stringBytes(f.Family);
    for (const RecordProvenance &p : m_provenances)
        bytes += qint64(sizeof(RecordProvenance)) + stringBytes(p.Control) + stringBytes(p.ClassName)
                 + stringBytes(p.Structure);
    for (const QImage &image : m_images)
        bytes += image.sizeInBytes();
    // A record drawn several times here is pooled once and so counted once, but one shared by two
    // nested records is counted under both.
    for (const auto &record : m_records)
        bytes += record->byteSize();
    return bytes;
}
