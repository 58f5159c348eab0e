#pragma once
// A Paradox table's rows as CSV in UTF-8: a line of field names, then one
// line per row. Each cell is written straight into one output buffer (no
// text per cell, no list per row), which goes out 256 KB at a time.
#include <cstdio>
#include <vector>

class ParadoxTable;

// The rows in file order, or in the order given. A row that fails to read
// raises after the rows before it are written; it leaves nothing of itself.
void writeCsvRows(std::FILE *out, const ParadoxTable &table, const std::vector<int> *order = nullptr);
