/*
 * Pins down how posted messages are delivered, using a receiver that records what it gets. Equal
 * messages waiting together are merged, a handler's own posts run later, messages removed or sent
 * to a deleted target vanish, and Perform goes round the queue. Posted messages arrive when Qt
 * sends its posted events, so a test picks the moment by calling runPosted.
 */
#include "platform/ui/MessageQueue.h"
#include "platform/ui/MessageTarget.h"

#include <QCoreApplication>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

constexpr unsigned WM_SHOW_EDITOR = WM_USER + 256; // 1280

class Receiver : public QObject, public MessageTarget
{
public:
    void WndProc(TMessage &Message) override
    {
        // Stored before Result is set, so the record shows the message as it came in. The result,
        // ten times WParam, lets the Perform test recognise it: 4 gives 40.
        received.push_back(Message);
        Message.Result = Message.WParam * 10;
        if (onMessage)
            onMessage(Message);
    }
    std::vector<TMessage> received;
    std::function<void(const TMessage &)> onMessage;
};

void runPosted()
{
    QCoreApplication::sendPostedEvents();
}

} // namespace

TEST(MessageQueue, IdenticalPostsWaitingTogetherAreDeliveredOnce)
{
    Receiver r;
    MessageQueue::PostMessage(&r, WM_SHOW_EDITOR, 6);
    MessageQueue::PostMessage(&r, WM_SHOW_EDITOR, 6);
    MessageQueue::PostMessage(&r, WM_SHOW_EDITOR, 1);
    MessageQueue::PostMessage(&r, WM_USER + 259, 0, 3); // one per column: parameters tell them apart
    MessageQueue::PostMessage(&r, WM_USER + 259, 0, 4);
    MessageQueue::PostMessage(&r, WM_SHOW_EDITOR, 6);
    EXPECT_TRUE(r.received.empty()) << "posting never runs the handler";
    runPosted();
    // Six posts leave four: the second and the last 6 match the one already waiting, which keeps
    // its place at the front.
    ASSERT_EQ(r.received.size(), 4u);
    const std::pair<std::intptr_t, std::intptr_t> order[] = {{6, 0}, {1, 0}, {0, 3}, {0, 4}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(r.received[i].WParam, order[i].first) << i;
        EXPECT_EQ(r.received[i].LParam, order[i].second) << i;
    }
    MessageQueue::PostMessage(&r, WM_SHOW_EDITOR, 6);
    runPosted();
    EXPECT_EQ(r.received.size(), 5u) << "once delivered, the same message is posted again";
}

TEST(MessageQueue, HandlerPostingItsOwnMessageRunsItLaterNotInside)
{
    Receiver r;
    int depth = 0;
    int maxDepth = 0;
    r.onMessage = [&](const TMessage &m) {
        // Had the post below run the handler inside itself, depth would reach 2 before the
        // decrement.
        maxDepth = std::max(maxDepth, ++depth);
        if (m.WParam < 3)
            MessageQueue::PostMessage(&r, m.Msg, m.WParam + 1);
        --depth;
    };
    MessageQueue::PostMessage(&r, WM_SHOW_EDITOR, 1);
    // WParam 1 posts 2, 2 posts 3, and 3 posts nothing, so three rounds are enough even at one
    // delivery per round.
    for (int i = 0; i < 3; ++i)
        runPosted();
    EXPECT_EQ(r.received.size(), 3u);
    EXPECT_EQ(maxDepth, 1);
}

TEST(MessageQueue, RemovedOrOrphanedMessagesAreNotDelivered)
{
    Receiver r;
    MessageQueue::PostMessage(&r, WM_USER + 360, 0);
    MessageQueue::PostMessage(&r, WM_USER + 360, 1);
    MessageQueue::PostMessage(&r, WM_USER + 361);
    EXPECT_TRUE(MessageQueue::HasPendingMessage(&r, WM_USER + 360));
    EXPECT_EQ(MessageQueue::RemovePendingMessages(&r, WM_USER + 360), 2);
    EXPECT_FALSE(MessageQueue::HasPendingMessage(&r, WM_USER + 360));

    auto *gone = new Receiver;
    MessageQueue::PostMessage(gone, WM_SHOW_EDITOR);
    // Deleted with a message still waiting; delivery must not touch the dead receiver.
    delete gone;
    runPosted();
    ASSERT_EQ(r.received.size(), 1u);
    EXPECT_EQ(r.received[0].Msg, WM_USER + 361);

    QObject notATarget;
    // A QObject that is no MessageTarget has no WndProc to call, so the post is refused, as it is
    // for null.
    EXPECT_FALSE(MessageQueue::PostMessage(&notATarget, WM_SHOW_EDITOR));
    EXPECT_FALSE(MessageQueue::PostMessage(nullptr, WM_SHOW_EDITOR));
}

TEST(MessageQueue, PerformRunsAtOnceAndReturnsTheResult)
{
    Receiver r;
    EXPECT_EQ(MessageQueue::Perform(&r, WM_SHOW_EDITOR, 4), 40);
    EXPECT_EQ(r.received.size(), 1u);
}
