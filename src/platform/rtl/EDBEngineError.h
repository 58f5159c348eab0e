#pragma once
// The database engine's error: one message for the caller (the engine's
// messages, one a line, when none is given) and the engine's own list of
// errors behind it, each with its category, code and sub-code.
#include "Exceptions.h"

#include <QList>

struct TDBError
{
    int Category = 0;
    int ErrorCode = 0;
    int SubCode = 0;
    QString Message;
};

class EDBEngineError : public EDatabaseError
{
public:
    explicit EDBEngineError(const QList<TDBError> &errors = {}, const QString &message = QString())
        : EDatabaseError(message.isEmpty() ? joinedMessages(errors) : message), m_errors(errors)
    {
    }
    RTL_EXCEPTION_NAMES(EDBEngineError, EDatabaseError)

    int ErrorCount() const { return int(m_errors.size()); }
    const TDBError &Errors(int index) const { return m_errors.at(index); }

private:
    static QString joinedMessages(const QList<TDBError> &errors)
    {
        QStringList messages;
        for (const TDBError &error : errors)
            messages << error.Message;
        return messages.join(QLatin1Char('\n'));
    }

    QList<TDBError> m_errors;
};
