#pragma once
// Making room in a built table: what lies at or below a line moves down.
class TWinControl;

// Every report shape of the form whose top is at or below y moves down by
// h; a rectangle or vertical line that starts above y and ends below it
// grows by h instead.
void rtShiftShapes(TWinControl *form, int y, int h);
