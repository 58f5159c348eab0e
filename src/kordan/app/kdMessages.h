#pragma once
// The framework's numbered texts: the program's own string table, French.
#include <QString>

// Text of message Ident; empty when the table has no such entry.
QString kdLoadResString(int ident);
