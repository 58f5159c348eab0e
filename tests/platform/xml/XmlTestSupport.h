#pragma once
// Shared by the XML layer's tests: a document as a comparable outline, and a
// watch that tells whether a file was opened.
#include "platform/xml/XmlDocument.h"

#include <QString>

namespace xmltest {

// One line per node, indented by depth: kind, name, attributes in order and
// value; trees that read the same give the same outline.
QString outline(const XmlDocument &document);

// Watches one file through inotify from construction on.
class FileOpenWatch
{
public:
    explicit FileOpenWatch(const QString &path);
    ~FileOpenWatch();
    FileOpenWatch(const FileOpenWatch &) = delete;
    FileOpenWatch &operator=(const FileOpenWatch &) = delete;
    // Whether the file was opened or read since construction.
    bool wasOpened() const;

private:
    int m_fd = -1;
};

} // namespace xmltest
