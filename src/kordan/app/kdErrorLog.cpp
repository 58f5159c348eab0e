#include "kdErrorLog.h"

#include "EKDAppli.h"
#include "kdMessages.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/FileDescriptor.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

// Not logged: a failure of the log itself must not try the log again.
[[noreturn]] void fail(const QString &fileName)
{
    throw EKDInfoError(kdLoadResString(1026).replace(QLatin1String("%s"), fileName));
}

bool writeAllAt(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

// The log's lock when no other process keeps it for more than a moment.
bool takeLogLock(int fd)
{
    constexpr int Attempts = 5;
    constexpr useconds_t Pause = 40000;
    for (int attempt = 0;; ++attempt) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if ((errno != EWOULDBLOCK && errno != EINTR) || attempt + 1 == Attempts)
            return false;
        ::usleep(Pause);
    }
}

// Byte ranges of the lines of content, split on CR LF, LF or CR.
std::vector<std::pair<qsizetype, qsizetype>> splitLines(const QByteArray &content)
{
    std::vector<std::pair<qsizetype, qsizetype>> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < content.size(); ++i) {
        const char c = content.at(i);
        if (c != '\r' && c != '\n')
            continue;
        lines.emplace_back(start, i - start);
        if (c == '\r' && i + 1 < content.size() && content.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (start < content.size())
        lines.emplace_back(start, content.size() - start);
    return lines;
}

} // namespace

bool kdTrimLogContent(QByteArray &content)
{
    const auto lines = splitLines(content);
    size_t first = lines.size() * 10 / 100;
    while (first < lines.size() && lines[first].second != 0)
        ++first;
    if (first >= lines.size())
        return false;
    QByteArray kept;
    kept.reserve(content.size());
    for (size_t i = first; i < lines.size(); ++i) {
        kept.append(content.constData() + lines[i].first, lines[i].second);
        kept.append("\r\n", 2);
    }
    content = kept;
    return true;
}

void kdAppendToLog(const QStringList &lines, const QString &fileName, int maxSizeKB)
{
    const QByteArray path = QFile::encodeName(fileName);
    // The user's own: mode 0600, never through a link (as PrivateFile, read and write).
    const FileDescriptor file(::open(path.constData(), O_RDWR | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600));
    const int fd = file.get();
    if (fd < 0)
        fail(fileName);
    // Another copy holding the log for long never stops this one: without
    // the lock the entry is still appended (whole, by O_APPEND), and the
    // trim, which rewrites the file, is left to a later entry.
    const bool locked = takeLogLock(fd);

    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += CodePage::cp1252().encode(line);
        bytes += "\r\n";
    }
    if (!writeAllAt(fd, bytes.constData(), bytes.size()))
        fail(fileName);

    struct stat st {};
    if (::fstat(fd, &st) != 0)
        fail(fileName);
    if (!locked || maxSizeKB <= 0 || st.st_size / 1024 <= maxSizeKB)
        return;

    QByteArray content(qsizetype(st.st_size), Qt::Uninitialized);
    if (::pread(fd, content.data(), size_t(content.size()), 0) != st.st_size)
        fail(fileName);
    if (!kdTrimLogContent(content))
        return;
    // O_APPEND writes go to the end whatever the offset: truncate first.
    if (::ftruncate(fd, 0) != 0 || !writeAllAt(fd, content.constData(), content.size()))
        fail(fileName);
}
