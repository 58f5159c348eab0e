#pragma once
// The platform's pen and brush styles as Qt's.
#include "platform/graphics/TBrush.h"
#include "platform/graphics/TPen.h"

#include <Qt>

// Like the platform's simple pens, a dashed pen wider than one pixel draws
// solid.
Qt::PenStyle QtPenStyle(TPenStyle style, int width);
Qt::BrushStyle QtBrushStyle(TBrushStyle style);
