#pragma once
// Writes the primary index (.PX) of a keyed table with pxlib, for tests
// that need a table and its index written by something other than us.
#include <QString>

// Builds pxPath from the keyed table at tablePath (its leading key fields of
// type A, S, I, N, $ or D). Throws std::runtime_error when pxlib fails.
void writePxlibPrimaryIndex(const QString &tablePath, const QString &pxPath);
