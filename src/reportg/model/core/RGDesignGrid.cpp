#include "RGDesignGrid.h"

#include "reportg/model/core/TRGGrid.h"
#include "platform/controls/THeadlessForm.h"
#include "platform/graphics/DrawingCanvas.h"
#include "platform/graphics/TPen.h"

#include <cmath>

namespace {

long double stepInPixels(long double centimetres)
{
    return centimetres * THeadlessForm::DesignPixelsPerInch / 2.54L;
}

} // namespace

QList<int> rgGridPositions(int t, int length, long double s)
{
    QList<int> positions;
    if (!(s > 0) || length <= 0)
        return positions;
    if (s < 1) {
        // Every pixel is on a line; stepping by s would only repeat them.
        for (int i = 0; i < length; ++i)
            positions << i;
        return positions;
    }
    // A step longer than any form: only line 0 can fall inside a control,
    // and rgGridStart's pixel arithmetic would overflow.
    if (s > 1e6L) {
        if (t == 0)
            positions << 0;
        return positions;
    }
    // The first line's offset, from round(s), can fall before the control
    // far down a form: positions outside it are skipped.
    const auto add = [&](long double at) {
        if (at >= 0 && at < length && (positions.isEmpty() || at > positions.last()))
            positions << int(at);
    };
    const TRGGridStart start = rgGridStart(t, s);
    add(start.offset);
    for (long long k = start.line + 1;; ++k) {
        const long double at = std::trunc(k * s) - t;
        if (at >= length)
            break;
        add(at);
    }
    return positions;
}

void rgDrawDesignGrid(DrawingCanvas &canvas, const TRGGrid &grid, const QRect &formRect)
{
    const bool hasColumns = grid.StepX() > 0;
    const bool hasRows = grid.StepY() > 0;
    if (!hasColumns && !hasRows)
        return;
    const int width = formRect.width();
    const int height = formRect.height();
    const QList<int> columns =
        hasColumns ? rgGridPositions(formRect.left(), width, stepInPixels(grid.StepX())) : QList<int>();
    const QList<int> rows = hasRows ? rgGridPositions(formRect.top(), height, stepInPixels(grid.StepY())) : QList<int>();

    if (hasColumns && hasRows) {
        for (int y : rows)
            for (int x : columns)
                canvas.SetPixel(x, y, grid.Color());
        return;
    }
    TPen *pen = canvas.Pen();
    const TColor color = pen->Color();
    const TPenStyle style = pen->Style();
    const int penWidth = pen->Width();
    pen->SetColor(grid.Color());
    pen->SetStyle(psSolid);
    pen->SetWidth(1);
    if (hasColumns) {
        for (int x : columns) {
            canvas.MoveTo(x, 0);
            canvas.LineTo(x, height);
        }
    } else {
        for (int y : rows) {
            canvas.MoveTo(0, y);
            canvas.LineTo(width, y);
        }
    }
    pen->SetColor(color);
    pen->SetStyle(style);
    pen->SetWidth(penWidth);
}
