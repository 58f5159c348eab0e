#pragma once
// Whether a windowed control draws a frame around itself.
enum TBorderStyle { bsNone, bsSingle };
