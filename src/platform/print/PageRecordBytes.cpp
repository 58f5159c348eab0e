/*
 * Turns a record's drawing into one flat run of bytes and builds a new record from such a run. The
 * run holds five counted lists in a fixed order: pens, brushes, fonts, provenances, primitives,
 * their items stored field by field with no names or tags. Both directions must therefore agree on
 * the type and place of every field, so a change in write or writePrimitive needs its twin in read
 * or readPrimitive. One failure flag in Reader spans the whole pass, and read hands out a record
 * only if that flag held and no byte is left over.
 */
#include "PageRecordBytes.h"

#include <cstring>
#include <type_traits>

namespace {

// Guards against sizes no page holds, read from damaged bytes.
constexpr qint32 MaxCount = 1 << 28;
// The fewest bytes a point, a primitive and a pool entry take.
constexpr qsizetype PointBytes = 2 * sizeof(double);
// What writePrimitive puts for a primitive without polygons or text: the kind, six numbers, five
// points' worth of doubles (rectangle two, line two, point one), the polygon count and the text
// length. That is 24 + 80 + 8 = 112 bytes plus the kind. A sum above the true minimum would make
// getCount refuse good bytes.
constexpr qsizetype PrimitiveBytes = sizeof(PrimitiveKind) + 6 * sizeof(qint32) + 5 * PointBytes + 2 * sizeof(qint32);
// A lower bound shared by all the short lists, not a real size: an empty polygon is just its
// 4-byte count, while a pen takes more.
constexpr qsizetype EntryBytes = sizeof(qint32);

class Writer
{
public:
    explicit Writer(QByteArray &out) : m_out(out) {}

    template<typename T>
    void put(const T &value)
    {
        // The value's memory is copied as it stands, so a type that holds pointers, such as
        // QString, has to go through a method of its own.
        static_assert(std::is_trivially_copyable_v<T>);
        m_out.append(reinterpret_cast<const char *>(&value), qsizetype(sizeof(T)));
    }
    void putCount(qsizetype count) { put(qint32(count)); }
    // -1 for a null text.
    void putText(const QString &text)
    {
        if (text.isNull()) {
            put(qint32(-1));
            return;
        }
        putCount(text.size());
        m_out.append(reinterpret_cast<const char *>(text.constData()), text.size() * qsizetype(sizeof(QChar)));
    }
    void putRect(const QRectF &r)
    {
        put(r.x());
        put(r.y());
        put(r.width());
        put(r.height());
    }
    void putPoint(const QPointF &p)
    {
        put(p.x());
        put(p.y());
    }

private:
    QByteArray &m_out;
};

// Every read checks the bytes left; the first short read makes the rest
// fail, so a caller tests ok() once at the end.
class Reader
{
public:
    // Only the pointer is kept, so the bytes must outlive the Reader.
    Reader(const char *data, qsizetype size) : m_data(data), m_left(size) {}

    bool ok() const { return m_ok; }
    bool atEnd() const { return m_left == 0; }

    template<typename T>
    T get()
    {
        static_assert(std::is_trivially_copyable_v<T>);
        T value{};
        if (!take(qsizetype(sizeof(T))))
            return value;
        // take has already moved m_data past the value, hence the step back. The copy goes through
        // memcpy because the fields are packed and may lie at addresses not aligned for T.
        std::memcpy(&value, m_data - sizeof(T), sizeof(T));
        return value;
    }
    // A count of items of at least bytesEach bytes each: more than the bytes
    // left can hold is damage, refused before anything is allocated for it.
    qint32 getCount(qsizetype bytesEach)
    {
        const qint32 count = get<qint32>();
        // With 100 bytes left, a count of 7 points needs 112 bytes and fails, while 6 need 96 and
        // pass. After a failure the result is 0, so callers reserve nothing and their loops do not
        // start.
        if (count < 0 || count > MaxCount || qsizetype(count) * bytesEach > m_left)
            m_ok = false;
        return m_ok ? count : 0;
    }
    QString getText()
    {
        const qint32 size = get<qint32>();
        if (size == -1)
            return QString();
        // A length of 0 passes and gives an empty text, not a null one. If an earlier read failed,
        // size is 0 too, but take then refuses and the text comes back null.
        if (size < 0 || size > MaxCount || !take(qsizetype(size) * qsizetype(sizeof(QChar)))) {
            m_ok = false;
            return QString();
        }
        QString text(reinterpret_cast<const QChar *>(m_data - qsizetype(size) * qsizetype(sizeof(QChar))), size);
        return text;
    }
    QRectF getRect()
    {
        // Read into locals because C++ does not fix the order in which function arguments are
        // evaluated; four reads inside the constructor call could swap the coordinates.
        const double x = get<double>();
        const double y = get<double>();
        const double w = get<double>();
        const double h = get<double>();
        return QRectF(x, y, w, h);
    }
    QPointF getPoint()
    {
        const double x = get<double>();
        const double y = get<double>();
        return QPointF(x, y);
    }

private:
    bool take(qsizetype bytes)
    {
        // A refused read leaves the position where it was, and the flag is never set back, so
        // later reads fail even when they would fit.
        if (!m_ok || bytes > m_left) {
            m_ok = false;
            return false;
        }
        m_data += bytes;
        m_left -= bytes;
        return true;
    }

