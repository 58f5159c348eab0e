#pragma once
// Texts at the managed host's boundary: CP1252 bytes ending in a zero byte.
// Blocks that cross it come from malloc and are freed by the side receiving
// them, with free().
#include <QString>

#include <array>
#include <cstddef>
#include <cstring>

// The text of a block the other side lends for the call; null reads as
// empty. Inline: hosts send many empty texts.
QString InteropTextDecoded(const char *text);
inline QString InteropTextIn(const char *text)
{
    if (!text)
        return QString();
    if (!*text)
        return QStringLiteral("");
    return InteropTextDecoded(text);
}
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
        // Inline: most calls lend the text the host sent last.
        TLent(TKDKeptInteropTexts &kept, const char *text) : m_kept(kept)
        {
            if (!kept.m_lent && kept.holdsLast(text)) {
                m_text = &kept.m_kept[kept.m_last].text;
                kept.m_lent = true;
                m_lending = true;
                return;
            }
            lend(text);
        }
        ~TLent()
        {
            if (!m_lending)
                return;
            m_kept.m_lent = false;
            // A long text is not held past its call.
            if (m_text == &m_kept.m_notKept)
                m_kept.m_notKept = QString();
        }
        TLent(const TLent &) = delete;
        TLent &operator=(const TLent &) = delete;
        const QString &text() const { return *m_text; }

    private:
        void lend(const char *text);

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
        bool holds(const char *text) const
        {
            // Stops at the text's terminator at the latest: kept bytes hold
            // none.
            return std::strncmp(text, bytes.data(), size) == 0 && text[size] == '\0';
        }
    };
    bool holdsLast(const char *text) const
    {
        return text && m_kept[m_last].size != 0 && m_kept[m_last].holds(text);
    }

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
