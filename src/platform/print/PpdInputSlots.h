#pragma once
// The paper sources a PPD file offers: the choices of its "InputSlot"
// option, read with libcups. Not numbered (PaperSourceNumbers does that).
#include "PaperSource.h"

// The choices in the file's order, each with its keyword and its text;
// none for a file that cannot be read, is no PPD, or has no such option.
PaperSources ppdInputSlots(const QString &ppdFileName);
