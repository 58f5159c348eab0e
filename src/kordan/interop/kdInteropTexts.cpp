#include "kdInteropTexts.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"

#include <cstdlib>
#include <cstring>

QString InteropTextDecoded(const char *text)
{
    return CodePage::cp1252().decode(text, qsizetype(std::strlen(text)));
}

void TKDKeptInteropTexts::TLent::lend(const char *text)
{
    if (m_kept.m_lent) {
        m_copy = InteropTextIn(text);
        m_text = &m_copy;
        return;
    }
    m_text = &m_kept.keep(text);
    m_kept.m_lent = true;
    m_lending = true;
}

const QString &TKDKeptInteropTexts::keep(const char *text)
{
    // The host mostly sends the text it sent last: checked before anything
    // measures the text.
    if (holdsLast(text))
        return m_kept[m_last].text;
    const std::size_t size = text ? std::strlen(text) : 0;
    // Longer texts are rarely sent twice: read each time.
    if (size == 0 || size > LongestKept) {
        m_notKept = InteropTextIn(text);
        return m_notKept;
    }
    for (std::size_t i = 0; i < m_kept.size(); ++i)
        if (m_kept[i].size == size && std::memcmp(m_kept[i].bytes.data(), text, size) == 0) {
            m_last = i;
            return m_kept[i].text;
        }
    QString decoded = CodePage::cp1252().decode(text, qsizetype(size));
    m_last = m_next;
    TKept &slot = m_kept[m_next];
    m_next = (m_next + 1) % m_kept.size();
    slot.size = size;
    std::memcpy(slot.bytes.data(), text, size);
    slot.text = std::move(decoded);
    return slot.text;
}

char *InteropTextOut(const QString &text)
{
    // One byte a character at most, and the terminator.
    auto *block = static_cast<char *>(std::malloc(size_t(text.size()) + 1));
    if (!block)
        throw EOutOfMemory(QStringLiteral("Mémoire insuffisante"));
    // Empty and one-character texts (flags, digits) are most answers.
    if (text.isEmpty()) {
        *block = '\0';
        return block;
    }
    if (text.size() == 1 && text.front().unicode() < 0x80) {
        block[0] = char(text.front().unicode());
        block[1] = '\0';
        return block;
    }
    static const CodePage &page = CodePage::cp1252();
    block[page.encodeInto(text, block)] = '\0';
    return block;
}

QString TakeInteropText(char *&text)
{
    const QString taken = InteropTextIn(text);
    std::free(text);
    text = nullptr;
    return taken;
}
