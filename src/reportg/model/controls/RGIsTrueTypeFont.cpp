/*
 * Passes the question on to the canvas, which knows its selected font.
 */
#include "RGIsTrueTypeFont.h"

#include "platform/graphics/DrawingCanvas.h"

bool rgIsTrueTypeFont(const DrawingCanvas &Canvas)
{
    return Canvas.isFontScalable();
}
