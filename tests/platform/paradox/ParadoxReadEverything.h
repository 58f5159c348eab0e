#pragma once
// Reads everything a caller can ask of a table: every value of every row, a
// search on its primary key and its rows in the order of each secondary
// index. Raises what the reader raises.
class ParadoxTable;

void readEverything(const ParadoxTable &table);
