/*
 * Translates pen and brush style values into Qt's by plain switches that keep no state.
 */
#include "QtPenBrushStyles.h"

Qt::PenStyle QtPenStyle(TPenStyle style, int width)
{
    // A psDash pen of width 3 comes out solid, one of width 1 dashed. psClear is exempt because an
    // invisible pen must stay invisible at any width.
    if (width > 1 && style != psClear && style != psInsideFrame)
        return Qt::SolidLine;
    switch (style) {
    case psSolid:
    case psInsideFrame: return Qt::SolidLine;
    case psDash: return Qt::DashLine;
    case psDot: return Qt::DotLine;
    case psDashDot: return Qt::DashDotLine;
    case psDashDotDot: return Qt::DashDotDotLine;
    case psClear: return Qt::NoPen;
    }
    // Reached only by a value outside the listed styles, which draws solid.
    return Qt::SolidLine;
}

Qt::BrushStyle QtBrushStyle(TBrushStyle style)
{
    switch (style) {
    case bsSolid: return Qt::SolidPattern;
    case bsClear: return Qt::NoBrush;
    case bsHorizontal: return Qt::HorPattern;
    case bsVertical: return Qt::VerPattern;
    case bsFDiagonal: return Qt::FDiagPattern;
    case bsBDiagonal: return Qt::BDiagPattern;
    case bsCross: return Qt::CrossPattern;
    case bsDiagCross: return Qt::DiagCrossPattern;
    }
    return Qt::SolidPattern;
}
