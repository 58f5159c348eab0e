#pragma once
// Writes the primary index (.PX) of a keyed table with pxlib, for tests
// that need a table and its index written by something other than us.
#include <QString>
#include <QStringList>
#include <functional>

// Builds pxPath from the keyed table at tablePath (its leading key fields of
// type A, S, I, N, $ or D). Throws std::runtime_error when pxlib fails.
void writePxlibPrimaryIndex(const QString &tablePath, const QString &pxPath);

// The same for the keyed table at tablePath protected by one of passwords,
// whose rows pxlib cannot read back: writeTwin writes the same rows,
// unprotected, at the path it is given (so in the same blocks); that
// table's index is then protected as the engine protects a block index,
// its header stating the table's key at 0x25 and its blocks encrypted with it.
void writeProtectedPrimaryIndex(const QString &tablePath, const QString &pxPath, const QStringList &passwords,
                                const std::function<void(const QString &)> &writeTwin);

// The same for a keyed table of any size: pxlib's file for its header, its
// blocks built again by the engine's block-index builder from the table's
// blocks (pxlib's own lose blocks past a few thousand).
void writeLargePrimaryIndex(const QString &tablePath, const QString &pxPath);
