#pragma once
// Texts at the managed host's boundary: CP1252 bytes ending in a zero byte.
// Blocks that cross it come from malloc and are freed by the side receiving
// them, with free().
#include <QString>

#include <array>
#include <cstddef>

// The text of a block the other side lends for the call; null reads as
// empty.
QString InteropTextIn(const char *text);
// The same, for texts the host sends over and over (command names, flags,
// ids): the last short ones read are kept and shared instead of made anew
// at each call. One set for each kind of text, on the main thread, as every
// call from the host.
class TKDKeptInteropTexts
{
public:
    QString read(const char *text);

private:
    static constexpr std::size_t LongestKept = 64;
    struct TKept
    {
        std::size_t size = 0;
        std::array<char, LongestKept> bytes{};
        QString text;
    };
    std::array<TKept, 8> m_kept;
    std::size_t m_next = 0;
};
// A fresh malloc block holding the text in CP1252 and its terminator; the
// receiver frees it. Raise EOutOfMemory when none can be had.
char *InteropTextOut(const QString &text);
// The text of a block the other side handed over (null: empty); the block
// is freed and the pointer cleared.
QString TakeInteropText(char *&text);
