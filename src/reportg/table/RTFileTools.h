#pragma once
// File helpers of the table builder.
#include <QString>

// Lets the owner write an existing file (what clearing the read-only
// attribute means here); nothing for a missing file.
void rtClearReadOnly(const QString &fileName);
