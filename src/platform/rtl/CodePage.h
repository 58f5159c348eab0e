#pragma once
// Single-byte code pages of the Windows program's files: CP1252 for its own
// text, CP850 or CP437 for Paradox tables written by DOS-era programs.
// Bytes 0x00-0x7F are ASCII in all of them.
#include <QByteArray>
#include <QString>
#include <array>
#include <utility>
#include <vector>

class CodePage
{
public:
    static const CodePage &cp1252();
    static const CodePage &cp850();
    static const CodePage &cp437();
    int number() const { return m_number; }

    // Every byte decodes to one character. The five bytes CP1252 leaves
    // undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the C1 control of
    // the same value, as Windows does, so that any byte string round-trips.
    QChar decode(unsigned char byte) const { return QChar(m_toUnicode[byte]); }
    QString decode(const QByteArray &bytes) const;
    QString decode(const char *data, qsizetype size) const;

    // A character outside the code page becomes '?' (one per character, a
    // surrogate pair counting as one) and sets *lossy to true when given;
    // *lossy is left alone otherwise, so one flag can follow several calls.
    QByteArray encode(const QString &text, bool *lossy = nullptr) const;
    // The same into out, which holds text.size() bytes at least; answers
    // the number written (fewer when surrogate pairs were met).
    qsizetype encodeInto(const QString &text, char *out, bool *lossy = nullptr) const;
    bool canEncode(const QString &text) const;

private:
    CodePage(int number, const char16_t (&upperHalf)[128]);
    // Byte for the character, -1 when the code page has none.
    int byteFor(char16_t c) const;

    int m_number;
    std::array<char16_t, 256> m_toUnicode{};
    // Characters of 0x80-0xFF sorted by code point, for the way back.
    std::vector<std::pair<char16_t, unsigned char>> m_fromUnicode;
};
