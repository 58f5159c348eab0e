#pragma once
// Owns a POSIX file descriptor: closed when the owner goes, which also
// releases any lock taken on it. A negative descriptor (a failed open) is
// held as is and never closed.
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
