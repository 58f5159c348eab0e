#include "kdInteropTexts.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"

#include <cstdlib>
#include <cstring>

QString InteropTextIn(const char *text)
{
    if (!text)
        return QString();
    return CodePage::cp1252().decode(text, qsizetype(std::strlen(text)));
}

TKDKeptInteropTexts::TLent::TLent(TKDKeptInteropTexts &kept, const char *text) : m_kept(kept)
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

TKDKeptInteropTexts::TLent::~TLent()
{
    if (m_lending)
        m_kept.m_lent = false;
}

const QString &TKDKeptInteropTexts::keep(const char *text)
{
    const std::size_t size = text ? std::strlen(text) : 0;
    // Longer texts are rarely sent twice: read each time.
    if (size == 0 || size > LongestKept) {
        m_notKept = InteropTextIn(text);
        return m_notKept;
    }
    for (const TKept &kept : m_kept)
        if (kept.size == size && std::memcmp(kept.bytes.data(), text, size) == 0)
            return kept.text;
    QString decoded = CodePage::cp1252().decode(text, qsizetype(size));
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
    block[CodePage::cp1252().encodeInto(text, block)] = '\0';
    return block;
}

QString TakeInteropText(char *&text)
{
    const QString taken = InteropTextIn(text);
    std::free(text);
    text = nullptr;
    return taken;
}
