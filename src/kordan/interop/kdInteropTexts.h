#pragma once
// Texts at the managed host's boundary: CP1252 bytes ending in a zero byte.
// Blocks that cross it come from malloc and are freed by the side receiving
// them, with free().
#include <QString>

// The text of a block the other side lends for the call; null reads as
// empty.
QString InteropTextIn(const char *text);
// A fresh malloc block holding the text in CP1252 and its terminator; the
// receiver frees it. Raise EOutOfMemory when none can be had.
char *InteropTextOut(const QString &text);
// The text of a block the other side handed over (null: empty); the block
// is freed and the pointer cleared.
QString TakeInteropText(char *&text);
