/*
 * Reads and writes the tree of blocks that leads from a key to the blocks of an indexed Paradox
 * file. Reading decrypts a copy when the header states a key, then walks down from the root and
 * collects the entries of the lowest level. For writing, BlockIndexLayout works out from the leaf
 * count and the block capacity where the blocks of each level lie, and fills them one at a time.
 * The full build and the in-place update share that layout and work on plain blocks; encryption is
 * a separate step.
 */
#include "ParadoxIndexBlocks.h"

#include "ParadoxBytes.h"
#include "ParadoxCipher.h"
#include "ParadoxHeader.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int RootOffset = 0x1E;
constexpr int LevelsOffset = 0x20;
constexpr int MaxLevels = 8;

// Walks the levels depth first, so leaves come out in entry order. The bytes, header and name are
// held by reference and must outlive it; m_visited is not cleared, so it serves for one walk.
class LeafReader
{
public:
    // The block count rounds up, so a last block cut short still has a number: 5000 bytes after
    // the header in blocks of 2048 give 3. m_visited is sized from m_blocks, which must stay
    // declared before it.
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
        // A block may be met once in the whole walk, so two entries sharing a child are refused as
        // well as a true loop.
        if (m_visited[size_t(block)])
            throwBadParadoxFile(m_name, QStringLiteral("les niveaux de l'index bouclent sur le bloc %1").arg(block));
        m_visited[size_t(block)] = true;
        const qint64 start = m_h.headerSize + qint64(block - 1) * m_h.blockSize;
        const int size = m_h.recordSize;
        // The offset of the last entry from the first, not a count: with entries of 16 bytes, 32
        // means three entries and 0 means one. A negative value marks an empty block, as
        // BlockIndexLayout::fill writes it.
        const int lastRecord = m_view.i16(start + 4);
        if (lastRecord < 0)
            return 0;
        // The offset must fall on an entry boundary and inside the block's capacity. A block of
        // 2048 bytes has room for 127 entries of 16 bytes, so 2016 passes and 2032 does not.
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
                // The stored count is a 16-bit word, so only the low 16 bits of the real sum can
                // match it: 70000 rows are stored as 4464.
                if (count != (under & 0xFFFF))
                    throwBadParadoxFile(m_name, QStringLiteral("l'entrée %1 du bloc %2 compte %3 lignes, le bloc %4 "
                                                               "en mène à %5")
                                                    .arg(i + 1)
                                                    .arg(block)
                                                    .arg(count)
                                                    .arg(child)
                                                    .arg(under));
                // Puts back what the word lost, so that the level above compares with the full
                // sum: 4464 + 65536 = 70000.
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
    // The cipher takes the block's number along with the key, so the numbers here and in
    // encryptParadoxBlocks must agree, both counting from 1 at the end of the header.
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
    // Each entry ends with three words, so 6 bytes or less leave no key. The check also keeps
    // LeafReader from dividing by an entry size of zero.
    if (header.recordSize <= 6)
        throwBadParadoxFile(fileName, QStringLiteral("entrées d'index sans clé"));
    const ByteView view(file);
    const int root = view.u16(RootOffset);
    const int levels = view.u8(LevelsOffset);
    // Must outlive reader, which keeps a reference to it.
    const QByteArray plain = header.encryption != 0 ? decryptedParadoxBlocks(file, header) : QByteArray();
    LeafReader reader(header.encryption != 0 ? plain : file, header, fileName, targetBlocks);
    // No root or no level means an index without entries: an empty result, not an error.
    if (root == 0 || levels == 0)
        return {};
    if (levels > MaxLevels)
        throwBadParadoxFile(fileName, QStringLiteral("nombre de niveaux d'index incohérent (%1)").arg(levels));
    reader.read(root, levels);
    return std::move(reader.leaves);
}

