#include "StoredText.h"

#include <cstdint>

namespace {

bool readsAsciiAsIs(const char16_t *characters)
{
    for (int b = 0; b < 0x80; ++b)
        if (characters[b] != char16_t(b))
            return false;
    return true;
}

bool allAscii(const unsigned char *bytes, int length)
{
    std::uint64_t high = 0;
    int i = 0;
    for (; i + 8 <= length; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        high |= word;
    }
    for (; i < length; ++i)
        high |= bytes[i];
    return (high & 0x8080808080808080ULL) == 0;
}

} // namespace

void StoredText::decode(const unsigned char *bytes, int size, const char16_t *characters)
{
    m_size = 0; // holds no bytes until the text is made
    if (characters != m_characters) {
        m_asciiAsIs = readsAsciiAsIs(characters);
        m_characters = characters;
    }
    const int n = size < StoredColumn::MaxTextSize ? size : StoredColumn::MaxTextSize;
    const void *zero = std::memchr(bytes, 0, size_t(n));
    const int length = zero ? int(static_cast<const unsigned char *>(zero) - bytes) : n;
    // In the text's own memory when nothing else holds it.
    if (m_text.isDetached() && m_text.capacity() >= length) {
        if (m_text.size() != length) // codes of one length follow each other: no call then
            m_text.resize(length);
    } else
        m_text = QString(length, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(m_text.data());
    // Plain ASCII widened as it is, where that beats the table: past a few words.
    if (length >= 16 && m_asciiAsIs && allAscii(bytes, length))
        for (int i = 0; i < length; ++i)
            out[i] = char16_t(bytes[i]);
    else
        for (int i = 0; i < length; ++i)
            out[i] = characters[bytes[i]];
    if (!m_bytes)
        m_bytes = std::make_unique_for_overwrite<unsigned char[]>(StoredColumn::MaxTextSize);
    std::memcpy(m_bytes.get(), bytes, size_t(n));
    m_size = n;
}
