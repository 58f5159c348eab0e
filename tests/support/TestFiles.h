#pragma once
// Helpers shared by tests that work on files.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <QTemporaryDir>
#include <vector>

namespace testsupport {

// Folder of the real-file Paradox corpus, tests/data (read-only: copy before writing).
QString corpusDir();

// A file of the corpus's Paradox folder, by its path inside it.
QString corpusParadoxFile(const QString &relative);

// Whole file as bytes; empty when it cannot be read.
QByteArray readAll(const QString &path);

// Writes bytes to a file, creating its folder; fails the test on error.
void writeAll(const QString &path, const QByteArray &bytes);

// Copies a corpus file (and nothing else) into a folder, keeping its name.
QString copyCorpusFile(const QString &relativePath, const QString &toDir);

// Copies the corpus files db/NAME + each extension into a folder; returns the table's path (NAME.DB).
QString copyCorpusTable(const QString &toDir, const QString &name, const QStringList &extensions);

// Every file of a folder by name, to compare a folder before and after.
std::map<QString, QByteArray> snapshotFolder(const QString &dir);

// Puts the folder back as snapshot had it: the same files with the same bytes.
void restoreFolder(const QString &dir, const std::map<QString, QByteArray> &snapshot);

// Offsets where two byte arrays differ, over the shorter one's length.
std::vector<int> differingOffsets(const QByteArray &a, const QByteArray &b);

} // namespace testsupport
