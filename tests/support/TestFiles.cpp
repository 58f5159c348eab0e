/*
 * Reads, writes and copies whole files for tests, and saves and restores a folder as a map from
 * file name to bytes. Corpus paths all start from corpusDir, which is fixed when the program is
 * built. snapshotFolder and restoreFolder go through readAll and writeAll, and leave subfolders
 * out.
 */
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <gtest/gtest.h>

namespace testsupport {

QString corpusDir()
{
    return QStringLiteral(QUENOR_CORPUS_DIR);
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failed assertion returns from writeAll only; the caller runs on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QString copyCorpusFile(const QString &relativePath, const QString &toDir)
{
    const QString from = corpusDir() + QLatin1Char('/') + relativePath;
    const QString to = toDir + QLatin1Char('/') + QFileInfo(from).fileName();
    // QFile::copy does not replace an existing file, so an earlier copy has to go first.
    QFile::remove(to);
    if (!QFile::copy(from, to))
        return {};
    // The copy takes its source's permissions, so one of a read-only file could not be written.
    QFile(to).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return to;
}

QString corpusParadoxFile(const QString &relative)
{
    return corpusDir() + QStringLiteral("/paradox/") + relative;
}

// Extensions carry their own dot: name T with .PX copies paradox/db/T.PX.
QString copyCorpusTable(const QString &toDir, const QString &name, const QStringList &extensions)
{
    for (const QString &ext : extensions)
        copyCorpusFile(QStringLiteral("paradox/db/") + name + ext, toDir);
    return toDir + QLatin1Char('/') + name + QStringLiteral(".DB");
}

std::map<QString, QByteArray> snapshotFolder(const QString &dir)
{
    std::map<QString, QByteArray> files;
    for (const QString &name : QDir(dir).entryList(QDir::Files))
        files[name] = readAll(dir + QLatin1Char('/') + name);
    return files;
}

void restoreFolder(const QString &dir, const std::map<QString, QByteArray> &snapshot)
{
    // Files added since the snapshot are removed; the others are then rewritten whole, changed or
    // not.
    for (const QString &name : QDir(dir).entryList(QDir::Files | QDir::Hidden))
        if (!snapshot.count(name))
            QFile::remove(QDir(dir).filePath(name));
    for (const auto &[name, bytes] : snapshot)
        writeAll(QDir(dir).filePath(name), bytes);
}

// For abcd and abXde the result is {2}: the extra byte is not reported, so equality needs a size
// check too.
std::vector<int> differingOffsets(const QByteArray &a, const QByteArray &b)
{
    std::vector<int> at;
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            at.push_back(int(i));
    return at;
}

} // namespace testsupport
