#pragma once
// A grid column's Context: the message (number and resource module) shown
// when the column is entered without an editor, and handed to the cell
// editor that edits it. The column owns it; copying a column copies it.
#include "kordan/controls/KdObject.h"

class TKDColMessObject : public TKDMessObject
{
public:
    // grid: the column's grid (nullptr for a column outside any grid).
    using TKDMessObject::TKDMessObject;
};
