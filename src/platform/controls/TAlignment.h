#pragma once
// Horizontal placement of text or content inside its box.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
