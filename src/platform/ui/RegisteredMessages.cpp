#include "platform/ui/RegisteredMessages.h"

#include <QHash>

unsigned RegisterWindowMessage(const QString &name)
{
    if (name.isEmpty())
        return 0;
    static QHash<QString, unsigned> numbers;
    const QString key = name.toCaseFolded();
    auto found = numbers.constFind(key);
    if (found != numbers.constEnd())
        return *found;
    const unsigned number = FirstRegisteredMessage + unsigned(numbers.size());
    numbers.insert(key, number);
    return number;
}

unsigned kdGetConstraintMessage()
{
    static const unsigned message = RegisterWindowMessage(QStringLiteral("Velmor.IdMessageForManageConstraint"));
    return message;
}
