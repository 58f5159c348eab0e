#pragma once
// Sending and posting messages to controls. A posted message waits in Qt's event
// queue, behind the events already posted, and runs once the event being
// handled is finished: never inside PostMessage. Posting a message identical
// to one still waiting for the same control (same number and parameters)
// delivers it only once. A control destroyed meanwhile gets nothing.
#include "platform/ui/TMessage.h"

#include <QObject>
#include <QPointer>
#include <vector>

class MessageTarget;

class MessageQueue : public QObject
{
public:
    // Target must be a MessageTarget; returns False for a null target or
    // without an application.
    static bool PostMessage(QObject *target, unsigned Msg, std::intptr_t WParam = 0, std::intptr_t LParam = 0);
    // Runs the target's WndProc now and returns the message's Result.
    static std::intptr_t Perform(QObject *target, unsigned Msg, std::intptr_t WParam = 0, std::intptr_t LParam = 0);
    // Removes the messages Msg still waiting for target, whatever their
    // parameters, and returns how many there were.
    static int RemovePendingMessages(QObject *target, unsigned Msg);
    static bool HasPendingMessage(QObject *target, unsigned Msg);

protected:
    void customEvent(QEvent *event) override;

private:
    struct Pending {
        quint64 id;
        QPointer<QObject> target;
        TMessage message;
    };
    explicit MessageQueue(QObject *parent);
    static MessageQueue *instance();
    static MessageTarget *targetOf(QObject *target);

    std::vector<Pending> m_pending;
    quint64 m_lastId = 0;
};
