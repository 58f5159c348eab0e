#pragma once
// The width in pixels of an edit or a grid column showing DisplayWidth
// characters of a field of the given type.
#include "platform/data/DataTypes.h"

int kdDisplayWidthPixels(int displayWidth, TFieldType dataType);
