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
