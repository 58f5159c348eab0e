#pragma once
// The text and lines of recorded pages, kept as plain drawing steps, and
// drawn straight into a QPdfWriter with a QPainter: what a program writing
// the same pages by hand would do.
#include "platform/print/PageRecord.h"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>

#include <vector>

namespace bench {

struct PlainStep
{
    enum Kind { Text, Line, Rect } kind = Text;
    int font = -1;
    qreal penWidth = 0;
    QPointF point;
    QLineF line;
    QRectF rect;
    QString text;
};

struct PlainPage
{
    std::vector<PlainStep> steps;
};

class PlainPdfPages
{
public:
    // The text, line and rectangle steps of a record; anything else is left
    // out (a table page holds nothing else).
    void add(const PageRecord &record)
    {
        m_dpi = record.header().DpiX;
        PlainPage page;
        for (const PagePrimitive &p : record.primitives()) {
            PlainStep step;
            const qreal width = p.Pen >= 0 ? record.pens()[size_t(p.Pen)].Width : 0;
            switch (p.Kind) {
            case PrimitiveKind::Text:
            case PrimitiveKind::TextInRect:
                step.kind = PlainStep::Text;
                step.font = fontIndex(record, p.Font);
                step.point = p.Point;
                step.text = p.Text;
                break;
            case PrimitiveKind::Line:
                step.kind = PlainStep::Line;
                step.penWidth = width;
                step.line = p.Line;
                break;
            case PrimitiveKind::Rect:
                step.kind = PlainStep::Rect;
                step.penWidth = width;
                step.rect = p.Rect;
                break;
            default: ++skipped; continue;
            }
            page.steps.push_back(std::move(step));
        }
        m_pages.push_back(std::move(page));
    }

    int pageCount() const { return int(m_pages.size()); }
    size_t stepCount() const
    {
        size_t count = 0;
        for (const PlainPage &page : m_pages)
            count += page.steps.size();
        return count;
    }

    void write(const QString &fileName) const
    {
        QPdfWriter writer(fileName);
        writer.setResolution(m_dpi);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        painter.setBrush(Qt::NoBrush);
        for (size_t i = 0; i < m_pages.size(); ++i) {
            if (i)
                writer.newPage();
            int font = -2;
            qreal penWidth = -1;
            for (const PlainStep &step : m_pages[i].steps) {
                if (step.kind == PlainStep::Text) {
                    if (step.font != font && step.font >= 0)
                        painter.setFont(m_fonts[size_t(step.font)]);
                    font = step.font;
                    painter.drawText(step.point, step.text);
                    continue;
                }
                if (step.penWidth != penWidth) {
                    painter.setPen(QPen(Qt::black, step.penWidth));
                    penWidth = step.penWidth;
                }
                if (step.kind == PlainStep::Line)
                    painter.drawLine(step.line);
                else
                    painter.drawRect(step.rect);
            }
        }
    }

    int skipped = 0;

private:
    int fontIndex(const PageRecord &record, int index)
    {
        if (index < 0)
            return -1;
        const RecordFont &f = record.fonts()[size_t(index)];
        QFont font(f.Family);
        font.setPixelSize(f.PixelSize);
        font.setWeight(QFont::Weight(f.Weight));
        font.setItalic(f.Italic);
        for (size_t i = 0; i < m_fonts.size(); ++i)
            if (m_fonts[i] == font)
                return int(i);
        m_fonts.push_back(font);
        return int(m_fonts.size() - 1);
    }

    int m_dpi = 600;
    std::vector<QFont> m_fonts;
    std::vector<PlainPage> m_pages;
};

} // namespace bench
