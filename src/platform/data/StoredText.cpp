#include "StoredText.h"

#include "PermanentTexts.h"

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
        for (int k = 0; k < m_keeping->keptCount; ++k) {
            Kept &kept = m_keeping->kept[k];
            if (sameBytes(bytes, kept.bytes, size)) {
                m_current = &kept.text;
                m_currentBytes = kept.bytes;
                m_repeats = NotToKeep;
                return kept.text;
            }
        }
    }
    decode(bytes, size, characters);
    if (size <= KeptSize)
        noteDecoded();
    return *m_current;
}

void StoredText::decode(const unsigned char *bytes, int size, const char16_t *characters)
{
    m_size = 0; // holds no bytes until the text is made
    m_current = &m_text;
    m_repeats = 0;
    const int n = size < StoredColumn::MaxTextSize ? size : StoredColumn::MaxTextSize;
    int length = 0;
    if (n <= KeptSize) // short codes: no call
        while (length < n && bytes[length] != 0)
            ++length;
    else {
        const void *zero = std::memchr(bytes, 0, size_t(n));
        length = zero ? int(static_cast<const unsigned char *>(zero) - bytes) : n;
    }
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
    m_currentBytes = m_bytes.get();
    m_size = n;
}

void StoredText::noteDecoded()
{
    if (!m_keeping)
        m_keeping = std::make_unique<Keeping>();
    Keeping &keeping = *m_keeping;
    for (int s = 0; s < keeping.seenCount; ++s) {
        Seen &seen = keeping.seen[s];
        if (sameBytes(m_currentBytes, seen.bytes, m_size)) {
            if (++seen.decodes >= KeepAfterDecodes)
                keepCurrent();
            return;
        }
    }
    Seen &seen = keeping.seen[keeping.nextSeen];
    std::memcpy(seen.bytes, m_currentBytes, size_t(m_size));
    seen.decodes = 1;
    keeping.nextSeen = (keeping.nextSeen + 1) % SeenCount;
    if (keeping.seenCount < SeenCount)
        ++keeping.seenCount;
}

void StoredText::keepCurrent()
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
    std::memcpy(kept.bytes, m_currentBytes, size_t(m_size));
    kept.text = std::move(permanent);
    m_current = &kept.text;
    m_currentBytes = kept.bytes;
}
