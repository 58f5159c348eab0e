#pragma once
// Which exceptions get context lines and a fault report. The list names
// exception classes, one a line; a listed class stops its descendants too.
// Tracing can be suspended, nestably, around work that raises and handles
// exceptions of its own.
#include <QStringList>

class Exception;

class TKDExceptionFilter
{
public:
    // Reads the list; a missing or unreadable file leaves it empty, so every
    // exception is traced. Blank lines and surrounding blanks are ignored.
    void LoadFromFile(const QString &fileName);
    void SetClassNames(const QStringList &names) { m_names = names; }
    const QStringList &ClassNames() const { return m_names; }

    bool IsExceptionTraced(const Exception &e) const;

    void DisableExceptionTrace() { ++m_suspended; }
    void EnableExceptionTrace()
    {
        if (m_suspended > 0)
            --m_suspended;
    }
    bool IsSuspended() const { return m_suspended > 0; }

private:
    QStringList m_names;
    int m_suspended = 0;
};
