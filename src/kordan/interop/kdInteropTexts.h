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
    // The text for the length of one call from the host, lent without a
    // copy. A call the host makes meanwhile, from inside a handler, gets a
    // copy of its own: a lent text never changes under the call holding it.
    class TLent
    {
    public:
        TLent(TKDKeptInteropTexts &kept, const char *text);
        ~TLent();
        TLent(const TLent &) = delete;
        TLent &operator=(const TLent &) = delete;
        const QString &text() const { return *m_text; }

    private:
        TKDKeptInteropTexts &m_kept;
        bool m_lending = false;
        QString m_copy;
        const QString *m_text = nullptr;
    };

    QString read(const char *text) { return TLent(*this, text).text(); }

private:
    const QString &keep(const char *text);

    static constexpr std::size_t LongestKept = 64;
    struct TKept
    {
        std::size_t size = 0;
        std::array<char, LongestKept> bytes{};
        QString text;
        // The zero-terminated text is this one (size is not 0).
        bool holds(const char *text) const;
    };
    std::array<TKept, 8> m_kept;
    std::size_t m_next = 0;
    // The place the last read found or filled.
    std::size_t m_last = 0;
    // Texts that are not kept, read for the call being served.
    QString m_notKept;
    bool m_lent = false;
};
// A fresh malloc block holding the text in CP1252 and its terminator; the
// receiver frees it. Raise EOutOfMemory when none can be had.
char *InteropTextOut(const QString &text);
// The text of a block the other side handed over (null: empty); the block
// is freed and the pointer cleared.
QString TakeInteropText(char *&text);
