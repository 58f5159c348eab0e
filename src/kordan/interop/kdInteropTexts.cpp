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

QString TKDKeptInteropTexts::read(const char *text)
{
    if (!text)
        return QString();
    const CodePage &codePage = CodePage::cp1252();
    const qsizetype size = qsizetype(std::strlen(text));
    // Longer texts are rarely sent twice: read each time.
    constexpr qsizetype longestKept = 64;
    if (size == 0 || size > longestKept)
        return codePage.decode(text, size);
    const auto same = [&](const QString &kept) {
        if (kept.size() != size)
            return false;
        for (qsizetype i = 0; i < size; ++i)
            if (kept.at(i) != codePage.decode(static_cast<unsigned char>(text[i])))
                return false;
        return true;
    };
    for (const QString &kept : m_kept)
        if (same(kept))
            return kept;
    QString &slot = m_kept[m_next];
    m_next = (m_next + 1) % m_kept.size();
    slot = codePage.decode(text, size);
    return slot;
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
