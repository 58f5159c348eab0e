#pragma once
// Base of every exception of the system. Like the platform's, each class
// knows its own name and the names of its ancestors: the error log and the
// exception filter match on those names.
#include <QString>
#include <QStringList>
#include <exception>
#include <string>

class Exception : public std::exception
{
public:
    explicit Exception(const QString &message = QString());
    ~Exception() override;

    const QString &Message() const { return m_message; }
    void SetMessage(const QString &message);

    // UTF-8 copy of the message, for code that only sees std::exception.
    const char *what() const noexcept override { return m_what.c_str(); }

    virtual const char *ClassName() const { return "Exception"; }
    // This class's name first, then each ancestor's up to "Exception".
    virtual QStringList ClassNames() const { return {QStringLiteral("Exception")}; }
    // Case-insensitive, as the platform compares class names.
    bool InheritsFrom(const QString &className) const;

private:
    QString m_message;
    std::string m_what;
};

// The members that make an exception class report its name, and its
// ancestors' after it.
#define RTL_EXCEPTION_NAMES(Name, Base)                                                      \
    const char *ClassName() const override { return #Name; }                                 \
    QStringList ClassNames() const override                                                  \
    {                                                                                        \
        QStringList names = Base::ClassNames();                                              \
        names.prepend(QStringLiteral(#Name));                                                \
        return names;                                                                        \
    }

// Declares an exception class that derives from Base and reports its name.
#define RTL_DECLARE_EXCEPTION(Name, Base)                                                    \
    class Name : public Base                                                                 \
    {                                                                                        \
    public:                                                                                  \
        using Base::Base;                                                                    \
        RTL_EXCEPTION_NAMES(Name, Base)                                                      \
    };
