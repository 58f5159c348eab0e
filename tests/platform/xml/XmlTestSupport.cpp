#include "XmlTestSupport.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace xmltest {

namespace {

QString kindName(XmlNode::Kind kind)
{
    switch (kind) {
    case XmlNode::Kind::Declaration: return QStringLiteral("declaration");
    case XmlNode::Kind::Element: return QStringLiteral("element");
    case XmlNode::Kind::Text: return QStringLiteral("text");
    case XmlNode::Kind::Comment: return QStringLiteral("comment");
    case XmlNode::Kind::ProcessingInstruction: return QStringLiteral("pi");
    case XmlNode::Kind::DocumentType: return QStringLiteral("doctype");
    case XmlNode::Kind::EntityReference: return QStringLiteral("entityref");
    default: return QStringLiteral("other");
    }
}

void outlineNode(const XmlNode &node, int depth, QString &out)
{
    out += QString(depth * 2, QLatin1Char(' ')) + kindName(node.kind()) + QLatin1Char(' ') + node.name();
    for (const XmlAttribute &attribute : node.attributes())
        out += QStringLiteral(" [%1=%2]").arg(attribute.name, attribute.value);
    if (!node.isElement())
        out += QStringLiteral(" {%1}").arg(node.value());
    out += QLatin1Char('\n');
    for (const XmlNode &child : node.children())
        outlineNode(child, depth + 1, out);
}

} // namespace

QString outline(const XmlDocument &document)
{
    QString out;
    for (const XmlNode &node : document.children())
        outlineNode(node, 0, out);
    return out;
}

FileOpenWatch::FileOpenWatch(const QString &path)
{
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0 || inotify_add_watch(m_fd, path.toLocal8Bit().constData(), IN_OPEN | IN_ACCESS) < 0)
        ADD_FAILURE() << "inotify cannot watch " << path.toStdString();
}

FileOpenWatch::~FileOpenWatch()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool FileOpenWatch::wasOpened() const
{
    alignas(inotify_event) char buffer[4096];
    return m_fd >= 0 && ::read(m_fd, buffer, sizeof buffer) > 0;
}

} // namespace xmltest