namespace {

// The blocks of each level, the lowest first, for leafCount leaves.
std::vector<int> levelBlockCounts(size_t leafCount, int perBlock)
{
    // Divides, rounding up, until a single block, the root, is left: 250 leaves at 10 entries a
    // block give 25, 3 and 1. No leaves still give one block.
    std::vector<int> counts;
    size_t entries = leafCount;
    for (;;) {
        const int count = std::max<int>(1, int((entries + size_t(perBlock) - 1) / size_t(perBlock)));
        counts.push_back(count);
        if (count == 1)
            return counts;
        entries = size_t(count);
    }
}

// Lays out the blocks of a block-index file over leaves: level l (0 the
// lowest) in the blocks after those of the levels below it, each entry of an
// upper level leading to a block of the level below, with its first leaf's
// key and the rows of the leaves under it.
class BlockIndexLayout
{
public:
    BlockIndexLayout(const ParadoxHeader &header, const std::vector<ParadoxIndexLeaf> &leaves)
        : m_header(header), m_leaves(leaves), m_size(header.recordSize), m_keyLength(header.recordSize - 6),
          m_perBlock((header.blockSize - 6) / header.recordSize), m_counts(levelBlockCounts(leaves.size(), m_perBlock))
    {
        // For 250 leaves at 10 entries a block, the levels start at blocks 1, 26 and 29, and one
        // entry covers 1, 10 and 100 leaves.
        int first = 1;
        size_t span = 1;
        for (const int count : m_counts) {
            m_firstBlocks.push_back(first);
            m_spans.push_back(span);
            first += count;
            span *= size_t(m_perBlock);
        }
    }

    const std::vector<int> &counts() const { return m_counts; }
    int perBlock() const { return m_perBlock; }
    int blocks() const { return m_firstBlocks.back() + m_counts.back() - 1; }
    int levels() const { return int(m_counts.size()); }
    int root() const { return m_firstBlocks.back(); }
    // The entries of every level, as the header counts them.
    std::int64_t entries() const
    {
        // Each block except the root has one entry in the level above it: 250 + 25 + 3 = 278.
        std::int64_t entries = std::int64_t(m_leaves.size());
        for (size_t l = 0; l + 1 < m_counts.size(); ++l)
            entries += m_counts[l];
        return entries;
    }
    int blockNumber(int level, int index) const { return m_firstBlocks[size_t(level)] + index; }

    // Writes block index of level, plain, into out (header.blockSize bytes).
    void fill(int level, int index, char *out) const
    {
        const int count = m_counts[size_t(level)];
        const int number = blockNumber(level, index);
        const size_t entriesOfLevel = level == 0 ? m_leaves.size() : size_t(m_counts[size_t(level) - 1]);
        const size_t from = size_t(index) * size_t(m_perBlock);
        // Only the last block of a level can be part full: index 2 of level 1 starts at entry 20
        // of 25 and holds 5. The inner min keeps the unsigned subtraction from wrapping.
        const int held = int(std::min<size_t>(size_t(m_perBlock), entriesOfLevel - std::min(from, entriesOfLevel)));
        // Pads short keys and gives the unused tail fixed bytes, which
        // updatePlainParadoxBlockIndex relies on when it compares blocks byte for byte.
        std::fill_n(out, m_header.blockSize, '\0');
        putHeaderWord(out, index + 1 < count ? number + 1 : 0);
        putHeaderWord(out + 2, index > 0 ? number - 1 : 0);
        putHeaderWord(out + 4, held > 0 ? (held - 1) * m_size : -m_size);
        const size_t span = m_spans[size_t(level)];
        for (int i = 0; i < held; ++i) {
            // The entry's first leaf, and the rows of its leaves (a word: the
            // count of a huge subtree wraps, as any word does).
            const size_t firstLeaf = (from + size_t(i)) * span;
            const ParadoxIndexLeaf &leaf = m_leaves[firstLeaf];
            int block = leaf.block;
            int rows = leaf.count;
            if (level > 0) {
                // Entry from + i leads to the block of that index one level down: entry 24 of
                // level 1 leads to block 1 + 24 = 25 and counts leaves 240 to 249.
                block = blockNumber(level - 1, int(from) + i);
                rows = 0;
                for (size_t l = firstLeaf; l < std::min(firstLeaf + span, m_leaves.size()); ++l)
                    rows += m_leaves[l].count;
            }
            char *entry = out + 6 + i * m_size;
            std::copy_n(leaf.key.constData(), std::min<qsizetype>(m_keyLength, leaf.key.size()), entry);
            putParadoxShort(entry + m_keyLength, block);
            putParadoxShort(entry + m_keyLength + 2, rows & 0xFFFF);
            putParadoxShort(entry + m_keyLength + 4, 0);
        }
    }

    // Brings the counts, root and levels of a file's header up to date.
    void fillHeader(char *h) const
    {
        putHeaderLong(h + 0x06, entries());
        putHeaderWord(h + 0x0A, blocks());
        putHeaderWord(h + 0x0C, blocks());
        putHeaderWord(h + 0x0E, 1);
        putHeaderWord(h + 0x10, m_counts.front());
        putHeaderWord(h + RootOffset, root());
        h[LevelsOffset] = char(levels());
    }

private:
    const ParadoxHeader &m_header;
    const std::vector<ParadoxIndexLeaf> &m_leaves;
    int m_size;
    int m_keyLength;
    int m_perBlock;
    std::vector<int> m_counts;
    std::vector<int> m_firstBlocks;
    std::vector<size_t> m_spans; // leaves under an entry of each level
};

} // namespace

