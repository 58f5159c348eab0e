#pragma once
// The last text a field read from stored rows, with the bytes it came from:
// a scan meeting the same bytes again (a code repeated over an article's
// rows, a unit, a currency) hands back the same QString, shared, with no
// decoding and no allocation. The text depends on the bytes and the code
// page only, so it is never stale; the field clears it when its column
// changes all the same, so that no code page outlives its table here.
//
// A short text met again and again (read many times in a row, or decoded
// a few times over: a unit, a category taking turns with others) is kept
// as a permanent text (PermanentTexts), a few per column: handing it out
// then counts no reference, and meeting it again decodes nothing.
#include "StoredColumn.h"

#include <QString>
#include <cstdint>
#include <cstring>
#include <memory>

class StoredText
{
public:
    StoredText() = default;
    // It points into itself.
    StoredText(const StoredText &) = delete;
    StoredText &operator=(const StoredText &) = delete;

    // The text of a column's stored value (bytes, size of them, read with
    // characters): null when the first byte is zero, else the characters
    // before the first zero byte, as StoredColumn::decodeText gives them.
    const QString &read(const unsigned char *bytes, int size, const char16_t *characters)
    {
        if (bytes[0] == 0)
            return m_none;
        if (characters == m_characters && size == m_size && sameBytes(bytes, m_currentBytes, size)) [[likely]] {
            // Counted until kept or found not to keep: then one test.
            if (m_repeats < KeepAfterRepeats) [[unlikely]]
                if (++m_repeats == KeepAfterRepeats)
                    keepCurrent();
            return *m_current;
        }
        return readAnother(bytes, size, characters);
    }

    void clear();

private:
    // Columns up to KeptSize bytes keep up to MaxKept texts, each once it
    // was read KeepAfterRepeats times in a row or decoded KeepAfterDecodes
    // times among the last SeenCount texts decoded.
    static constexpr int KeptSize = 16;
    static constexpr int MaxKept = 8;
    static constexpr int SeenCount = 4;
    static constexpr int KeepAfterRepeats = 8;
    static constexpr int KeepAfterDecodes = 3;
    // m_repeats while the current text is kept, or could not be: past
    // KeepAfterRepeats, so that reads count no more.
    static constexpr int NotToKeep = 1 << 30;

    // A short column's bytes as two words (loads that overlap, as in
    // sameBytes): for one size, other bytes give another key.
    struct Key
    {
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        bool operator==(const Key &other) const { return head == other.head && tail == other.tail; }
    };
    struct Kept
    {
        Key key;
        unsigned char bytes[KeptSize];
        QString text;
    };
    struct Seen
    {
        Key key;
        int decodes;
    };
    // What a short column keeps, made at its first text.
    struct Keeping
    {
        Kept kept[MaxKept];
        int keptCount = 0;
        Seen seen[SeenCount];
        int seenCount = 0;
        int nextSeen = 0;
    };

    // Inline: a call to memcmp costs more than comparing a short code.
    static bool sameBytes(const unsigned char *a, const unsigned char *b, int size)
    {
        if (size >= 8) {
            // A short code: two words, the second overlapping the first.
            if (size <= 16)
                return sameWord<std::uint64_t>(a, b, 0) && sameWord<std::uint64_t>(a, b, size - 8);
            // Whole words, the last one overlapping the one before.
            for (int i = 0;; i += 8) {
                const int at = i + 8 <= size ? i : size - 8;
                if (!sameWord<std::uint64_t>(a, b, at))
                    return false;
                if (at + 8 >= size)
                    return true;
            }
        }
        // Two loads that overlap cover any size from 2 to 7.
        if (size >= 4)
            return sameWord<std::uint32_t>(a, b, 0) && sameWord<std::uint32_t>(a, b, size - 4);
        if (size >= 2)
            return sameWord<std::uint16_t>(a, b, 0) && sameWord<std::uint16_t>(a, b, size - 2);
        return size < 1 || a[0] == b[0];
    }
    static Key keyOf(const unsigned char *bytes, int size)
    {
        if (size >= 8)
            return {word<std::uint64_t>(bytes, 0), word<std::uint64_t>(bytes, size - 8)};
        if (size >= 4)
            return {word<std::uint32_t>(bytes, 0), word<std::uint32_t>(bytes, size - 4)};
        if (size >= 2)
            return {word<std::uint16_t>(bytes, 0), word<std::uint16_t>(bytes, size - 2)};
        return {size < 1 ? 0u : bytes[0], 0};
    }
    template <typename Word>
    static Word word(const unsigned char *bytes, int at)
    {
        Word x;
        std::memcpy(&x, bytes + at, sizeof x);
        return x;
    }
    template <typename Word>
    static bool sameWord(const unsigned char *a, const unsigned char *b, int at)
    {
        Word x, y;
        std::memcpy(&x, a + at, sizeof x);
        std::memcpy(&y, b + at, sizeof y);
        return x == y;
    }

    const QString &readAnother(const unsigned char *bytes, int size, const char16_t *characters);
    void decode(const unsigned char *bytes, int size, const char16_t *characters);
    // m_text made length characters long, with room for room of them.
    char16_t *textOf(int length, int room);
    // The decoded text (its key), met again: kept when it may be.
    void noteDecoded(const Key &key);
    void keepCurrent();
    void keepCurrent(const Key &key);

    // The text handed out for m_currentBytes: m_text or a kept one.
    const QString *m_current = &m_text;
    const unsigned char *m_currentBytes = nullptr;
    // What the texts were read from: m_size bytes (none while it is 0) read with m_characters.
    const char16_t *m_characters = nullptr;
    int m_size = 0;
    // Reads of the current text in a row, or NotToKeep.
    int m_repeats = 0;
    QString m_text;
    const QString m_none;
    // Whether m_characters reads every byte under 0x80 as itself.
    bool m_asciiAsIs = false;
    // Made at the first text read: fields that read none carry no room for one.
    std::unique_ptr<unsigned char[]> m_bytes;
    std::unique_ptr<Keeping> m_keeping;
};
