#pragma once
// Owns a POSIX file descriptor: closed when the owner goes, which also
// releases any lock taken on it. A negative descriptor (a failed open) is
// held as is and never closed.
#include <cerrno>
#include <unistd.h>

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;

    int get() const { return m_fd; }

private:
    int m_fd;
};

// Reads length bytes at offset into buffer, going on after a short read or
// a signal; false when the file ends first (errno untouched) or the system
// fails (errno set).
inline bool preadAll(int fd, char *buffer, long long length, long long offset)
{
    while (length > 0) {
        const ssize_t n = ::pread(fd, buffer, size_t(length), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        buffer += n;
        length -= n;
        offset += n;
    }
    return true;
}

// Writes length bytes at offset, going on after a short write or a signal;
// false when the system fails, with errno set (EIO when it wrote nothing).
inline bool pwriteAll(int fd, const char *buffer, long long length, long long offset)
{
    while (length > 0) {
        const ssize_t n = ::pwrite(fd, buffer, size_t(length), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        buffer += n;
        length -= n;
        offset += n;
    }
    return true;
}
