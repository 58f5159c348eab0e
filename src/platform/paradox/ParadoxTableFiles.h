#pragma once
// The files a write to a table changes or replaces, and the refusal of one
// that is a symbolic link: written in place, the file it leads to would be
// changed, wherever it lies and whoever planted the link.
#include <QString>

// Raises EDatabaseError, naming the file, when one of the table's files is a
// symbolic link: the table's own file and, beside it with the same base name
// (matched without regard to case), its .PX, .MB and secondary indexes'
// .Xnn/.Ynn/.XGn/.YGn.
void refuseLinkedTableFiles(const QString &tablePath);

// Opens file, one of a table's, for reading and writing in place, never
// through a symbolic link: one there raises the same refusal. Otherwise -1
// with errno set on failure; the caller closes the descriptor.
int openTableFileInPlace(const QString &file);
