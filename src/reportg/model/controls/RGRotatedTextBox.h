#pragma once
// The box a turned text takes: four corners worked out from the text's
// extent and its angle, the size of the rectangle that holds them, and where
// inside it the text's origin lies. Integer parts are taken with the
// fraction dropped, as the report always computed them.
#include <QPoint>

struct RGRotatedTextBox
{
    // textWidth and textHeight: extent of the text; paddedWidth: width of
    // the text followed by three spaces; angle in degrees; left and top of
    // the rectangle the box is placed in.
    static RGRotatedTextBox Compute(int textWidth, int textHeight, int paddedWidth, int angle, int left = 0,
                                    int top = 0);

    // P0 is the text origin, then clockwise.
    QPoint corners[4];
    int width = 0;
    int height = 0;
    // The origin's offsets, "XAngle" and "YAngle" of a field.
    int xAngle = 0;
    int yAngle = 0;
};
