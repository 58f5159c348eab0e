#pragma once
// Whether a canvas's font can be drawn at any angle and size.
class DrawingCanvas;

// The font selected in Canvas is an outline font: it scales smoothly, so
// turned text can be drawn with it.
bool rgIsTrueTypeFont(const DrawingCanvas &Canvas);