void encryptParadoxBlocks(char *blocks, qsizetype length, const ParadoxHeader &header, int firstBlock)
{
    if (header.encryption == 0)
        return;
    auto *data = reinterpret_cast<unsigned char *>(blocks);
    // A buffer holding part of the file must come with the number its first block has in the file.
    // A trailing piece shorter than a block is left as it is.
    for (qsizetype at = 0, block = firstBlock; at + header.blockSize <= length; at += header.blockSize, ++block)
        ParadoxCipher::encryptTableBlock(data + at, header.blockSize, header.encryption, int(block));
}

QByteArray buildPlainParadoxBlockIndex(const QByteArray &headerBytes, const ParadoxHeader &header,
                                       const std::vector<ParadoxIndexLeaf> &leaves)
{
    const BlockIndexLayout layout(header, leaves);
    QByteArray out = headerBytes.left(header.headerSize);
    out.resize(header.headerSize, '\0');
    out.resize(header.headerSize + qsizetype(layout.blocks()) * header.blockSize);
    char *block = out.data() + header.headerSize;
    // Goes up from the lowest level, the order in which the layout numbers blocks, so the pointer
    // stays in step with the numbering. fill overwrites each block in full, including the bytes
    // resize left undefined.
    for (int level = 0; level < layout.levels(); ++level)
        for (int b = 0; b < layout.counts()[size_t(level)]; ++b, block += header.blockSize)
            layout.fill(level, b, block);
    layout.fillHeader(out.data());
    return out;
}

QByteArray buildParadoxBlockIndex(const QByteArray &headerBytes, const ParadoxHeader &header,
                                  const std::vector<ParadoxIndexLeaf> &leaves)
{
    QByteArray out = buildPlainParadoxBlockIndex(headerBytes, header, leaves);
    // A protected table's block index is stored as its blocks are.
    encryptParadoxBlocks(out.data() + header.headerSize, out.size() - header.headerSize, header, 1);
    return out;
}

std::optional<std::vector<int>> updatePlainParadoxBlockIndex(QByteArray &plain, const ParadoxHeader &header,
                                                             size_t oldLeafCount,
                                                             const std::vector<ParadoxIndexLeaf> &leaves,
                                                             const std::vector<size_t> &changed)
{
    const BlockIndexLayout layout(header, leaves);
    // Block numbers hold only while each level keeps its size: at 10 entries a block, going from
    // 245 to 250 leaves keeps 25, 3 and 1, while 251 needs 26 and gives nothing. plain is still
    // untouched here.
    if (layout.counts() != levelBlockCounts(oldLeafCount, layout.perBlock())
        || plain.size() != header.headerSize + qsizetype(layout.blocks()) * header.blockSize)
        return std::nullopt;
    std::vector<int> written;
    QByteArray head = plain.left(header.headerSize);
    layout.fillHeader(head.data());
    if (head != plain.left(header.headerSize)) {
        std::copy_n(head.constData(), head.size(), plain.data());
        written.push_back(0);
    }
    // The blocks over a changed leaf, level by level: the index of a leaf's
    // block at a level is the leaf's divided by the leaves a block spans.
    QByteArray block(header.blockSize, Qt::Uninitialized);
    size_t span = size_t(layout.perBlock());
    for (int level = 0; level < layout.levels(); ++level, span *= size_t(layout.perBlock())) {
        int previous = -1;
        for (const size_t leaf : changed) {
            // At 10 entries a block, leaf 137 of 250 lies under indexes 13, 1 and 0, that is
            // blocks 14, 27 and 29. The min sends an index past the last leaf to the level's last
            // block.
            const int index = std::min(int(leaf / span), layout.counts()[size_t(level)] - 1);
            // changed is ascending, so leaves under one block are neighbours and the previous
            // index is enough to avoid filling it twice.
            if (index == previous)
                continue;
            previous = index;
            layout.fill(level, index, block.data());
            const int number = layout.blockNumber(level, index);
            char *at = plain.data() + header.headerSize + qsizetype(number - 1) * header.blockSize;
            // A refilled block may come out the same and is then not reported: a new key in leaf
            // 137 with the same count alters block 14 only, since the entries above take their
            // keys from leaves 130 and 100.
            if (std::memcmp(at, block.constData(), size_t(header.blockSize)) != 0) {
                std::copy_n(block.constData(), block.size(), at);
                written.push_back(number);
            }
        }
    }
    return written;
}
