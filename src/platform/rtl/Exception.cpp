#include "Exception.h"

Exception::Exception(const QString &message)
{
    SetMessage(message);
}

Exception::~Exception() = default;

void Exception::SetMessage(const QString &message)
{
    m_message = message;
    m_what = message.toStdString();
}

bool Exception::InheritsFrom(const QString &className) const
{
    return ClassNames().contains(className, Qt::CaseInsensitive);
}
