#pragma once
// A keyed table as years of inserts leave it: its chain of data blocks
// still in key order, the blocks themselves anywhere in the file.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <random>
#include <vector>

namespace bench {

// Copies the Paradox table at from to to, each data block moved to a place
// drawn at random among the blocks' places and linked in the same order.
// False when a file cannot be read or written.
inline bool writeScatteredCopy(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = source.readAll();
    QByteArray moved = bytes;
    const auto word = [&](qint64 at) { return int(uchar(bytes[at]) | uchar(bytes[at + 1]) << 8); };
    const auto putWord = [&](qint64 at, int value) {
        moved[at] = char(value & 0xFF);
        moved[at + 1] = char((value >> 8) & 0xFF);
    };
    const int headerSize = word(0x02);
    const int blockSize = uchar(bytes[0x05]) * 1024;
    const auto start = [&](int block) { return headerSize + qint64(block - 1) * blockSize; };
    std::vector<int> chain;
    for (int block = word(0x0E); block != 0 && chain.size() < size_t(bytes.size() / blockSize); block = word(start(block)))
        chain.push_back(block);
    if (chain.empty())
        return false;
    std::vector<int> places = chain;
    std::shuffle(places.begin(), places.end(), std::mt19937(7));
    for (size_t i = 0; i < chain.size(); ++i) {
        const qint64 at = start(places[i]);
        moved.replace(at, blockSize, bytes.mid(start(chain[i]), blockSize));
        putWord(at, i + 1 < chain.size() ? places[i + 1] : 0);
        putWord(at + 2, i > 0 ? places[i - 1] : 0);
    }
    putWord(0x0E, places.front());
    putWord(0x10, places.back());
    QFile target(to);
    return target.open(QIODevice::WriteOnly | QIODevice::Truncate) && target.write(moved) == moved.size();
}

} // namespace bench
