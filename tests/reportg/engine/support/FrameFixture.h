#pragma once
// Frames and groups for the layout tests: lines on the form, groups in an
// iteration, and the lines a generated page holds.
#include "LayoutFixture.h"

#include "platform/print/PageRecord.h"
#include "reportg/engine/TRGPageInfo.h"
#include "reportg/model/controls/TRGLine.h"
#include "reportg/model/core/TRGGroup.h"

#include <QLineF>
#include <QList>

#include <algorithm>

namespace frametest {

// A line of the form from (x, top) down (vertical) or across.
inline TRGLine *addLine(rgfixtures::ReportBuilder &builder, const QString &name, const QRect &rect, bool vertical)
{
    auto *line = new TRGLine(&builder.form());
    line->SetName(name);
    line->SetParent(&builder.form());
    line->SetLine(vertical ? rgltVertical : rgltHorizontal);
    line->SetBounds(rect.left(), rect.top(), rect.width(), rect.height());
    return line;
}

inline TRGGroup *addGroup(rgfixtures::ReportBuilder &builder, const QString &name, TRGIteration *iteration,
                          TRGGroupType type, int top, int height)
{
    auto *group = new TRGGroup(&builder.form());
    group->SetName(name);
    group->SetParent(iteration);
    group->SetGroupType(type);
    group->SetBounds(0, top, iteration->Width(), height);
    return group;
}

// The line primitives of generated page n (from 1), sorted by x then y.
inline QList<QLineF> linesOfPage(TRGPrint &print, int page)
{
    QList<QLineF> lines;
    TRGPageInfos *pages = print.GetPageInfos();
    if (page < 1 || page > pages->Count())
        return lines;
    for (const PagePrimitive &p : pages->Items(page - 1)->GetMetafile().primitives())
        if (p.Kind == PrimitiveKind::Line)
            lines << p.Line;
    std::sort(lines.begin(), lines.end(), [](const QLineF &a, const QLineF &b) {
        return a.x1() != b.x1() ? a.x1() < b.x1() : a.y1() < b.y1();
    });
    return lines;
}

// The vertical ones only.
inline QList<QLineF> verticalLinesOfPage(TRGPrint &print, int page)
{
    QList<QLineF> result;
    for (const QLineF &l : linesOfPage(print, page))
        if (l.x1() == l.x2())
            result << l;
    return result;
}

} // namespace frametest
