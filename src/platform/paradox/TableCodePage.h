#pragma once
// Text of a Paradox table: the bytes on disk are in the table's own code page
// (from its header); inside the program text is QString. Single-byte code
// pages go through a 256-entry table built once; others (936 ...) through
// iconv at each call.
#include <QByteArray>
#include <QString>
#include <memory>

class TableCodePage
{
public:
    // The code page of a table: its DOS code page number (437, 850, 1252 ...)
    // or, when that is 0, the one its sort-order name implies (HP Roman-8 for
    // "BLROM800"); when neither says anything, the one of the engine's
    // Paradox language driver (CP850 unless configured, see ParadoxEngine).
    static const TableCodePage &forTable(int codePage, const QByteArray &sortOrderId);
    static const TableCodePage &forNumber(int codePage);

    QString name() const { return m_name; }
    QString decode(const char *bytes, int length) const;
    QString decode(const QByteArray &bytes) const { return decode(bytes.constData(), int(bytes.size())); }
    // The same text written at out, one character per byte, for a
    // single-byte code page; false, with nothing written, for the others.
    bool decodeInto(const char *bytes, int length, char16_t *out) const
    {
        if (!m_singleByte)
            return false;
        for (int i = 0; i < length; ++i)
            out[i] = m_toUnicode[static_cast<unsigned char>(bytes[i])];
        return true;
    }
    // The same for the bytes before the first zero among size of them, in
    // one pass; returns how many characters it wrote, -1 (nothing written)
    // for a code page of more than one byte a character.
    int decodeUpToZero(const char *bytes, int size, char16_t *out) const
    {
        if (!m_singleByte)
            return -1;
        int i = 0;
        for (; i < size && bytes[i] != 0; ++i)
            out[i] = m_toUnicode[static_cast<unsigned char>(bytes[i])];
        return i;
    }
    // The character of each of the 256 bytes of a single-byte code page,
    // for decoders that take the table; null for the others.
    const char16_t *singleByteCharacters() const { return m_singleByte ? m_toUnicode : nullptr; }
    // Characters with no byte in this code page become '?'; lossless, when
    // given, tells whether the bytes decode to text again.
    QByteArray encode(const QString &text, bool *lossless = nullptr) const;
    // The bytes of text written at out, at most size of them (the rest of
    // out untouched); returns how many bytes text takes in all, lossless as
    // for encode.
    qsizetype encodeInto(const QString &text, char *out, qsizetype size, bool *lossless = nullptr) const;

    explicit TableCodePage(const QString &iconvName);

private:
    QString m_name;
    bool m_singleByte = false;
    char16_t m_toUnicode[256] = {};
};
