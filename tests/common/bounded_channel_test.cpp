/*
 * Exercises a channel of fixed capacity through its two ends: the sender either gives up at once
 * or blocks when there is no room, and the receiver polls or waits for a limited time. Dropping
 * either end by moving it into an inner scope shows what the other end then sees. Two tests use a
 * second thread, because a blocking send needs someone else to free it.
 */
#include "common/bounded_channel.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace merovan {
namespace {

using namespace std::chrono_literals;

TEST(BoundedChannel, try_send_drops_what_does_not_fit_and_keeps_the_order) {
    auto [sender, receiver] = make_bounded_channel<int>(2);
    EXPECT_EQ(sender.try_send(1), TrySendResult::sent);
    EXPECT_EQ(sender.try_send(2), TrySendResult::sent);
    EXPECT_EQ(sender.try_send(3), TrySendResult::full);
    EXPECT_EQ(receiver.try_receive().message, 1);
    // Receiving 1 freed one slot, so 4 fits; the refused 3 never shows up later.
    EXPECT_EQ(sender.try_send(4), TrySendResult::sent);
    EXPECT_EQ(receiver.try_receive().message, 2);
    EXPECT_EQ(receiver.try_receive().message, 4);
    EXPECT_EQ(receiver.try_receive().status, ChannelStatus::empty);
}

TEST(BoundedChannel, messages_sent_before_the_sender_went_arrive_before_closed) {
    auto [sender, receiver] = make_bounded_channel<std::string>(4);
    ASSERT_TRUE(sender.send("last words"));
    { auto gone = std::move(sender); }
    // Closing does not discard the queue: the waiting message comes first, and only the next call
    // reports closed.
    const auto first = receiver.try_receive();
    EXPECT_EQ(first.status, ChannelStatus::message);
    EXPECT_EQ(first.message, "last words");
    EXPECT_EQ(receiver.try_receive().status, ChannelStatus::closed);
    EXPECT_EQ(receiver.receive_for(10ms).status, ChannelStatus::closed);
}

TEST(BoundedChannel, a_sender_waiting_on_a_full_channel_is_released_when_the_receiver_goes) {
    auto [sender, receiver] = make_bounded_channel<int>(1);
    ASSERT_TRUE(sender.send(1));
    // -1 means that send has not returned yet, which keeps "still blocked" apart from a send that
    // returned false.
    std::atomic<int> outcome{-1};
    std::thread worker([&sender, &outcome] { outcome = sender.send(2) ? 1 : 0; });
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(outcome, -1);  // still waiting for room
    { auto gone = std::move(receiver); }
    // Joining would hang if dropping the receiver did not wake the blocked send.
    worker.join();
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(sender.try_send(3), TrySendResult::closed);
}

TEST(BoundedChannel, a_waiting_sender_goes_on_once_the_receiver_makes_room) {
    auto [sender, receiver] = make_bounded_channel<int>(1);
    std::thread worker([&sender] {
        // With one slot for 100 messages, the worker can only go on as the receiver takes values
        // out, so order and wake-up are tested together.
        for (int i = 0; i < 100; ++i) ASSERT_TRUE(sender.send(i));
    });
    int expected = 0;
    while (expected < 100) {
        const auto poll = receiver.receive_for(1000ms);
        ASSERT_EQ(poll.status, ChannelStatus::message);
        EXPECT_EQ(poll.message, expected++);
    }
    worker.join();
}

TEST(BoundedChannel, receive_for_gives_empty_after_the_wait) {
    auto [sender, receiver] = make_bounded_channel<int>(1);
    // The steady clock cannot jump with changes of the system time, so the measured wait is
    // reliable.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(receiver.receive_for(30ms).status, ChannelStatus::empty);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 30ms);
}

}  // namespace
}  // namespace merovan
