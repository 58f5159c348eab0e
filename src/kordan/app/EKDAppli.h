#pragma once
// The framework's exceptions. An EKDAppli carries a "where" text naming the
// class and operation that raised it and an error number. Made through
// Create, CreateRes or CreateResFmt it is written to the error log at once,
// so the handler that sees it later does not log it twice; made through the
// plain constructor it has no where-text, number 0 and is not logged.
#include "platform/rtl/Exception.h"
#include "platform/rtl/Variant.h"

#include <initializer_list>

// The factories every framework exception class offers. They build the
// complete object first so that the log line names the most derived class.
#define KD_EXCEPTION_FACTORIES(Name)                                                          \
    static Name Create(const QString &message, const QString &where, int number,              \
                       bool alreadyLogged = false)                                            \
    {                                                                                         \
        Name e(message);                                                                      \
        e.initialise(where, number, alreadyLogged);                                           \
        return e;                                                                             \
    }                                                                                         \
    static Name CreateRes(int ident, const QString &where, int number)                        \
    {                                                                                         \
        return Create(resText(ident), where, number);                                         \
    }                                                                                         \
    static Name CreateResFmt(int ident, std::initializer_list<Variant> args,                  \
                             const QString &where, int number)                                \
    {                                                                                         \
        return Create(resTextFmt(ident, args), where, number);                                \
    }

class EKDAppli : public Exception
{
public:
    explicit EKDAppli(const QString &message = QString()) : Exception(message) {}
    RTL_EXCEPTION_NAMES(EKDAppli, Exception)
    KD_EXCEPTION_FACTORIES(EKDAppli)

    const QString &Where() const { return m_where; }
    int Number() const { return m_number; }
    bool Abort() const { return m_abort; }
    void SetAbort(bool abort) { m_abort = abort; }
    bool AlreadyLogged() const { return m_alreadyLogged; }

protected:
    // Sets the framework fields and, unless alreadyLogged, writes the entry
    // now; AlreadyLogged is True afterwards whether the write worked or not.
    void initialise(const QString &where, int number, bool alreadyLogged);

    static QString resText(int ident);
    static QString resTextFmt(int ident, std::initializer_list<Variant> args);

private:
    QString m_where;
    int m_number = 0;
    bool m_abort = false;
    bool m_alreadyLogged = false;
};

// Declares a framework exception class derived from Base; extra members may follow.
#define KD_DECLARE_EXCEPTION(Name, Base, ...)                                                 \
    class Name : public Base                                                                  \
    {                                                                                         \
    public:                                                                                   \
        explicit Name(const QString &message = QString()) : Base(message) {}                  \
        RTL_EXCEPTION_NAMES(Name, Base)                                                       \
        KD_EXCEPTION_FACTORIES(Name)                                                          \
        __VA_ARGS__                                                                           \
    };

// A refusal meant for the user: a warning box, never an error. The one-number
// factories give no where-text and do not log.
KD_DECLARE_EXCEPTION(EKDWarning, EKDAppli,
    static EKDWarning CreateRes(int ident) { return EKDWarning(resText(ident)); }
    static EKDWarning CreateResFmt(int ident, std::initializer_list<Variant> args)
    {
        return EKDWarning(resTextFmt(ident, args));
    })

// Ends the program without a word: empty message, Abort set, never logged.
KD_DECLARE_EXCEPTION(EKDAbortProcess, EKDAppli,
    static EKDAbortProcess Create()
    {
        EKDAbortProcess e;
        e.SetAbort(true);
        return e;
    })

KD_DECLARE_EXCEPTION(EKDFileVersionError, EKDAppli)
KD_DECLARE_EXCEPTION(EKDDllError, EKDAppli)
KD_DECLARE_EXCEPTION(EKDLoadLibraryError, EKDDllError)
KD_DECLARE_EXCEPTION(EKDCallDllFunctionError, EKDDllError)
KD_DECLARE_EXCEPTION(EKDInfoError, EKDAppli)
KD_DECLARE_EXCEPTION(EKDDB, EKDAppli)
KD_DECLARE_EXCEPTION(EKDGrid, EKDAppli)
