#pragma once
// Where a control sits in its parent's client area.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
