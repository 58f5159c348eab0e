#pragma once
// The last text a field read from stored rows, with the bytes it came from:
// a scan meeting the same bytes again (a code repeated over an article's
// rows, a unit, a currency) hands back the same QString, shared, with no
// decoding and no allocation. The text depends on the bytes and the code
// page only, so it is never stale; the field clears it when its column
// changes all the same, so that no code page outlives its table here.
#include "StoredColumn.h"

#include <QString>
#include <cstdint>
#include <cstring>

class StoredText
{
public:
    // The text of a column's stored value (bytes, size of them, read with
    // characters): null when the first byte is zero, else the characters
    // before the first zero byte, as StoredColumn::decodeText gives them.
    const QString &read(const unsigned char *bytes, int size, const char16_t *characters)
    {
        if (bytes[0] == 0)
            return m_none;
        if (characters == m_characters && size == m_size && sameBytes(bytes, m_bytes, size))
            return m_text;
        decode(bytes, size, characters);
        return m_text;
    }

    void clear()
    {
        m_text = QString();
        m_characters = nullptr;
        m_size = 0;
    }

private:
    // Inline: a call to memcmp costs more than comparing a short code.
    static bool sameBytes(const unsigned char *a, const unsigned char *b, int size)
    {
        if (size >= 8) {
            // Whole words, the last one overlapping the one before.
            for (int i = 0;; i += 8) {
                const int at = i + 8 <= size ? i : size - 8;
                std::uint64_t x, y;
                std::memcpy(&x, a + at, sizeof x);
                std::memcpy(&y, b + at, sizeof y);
                if (x != y)
                    return false;
                if (at + 8 >= size)
                    return true;
            }
        }
        for (int i = 0; i < size; ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }

    void decode(const unsigned char *bytes, int size, const char16_t *characters);

    QString m_text;
    const QString m_none;
    // What m_text was decoded from; no bytes held while m_characters is null.
    const char16_t *m_characters = nullptr;
    int m_size = 0;
    // Whether m_characters reads every byte under 0x80 as itself.
    bool m_asciiAsIs = false;
    unsigned char m_bytes[StoredColumn::MaxTextSize];
};
