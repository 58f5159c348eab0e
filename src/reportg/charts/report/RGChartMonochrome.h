#pragma once
// A chart made readable in black and white: the series at position i
// tell themselves apart by pointer style, line style or hatching instead
// of colour. Horizontal bars and series of other kinds keep their looks.
class TCustomChart;

void ApplyMonochromePatterns(TCustomChart &chart);
