#include "platform/ui/MessageQueue.h"

#include "platform/ui/MessageTarget.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>

namespace {

const QEvent::Type PostedMessageType = static_cast<QEvent::Type>(QEvent::registerEventType());

class PostedMessageEvent : public QEvent
{
public:
    explicit PostedMessageEvent(quint64 id) : QEvent(PostedMessageType), id(id) {}
    const quint64 id;
};

} // namespace

MessageQueue::MessageQueue(QObject *parent)
    : QObject(parent)
{
}

MessageQueue *MessageQueue::instance()
{
    static QPointer<MessageQueue> queue;
    if (!queue && QCoreApplication::instance())
        queue = new MessageQueue(QCoreApplication::instance());
    return queue;
}

MessageTarget *MessageQueue::targetOf(QObject *target)
{
    return dynamic_cast<MessageTarget *>(target);
}

bool MessageQueue::PostMessage(QObject *target, unsigned Msg, std::intptr_t WParam, std::intptr_t LParam)
{
    MessageQueue *queue = instance();
    if (!target || !queue || !targetOf(target))
        return false;
    for (const Pending &p : queue->m_pending)
        if (p.target == target && p.message.Msg == Msg && p.message.WParam == WParam && p.message.LParam == LParam)
            return true;
    const quint64 id = ++queue->m_lastId;
    queue->m_pending.push_back({id, target, {Msg, WParam, LParam, 0}});
    QCoreApplication::postEvent(queue, new PostedMessageEvent(id));
    return true;
}

std::intptr_t MessageQueue::Perform(QObject *target, unsigned Msg, std::intptr_t WParam, std::intptr_t LParam)
{
    MessageTarget *receiver = targetOf(target);
    if (!receiver)
        return 0;
    TMessage message{Msg, WParam, LParam, 0};
    receiver->WndProc(message);
    return message.Result;
}

int MessageQueue::RemovePendingMessages(QObject *target, unsigned Msg)
{
    MessageQueue *queue = instance();
    if (!queue || !target)
        return 0;
    const auto removed = std::remove_if(queue->m_pending.begin(), queue->m_pending.end(),
                                        [&](const Pending &p) { return p.target == target && p.message.Msg == Msg; });
    const int count = static_cast<int>(queue->m_pending.end() - removed);
    queue->m_pending.erase(removed, queue->m_pending.end());
    return count;
}

bool MessageQueue::HasPendingMessage(QObject *target, unsigned Msg)
{
    MessageQueue *queue = instance();
    if (!queue || !target)
        return false;
    return std::any_of(queue->m_pending.begin(), queue->m_pending.end(),
                       [&](const Pending &p) { return p.target == target && p.message.Msg == Msg; });
}

void MessageQueue::customEvent(QEvent *event)
{
    if (event->type() != PostedMessageType)
        return;
    const quint64 id = static_cast<PostedMessageEvent *>(event)->id;
    const auto it = std::find_if(m_pending.begin(), m_pending.end(), [&](const Pending &p) { return p.id == id; });
    if (it == m_pending.end())
        return; // removed while it waited
    QPointer<QObject> target = it->target;
    TMessage message = it->message;
    // Out of the queue before it runs: the handler may post the same message again.
    m_pending.erase(it);
    if (MessageTarget *receiver = target ? targetOf(target) : nullptr)
        receiver->WndProc(message);
}