    const char *m_data;
    qsizetype m_left;
    bool m_ok = true;
};

void writePrimitive(Writer &w, const PagePrimitive &p)
{
    w.put(p.Kind);
    w.put(p.Pen);
    w.put(p.Brush);
    w.put(p.Font);
    w.put(p.Provenance);
    w.put(p.Index);
    w.put(p.FillRule);
    w.putRect(p.Rect);
    w.putPoint(p.Line.p1());
    w.putPoint(p.Line.p2());
    w.putPoint(p.Point);
    w.putCount(p.Polygons.size());
    for (const QPolygonF &polygon : p.Polygons) {
        w.putCount(polygon.size());
        for (const QPointF &point : polygon)
            w.putPoint(point);
    }
    w.putText(p.Text);
}

PagePrimitive readPrimitive(Reader &r)
{
    PagePrimitive p;
    p.Kind = r.get<PrimitiveKind>();
    p.Pen = r.get<qint32>();
    p.Brush = r.get<qint32>();
    p.Font = r.get<qint32>();
    p.Provenance = r.get<qint32>();
    p.Index = r.get<qint32>();
    p.FillRule = r.get<qint32>();
    p.Rect = r.getRect();
    // The first end is read on its own for the same reason of argument order; only one read is
    // left inside the QLineF call.
    const QPointF p1 = r.getPoint();
    p.Line = QLineF(p1, r.getPoint());
    p.Point = r.getPoint();
    const qint32 polygons = r.getCount(EntryBytes);
    if (polygons > 0) {
        // The count was checked against the bytes left, which bounds this reserve and the one for
        // the points below.
        p.Polygons.reserve(polygons);
        for (qint32 i = 0; i < polygons && r.ok(); ++i) {
            const qint32 points = r.getCount(PointBytes);
            QPolygonF polygon;
            polygon.reserve(points);
            for (qint32 j = 0; j < points && r.ok(); ++j)
                polygon.append(r.getPoint());
            p.Polygons.append(std::move(polygon));
        }
    }
    p.Text = r.getText();
    return p;
}

} // namespace

void PageRecordBytes::write(const PageRecord &record, QByteArray &out)
{
    Writer w(out);
    w.putCount(record.m_pens.size());
    for (const RecordPen &pen : record.m_pens) {
        w.put(pen.Color);
        w.put(pen.Width);
        // The casts fix the stored width at the four bytes read asks for. Fields put without a
        // cast take the size of their own type, so changing such a type changes the layout.
        w.put(qint32(pen.Style));
        w.put(qint32(pen.Cap));
        w.put(qint32(pen.Join));
    }
    w.putCount(record.m_brushes.size());
    for (const RecordBrush &brush : record.m_brushes) {
        w.put(brush.Color);
        w.put(qint32(brush.Style));
    }
    w.putCount(record.m_fonts.size());
    for (const RecordFont &font : record.m_fonts) {
        w.putText(font.Family);
        w.put(qint32(font.PixelSize));
        w.put(qint32(font.Weight));
        w.put(font.Italic);
        w.put(font.Kerning);
        w.put(qint32(font.Stretch));
        w.put(font.Angle);
    }
    w.putCount(record.m_provenances.size());
    for (const RecordProvenance &provenance : record.m_provenances) {
        w.putText(provenance.Control);
        w.putText(provenance.ClassName);
        w.putText(provenance.Structure);
    }
    w.putCount(record.m_primitives.size());
    for (const PagePrimitive &p : record.m_primitives)
        writePrimitive(w, p);
}

std::unique_ptr<PageRecord> PageRecordBytes::read(const char *data, qsizetype size, const PageRecordHeader &header,
                                                  std::vector<QImage> images,
                                                  std::vector<std::shared_ptr<const PageRecord>> records)
{
    auto record = std::make_unique<PageRecord>(header);
    Reader r(data, size);
    const qint32 pens = r.getCount(EntryBytes);
    // A read that fails midway can still add one half-filled entry before the loop sees it. That
    // does no harm, as the whole record is dropped at the end.
    for (qint32 i = 0; i < pens && r.ok(); ++i) {
        RecordPen pen;
        pen.Color = r.get<QRgb>();
        pen.Width = r.get<qreal>();
        pen.Style = r.get<qint32>();
        pen.Cap = r.get<qint32>();
        pen.Join = r.get<qint32>();
        record->m_pens.push_back(pen);
    }
    const qint32 brushes = r.getCount(EntryBytes);
    for (qint32 i = 0; i < brushes && r.ok(); ++i) {
        RecordBrush brush;
        brush.Color = r.get<QRgb>();
        brush.Style = r.get<qint32>();
        record->m_brushes.push_back(brush);
    }
    const qint32 fonts = r.getCount(EntryBytes);
    for (qint32 i = 0; i < fonts && r.ok(); ++i) {
        RecordFont font;
        font.Family = r.getText();
        font.PixelSize = r.get<qint32>();
        font.Weight = r.get<qint32>();
        font.Italic = r.get<bool>();
        font.Kerning = r.get<bool>();
        font.Stretch = r.get<qint32>();
        font.Angle = r.get<double>();
        record->m_fonts.push_back(std::move(font));
    }
    const qint32 provenances = r.getCount(EntryBytes);
    for (qint32 i = 0; i < provenances && r.ok(); ++i) {
        RecordProvenance provenance;
        provenance.Control = r.getText();
        provenance.ClassName = r.getText();
        provenance.Structure = r.getText();
        record->m_provenances.push_back(std::move(provenance));
    }
    // Checked with the full minimum size of a primitive, so damaged bytes cannot ask for a reserve
    // far beyond what they could hold.
    const qint32 primitives = r.getCount(PrimitiveBytes);
    if (r.ok())
        record->m_primitives.reserve(size_t(primitives));
    for (qint32 i = 0; i < primitives && r.ok(); ++i)
        record->m_primitives.push_back(readPrimitive(r));
    // Bytes left over count as damage too. Since write appends to its output, a caller that stores
    // several drawings in one array has to pass the exact slice of each.
    if (!r.ok() || !r.atEnd())
        return nullptr;
    record->m_images = std::move(images);
    record->m_records = std::move(records);
    return record;
}
