#pragma once
// Decryption and encryption of password-protected Paradox files. The key is the 32-bit
// value the header stores (its low two bytes drive the cipher), so no
// password is needed to read. Data works in 256-byte chunks.
#include <cstdint>

namespace ParadoxCipher {

// One data block of a .db/.px file in place; blockNumber is 1-based, as the
// block chain counts. blockSize is a multiple of 256.
void decryptTableBlock(unsigned char *block, int blockSize, std::uint32_t key, int blockNumber);

// The inverse of decryptTableBlock: a block as the file stores it.
void encryptTableBlock(unsigned char *block, int blockSize, std::uint32_t key, int blockNumber);

// A .mb file in place, from its first byte; a trailing partial chunk is left as is.
void decryptBlobFile(unsigned char *data, std::int64_t size, std::uint32_t key);

// The inverse of decryptBlobFile, for whole 256-byte chunks of a .mb file
// from a chunk's start (every chunk is encrypted alike, wherever it lies).
void encryptBlobFile(unsigned char *data, std::int64_t size, std::uint32_t key);

} // namespace ParadoxCipher
