#pragma once
// The block index of a Paradox file: a .PX over a table's data blocks, or a
// .Ynn/.YGn over a secondary index's blocks. Each entry holds the first key
// of the block it leads to, the block's number and its count of records,
// then a word left at zero; an upper level leads to blocks of the level
// below in the same way, each entry counting the records under it (the sum
// of its leaves' counts, as the engine writes them), from the root block
// the header names (0x1E), over as many levels as it states (0x20).
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

struct ParadoxHeader;

struct ParadoxIndexLeaf
{
    QByteArray key;  // the first key of the block
    int block = 0;   // 1-based, in the file indexed
    int count = 0;   // records in that block
};

// The file's bytes with its blocks decrypted when header states a key (a
// block cut by the end of the file is left as it is, and cannot be read).
QByteArray decryptedParadoxBlocks(const QByteArray &file, const ParadoxHeader &header);

// The entries of the lowest level, in order, from the file's bytes (as
// stored: decrypted here when the header states a key). targetBlocks is
// the number of blocks of the file indexed. Raises
// EDatabaseError naming fileName when an entry leads out of either file,
// the levels loop, or an upper entry's count is not the records under it.
std::vector<ParadoxIndexLeaf> readParadoxIndexLeaves(const QByteArray &file, const ParadoxHeader &header,
                                                     const QString &fileName, int targetBlocks);

// A whole block-index file for leaves: header is the file's current header
// bytes (its first header.headerSize bytes are kept, with the block counts,
// root and levels brought up to date), then the blocks, the leaves first,
// encrypted with the header's key when it states one.
QByteArray buildParadoxBlockIndex(const QByteArray &headerBytes, const ParadoxHeader &header,
                                  const std::vector<ParadoxIndexLeaf> &leaves);
// The same with its blocks left plain.
QByteArray buildPlainParadoxBlockIndex(const QByteArray &headerBytes, const ParadoxHeader &header,
                                       const std::vector<ParadoxIndexLeaf> &leaves);
// Brings plain, what buildPlainParadoxBlockIndex gave for oldLeafCount leaves,
// up to date for leaves, which differ from those only at the indexes changed
// lists (ascending; every index from the first leaf moved or added on).
// Rewrites only the blocks over a changed leaf and returns the numbers of
// those whose bytes changed (0 for the header), or nothing when a level needs
// another number of blocks: the file is built anew then.
std::optional<std::vector<int>> updatePlainParadoxBlockIndex(QByteArray &plain, const ParadoxHeader &header,
                                                             size_t oldLeafCount,
                                                             const std::vector<ParadoxIndexLeaf> &leaves,
                                                             const std::vector<size_t> &changed);
// Encrypts, in place, the blocks from firstBlock (1-based) that length bytes
// hold with the header's key; nothing when it states none.
void encryptParadoxBlocks(char *blocks, qsizetype length, const ParadoxHeader &header, int firstBlock);

// Little-endian header words and longs.
inline void putHeaderWord(char *at, int value)
{
    at[0] = char(value & 0xFF);
    at[1] = char((value >> 8) & 0xFF);
}
inline void putHeaderLong(char *at, long long value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = char((value >> (8 * i)) & 0xFF);
}

// Paradox short integers: big-endian with the sign bit flipped.
inline void putParadoxShort(char *at, int value)
{
    const unsigned v = unsigned(value) ^ 0x8000u;
    at[0] = char((v >> 8) & 0xFF);
    at[1] = char(v & 0xFF);
}
// The same read back as an unsigned word (block numbers and counts).
inline int paradoxWord(const char *at)
{
    const unsigned v = (unsigned(static_cast<unsigned char>(at[0])) << 8) | static_cast<unsigned char>(at[1]);
    return int((v ^ 0x8000u) & 0xFFFFu);
}
