#pragma once
#include "kordan/controls/kdColor.h"

// The 9x look for one test, off again afterwards.
struct Look9xOn
{
    Look9xOn() { kdSetLook9x(true); }
    ~Look9xOn() { kdSetLook9x(false); }
};
