#include "ParadoxIndexBlocks.h"

#include "ParadoxBytes.h"
#include "ParadoxCipher.h"
#include "ParadoxHeader.h"

#include <algorithm>

namespace {

constexpr int RootOffset = 0x1E;
constexpr int LevelsOffset = 0x20;
constexpr int MaxLevels = 8;

class LeafReader
{
public:
    LeafReader(const QByteArray &file, const ParadoxHeader &h, const QString &name, int targetBlocks)
        : m_file(file), m_view(file), m_h(h), m_name(name), m_targetBlocks(targetBlocks),
          m_blocks(std::max<qint64>(0, (file.size() - h.headerSize + h.blockSize - 1) / h.blockSize)), m_visited(size_t(m_blocks) + 1)
    {
    }

    // Reads the entries under block, at level (1 for the lowest); returns
    // the rows they count.
    int read(int block, int level)
    {
        if (block < 1 || block > m_blocks)
            throwBadParadoxFile(m_name, QStringLiteral("l'index désigne le bloc %1, hors du fichier").arg(block));
        if (m_visited[size_t(block)])
            throwBadParadoxFile(m_name, QStringLiteral("les niveaux de l'index bouclent sur le bloc %1").arg(block));
        m_visited[size_t(block)] = true;
        const qint64 start = m_h.headerSize + qint64(block - 1) * m_h.blockSize;
        const int size = m_h.recordSize;
        const int lastRecord = m_view.i16(start + 4);
        if (lastRecord < 0)
            return 0;
        if (lastRecord % size != 0 || lastRecord / size >= (m_h.blockSize - 6) / size)
            throwBadParadoxFile(m_name,
                                QStringLiteral("le bloc %1 annonce un nombre d'entrées incohérent").arg(block));
        // The engine may store the last block only as far as its entries go.
        if (start + 6 + qint64(lastRecord + size) > m_file.size())
            throwBadParadoxFile(m_name, QStringLiteral("le bloc %1 est tronqué").arg(block));
        const int keyLength = size - 6;
        int rows = 0;
        for (int i = 0; i <= lastRecord / size; ++i) {
            const char *entry = m_file.constData() + start + 6 + qint64(i) * size;
            const int child = paradoxWord(entry + keyLength);
            const int count = paradoxWord(entry + keyLength + 2);
            rows += count;
            if (level > 1) {
                // An upper entry counts the rows under it, as the engine's own files do.
                const int under = read(child, level - 1);
                if (count != (under & 0xFFFF))
                    throwBadParadoxFile(m_name, QStringLiteral("l'entrée %1 du bloc %2 compte %3 lignes, le bloc %4 "
                                                               "en mène à %5")
                                                    .arg(i + 1)
                                                    .arg(block)
                                                    .arg(count)
                                                    .arg(child)
                                                    .arg(under));
                rows += under - count;
                continue;
            }
            if (child < 1 || child > m_targetBlocks)
                throwBadParadoxFile(m_name, QStringLiteral("l'index désigne le bloc %1, absent du fichier indexé")
                                                .arg(child));
            leaves.push_back({QByteArray(entry, keyLength), child, count});
        }
        return rows;
    }

    std::vector<ParadoxIndexLeaf> leaves;

private:
    const QByteArray &m_file;
    ByteView m_view;
    const ParadoxHeader &m_h;
    const QString &m_name;
    int m_targetBlocks;
    qint64 m_blocks;
    std::vector<bool> m_visited;
};

} // namespace

QByteArray decryptedParadoxBlocks(const QByteArray &file, const ParadoxHeader &header)
{
    QByteArray plain = file;
    if (header.encryption == 0)
        return plain;
    auto *data = reinterpret_cast<unsigned char *>(plain.data());
    for (qint64 start = header.headerSize, block = 1; start + header.blockSize <= plain.size();
         start += header.blockSize, ++block)
        ParadoxCipher::decryptTableBlock(data + start, header.blockSize, header.encryption, int(block));
    return plain;
}

