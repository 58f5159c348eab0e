#include "StoredText.h"

#include "PermanentTexts.h"

#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Short codes by words: a copy of unknown size compiles to a string move,
// slow to start for a few bytes.
void copyBytes(unsigned char *to, const unsigned char *from, int size)
{
    if (size >= 8 && size <= 16) {
        std::uint64_t head, tail;
        std::memcpy(&head, from, sizeof head);
        std::memcpy(&tail, from + size - 8, sizeof tail);
        std::memcpy(to, &head, sizeof head);
        std::memcpy(to + size - 8, &tail, sizeof tail);
    } else if (size >= 4 && size < 8) {
        std::uint32_t head, tail;
        std::memcpy(&head, from, sizeof head);
        std::memcpy(&tail, from + size - 4, sizeof tail);
        std::memcpy(to, &head, sizeof head);
        std::memcpy(to + size - 4, &tail, sizeof tail);
    } else if (size < 4) {
        for (int i = 0; i < size; ++i)
            to[i] = from[i];
    } else
        std::memcpy(to, from, size_t(size));
}

#if defined(__SSE2__)
// The size bytes (at most 16) from bytes in the low lanes, the lanes above
// zero, by loads that stay within them.
__m128i shortCode(const unsigned char *bytes, int size)
{
    const auto load = [bytes](int at, auto word) {
        std::memcpy(&word, bytes + at, sizeof word);
        return std::uint64_t(word);
    };
    if (size >= 8) {
        // The last 8 bytes, shifted down so that byte 8 comes first.
        const std::uint64_t high = size > 8 ? load(size - 8, std::uint64_t()) >> (8 * (16 - size)) : 0;
        return _mm_set_epi64x(std::int64_t(high), std::int64_t(load(0, std::uint64_t())));
    }
    std::uint64_t low = 0;
    if (size >= 4)
        low = load(0, std::uint32_t()) | load(size - 4, std::uint32_t()) << (8 * (size - 4));
    else if (size >= 2)
        low = load(0, std::uint16_t()) | load(size - 2, std::uint16_t()) << (8 * (size - 2));
    else if (size == 1)
        low = bytes[0];
    return _mm_set_epi64x(0, std::int64_t(low));
}
#endif

} // namespace

void StoredText::clear()
{
    m_text = QString();
    m_current = &m_text;
    m_currentBytes = nullptr;
    m_characters = nullptr;
    m_size = 0;
    m_repeats = 0;
    m_keeping.reset();
}

const QString &StoredText::readAnother(const unsigned char *bytes, int size, const char16_t *characters)
{
    if (characters != m_characters || size != m_size) {
        // Kept texts were read with the code page and size of before.
        m_keeping.reset();
        m_asciiAsIs = readsAsciiAsIs(characters);
        m_characters = characters;
    } else if (m_keeping) {
        const Key key = keyOf(bytes, size);
        for (int k = 0; k < m_keeping->keptCount; ++k) {
            Kept &kept = m_keeping->kept[k];
            if (kept.key == key) {
                m_current = &kept.text;
                m_currentBytes = kept.bytes;
                m_repeats = NotToKeep;
                return kept.text;
            }
        }
    }
    decode(bytes, size, characters);
    if (size <= KeptSize)
        noteDecoded(keyOf(bytes, size));
    return *m_current;
}

char16_t *StoredText::textOf(int length, int room)
{
    // In the text's own memory when nothing else holds it.
    if (!m_text.isDetached() || m_text.capacity() < room)
        m_text = QString(room, Qt::Uninitialized);
    if (m_text.size() != length) // codes of one length follow each other: no call then
        m_text.resize(length);
    return reinterpret_cast<char16_t *>(m_text.data());
}

void StoredText::decode(const unsigned char *bytes, int size, const char16_t *characters)
{
    m_size = 0; // holds no bytes until the text is made
    m_current = &m_text;
    m_repeats = 0;
    const int n = size < StoredColumn::MaxTextSize ? size : StoredColumn::MaxTextSize;
    if (!m_bytes)
        m_bytes = std::make_unique<unsigned char[]>(StoredColumn::MaxTextSize);
    unsigned char *copy = m_bytes.get();
#if defined(__SSE2__)
    if (n <= KeptSize) {
        // A short code's 16 bytes at once, gathered in registers and stored
        // as the copy (which has room for them): loaded back from the copy,
        // they would wait for its stores. Then its length, up to the first
        // zero, and whether it is plain ASCII, then widened in two moves.
        const __m128i word = shortCode(bytes, n);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(copy), word);
        const __m128i zero = _mm_setzero_si128();
        const unsigned zeros = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(word, zero))) | (~0u << n);
        const int length = __builtin_ctz(zeros);
        const unsigned high = unsigned(_mm_movemask_epi8(word)) & ((1u << length) - 1);
        if (high == 0 && m_asciiAsIs) {
            char16_t *out = textOf(length, KeptSize);
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_unpacklo_epi8(word, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 8), _mm_unpackhi_epi8(word, zero));
            out[length] = 0;
        } else {
            char16_t *out = textOf(length, length);
            for (int i = 0; i < length; ++i)
                out[i] = characters[copy[i]];
        }
        m_currentBytes = copy;
        m_size = n;
        return;
    }
#endif
    copyBytes(copy, bytes, n);
    int length = 0;
    if (n <= KeptSize) // short codes: no call
        while (length < n && copy[length] != 0)
            ++length;
    else {
        const void *zero = std::memchr(copy, 0, size_t(n));
        length = zero ? int(static_cast<const unsigned char *>(zero) - copy) : n;
    }
    char16_t *out = textOf(length, length);
    // Plain ASCII widened as it is, where that beats the table: past a few words.
    if (length >= 16 && m_asciiAsIs && allAscii(copy, length))
        for (int i = 0; i < length; ++i)
            out[i] = char16_t(copy[i]);
    else
        for (int i = 0; i < length; ++i)
            out[i] = characters[copy[i]];
    m_currentBytes = copy;
    m_size = n;
}

void StoredText::noteDecoded(const Key &key)
{
    if (!m_keeping)
        m_keeping = std::make_unique<Keeping>();
    Keeping &keeping = *m_keeping;
    for (int s = 0; s < keeping.seenCount; ++s) {
        Seen &seen = keeping.seen[s];
        if (seen.key == key) {
            if (++seen.decodes >= KeepAfterDecodes)
                keepCurrent(key);
            return;
        }
    }
    keeping.seen[keeping.nextSeen] = {key, 1};
    keeping.nextSeen = (keeping.nextSeen + 1) % SeenCount;
    if (keeping.seenCount < SeenCount)
        ++keeping.seenCount;
}

void StoredText::keepCurrent()
{
    if (m_current == &m_text && m_size > 0 && m_size <= KeptSize)
        keepCurrent(keyOf(m_currentBytes, m_size));
    else
        m_repeats = NotToKeep;
}

void StoredText::keepCurrent(const Key &key)
{
    m_repeats = NotToKeep;
    if (m_current != &m_text || m_size > KeptSize || m_size == 0)
        return;
    if (!m_keeping)
        m_keeping = std::make_unique<Keeping>();
    Keeping &keeping = *m_keeping;
    if (keeping.keptCount == MaxKept)
        return;
    QString permanent = PermanentTexts::of(m_text);
    if (permanent.isNull())
        return;
    Kept &kept = keeping.kept[keeping.keptCount++];
    kept.key = key;
    std::memcpy(kept.bytes, m_currentBytes, size_t(m_size));
    kept.text = std::move(permanent);
    m_current = &kept.text;
    m_currentBytes = kept.bytes;
}
