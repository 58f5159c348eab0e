#include "ParadoxNotice.h"

#include <QtGlobal>
#include <mutex>

namespace {

std::mutex noticeMutex;
std::function<void(const QString &)> &noticeHandler()
{
    static std::function<void(const QString &)> handler;
    return handler;
}

} // namespace

void setParadoxNoticeHandler(std::function<void(const QString &)> handler)
{
    const std::lock_guard<std::mutex> lock(noticeMutex);
    noticeHandler() = std::move(handler);
}

void reportParadoxNotice(const QString &text)
{
    std::function<void(const QString &)> handler;
    {
        const std::lock_guard<std::mutex> lock(noticeMutex);
        handler = noticeHandler();
    }
    if (handler)
        handler(text);
    else
        qWarning("%s", qUtf8Printable(text));
}