std::vector<ParadoxIndexLeaf> readParadoxIndexLeaves(const QByteArray &file, const ParadoxHeader &header,
                                                     const QString &fileName, int targetBlocks)
{
    if (header.recordSize <= 6)
        throwBadParadoxFile(fileName, QStringLiteral("entrées d'index sans clé"));
    const ByteView view(file);
    const int root = view.u16(RootOffset);
    const int levels = view.u8(LevelsOffset);
    const QByteArray plain = header.encryption != 0 ? decryptedParadoxBlocks(file, header) : QByteArray();
    LeafReader reader(header.encryption != 0 ? plain : file, header, fileName, targetBlocks);
    if (root == 0 || levels == 0)
        return {};
    if (levels > MaxLevels)
        throwBadParadoxFile(fileName, QStringLiteral("nombre de niveaux d'index incohérent (%1)").arg(levels));
    reader.read(root, levels);
    return std::move(reader.leaves);
}

QByteArray buildParadoxBlockIndex(const QByteArray &headerBytes, const ParadoxHeader &header,
                                  const std::vector<ParadoxIndexLeaf> &leaves)
{
    const int size = header.recordSize;
    const int keyLength = size - 6;
    const int perBlock = (header.blockSize - 6) / size;
    QByteArray out = headerBytes.left(header.headerSize);
    out.resize(header.headerSize, '\0');
    std::vector<ParadoxIndexLeaf> level = leaves;
    int blocks = 0;
    int levels = 0;
    int firstLeaf = 1;
    int lastLeaf = 1;
    std::int64_t entries = 0;
    for (;;) {
        ++levels;
        const int firstOfLevel = blocks + 1;
        const int count = std::max<int>(1, int((level.size() + size_t(perBlock) - 1) / size_t(perBlock)));
        std::vector<ParadoxIndexLeaf> upper;
        for (int b = 0; b < count; ++b) {
            const int number = ++blocks;
            const size_t from = size_t(b) * size_t(perBlock);
            const int held = int(std::min<size_t>(size_t(perBlock), level.size() - std::min(from, level.size())));
            QByteArray block(header.blockSize, '\0');
            char *bytes = block.data();
            putHeaderWord(bytes, b + 1 < count ? number + 1 : 0);
            putHeaderWord(bytes + 2, b > 0 ? number - 1 : 0);
            putHeaderWord(bytes + 4, held > 0 ? (held - 1) * size : -size);
            for (int i = 0; i < held; ++i) {
                const ParadoxIndexLeaf &leaf = level[from + size_t(i)];
                char *entry = bytes + 6 + i * size;
                std::copy_n(leaf.key.constData(), std::min<qsizetype>(keyLength, leaf.key.size()), entry);
                putParadoxShort(entry + keyLength, leaf.block);
                putParadoxShort(entry + keyLength + 2, leaf.count & 0xFFFF);
                putParadoxShort(entry + keyLength + 4, 0);
            }
            // An upper entry counts the rows under it (a word: the count of
            // a huge subtree wraps, as any word does).
            int rows = 0;
            for (int i = 0; i < held; ++i)
                rows += level[from + size_t(i)].count;
            if (held > 0)
                upper.push_back({level[from].key, number, rows});
            entries += held;
            out += block;
        }
        if (levels == 1) {
            firstLeaf = firstOfLevel;
            lastLeaf = blocks;
        }
        if (count == 1) {
            char *h = out.data();
            putHeaderLong(h + 0x06, entries);
            putHeaderWord(h + 0x0A, blocks);
            putHeaderWord(h + 0x0C, blocks);
            putHeaderWord(h + 0x0E, firstLeaf);
            putHeaderWord(h + 0x10, lastLeaf);
            putHeaderWord(h + RootOffset, firstOfLevel);
            h[LevelsOffset] = char(levels);
            // A protected table's block index is stored as its blocks are.
            if (header.encryption != 0) {
                auto *data = reinterpret_cast<unsigned char *>(out.data()) + header.headerSize;
                for (int b = 0; b < blocks; ++b)
                    ParadoxCipher::encryptTableBlock(data + qsizetype(b) * header.blockSize, header.blockSize,
                                                     header.encryption, b + 1);
            }
            return out;
        }
        level = std::move(upper);
    }
}
